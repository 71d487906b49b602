-- Platform users (the makers who build apps on the web site) and the apps they have built, for
-- the preview client. The password is kept as members' are: PBKDF2-HMAC-SHA256 with a salt,
-- "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>".
CREATE TABLE platform_users (
  id INTEGER PRIMARY KEY,
  userName TEXT NOT NULL UNIQUE,
  email TEXT NOT NULL UNIQUE,
  passwordHash TEXT NOT NULL,
  userPicUrl TEXT NOT NULL DEFAULT ''
);

-- folder: the app's files, relative to the repository root. updateTime of the app is the latest
-- of createTime and its files' update times ("yyyy-MM-dd HH:mm:ss").
CREATE TABLE built_apps (
  appId INTEGER PRIMARY KEY,
  userId INTEGER NOT NULL REFERENCES platform_users(id),
  name TEXT NOT NULL,
  icon TEXT NOT NULL DEFAULT 'icon.png',
  isVip INTEGER NOT NULL DEFAULT 0,
  isHandle INTEGER NOT NULL DEFAULT 0,
  createTime TEXT NOT NULL,
  folder TEXT NOT NULL,
  appVersion TEXT NOT NULL DEFAULT '1.0',
  iphoneSize TEXT NOT NULL DEFAULT ''
);

-- Files changed after the app was created; a file without a row dates from createTime.
CREATE TABLE built_app_files (
  appId INTEGER NOT NULL REFERENCES built_apps(appId),
  name TEXT NOT NULL,
  updateTime TEXT NOT NULL,
  PRIMARY KEY (appId, name)
);

-- The newest preview client per device type (0: iPhone).
CREATE TABLE client_versions (
  deviceType TEXT PRIMARY KEY,
  verCode INTEGER NOT NULL,
  verTxt TEXT NOT NULL,
  verUrl TEXT NOT NULL
);

-- Every previewUser report.
CREATE TABLE preview_visits (
  userId TEXT NOT NULL,
  deviceType TEXT NOT NULL
);

-- chayu_maker (or maker@lumora.test) / secret123 and second_maker / pass456.
INSERT INTO platform_users (id, userName, email, passwordHash, userPicUrl) VALUES
  (7, 'chayu_maker', 'maker@lumora.test',
   'pbkdf2-sha256$10000$7c19e2a4b03d5f8e61a2c4e6f8091b3d$b685d78b3e0f36595b01ba8de630406228918ab3a9ac7dc6f47790f79c234065', 'users/7.png'),
  (8, 'second_maker', 'second@lumora.test',
   'pbkdf2-sha256$10000$3e8a1c5f7b9d0e2a4c6e8f0a1b3c5d7e$3042cd23f090824f95c98c5354f8fef619d9cd67c08ad630a4e3101f4956db1e', '');

INSERT INTO built_apps (appId, userId, name, icon, isVip, isHandle, createTime, folder, appVersion, iphoneSize) VALUES
  (100001, 7, '茶语小铺 Tea Corner', 'icon.png', 1, 1, '2026-12-01 12:00:00', 'Resources/BuiltApp', '1.0.3', '2.1M'),
  (100002, 7, '小小便笺 Notes', 'icon.png', 0, 0, '2026-11-20 09:30:00', 'PlatformServer/seed/apps/100002', '1.0', '6K');

INSERT INTO apps (appId, name, smsEnabled, picEnabled) VALUES
  (100001, '茶语小铺 Tea Corner', 1, 1),
  (100002, '小小便笺 Notes', 1, 1);

INSERT INTO client_versions (deviceType, verCode, verTxt, verUrl) VALUES
  ('0', 7, '当前已是最新版本', 'https://lumora.test/preview/ios');
