-- Built apps known to the platform, with their SMS verification and picture settings
-- (2 means enabled, as the client reads them).
CREATE TABLE apps (
  appId INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  smsEnabled INTEGER NOT NULL DEFAULT 1,
  picEnabled INTEGER NOT NULL DEFAULT 1
);

INSERT INTO apps (appId, name, smsEnabled, picEnabled) VALUES
  (10001, '示例应用', 2, 1),
  (10002, '无短信应用', 1, 2);
