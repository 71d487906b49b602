-- What the software check tells a built app: the size of its recommendation wall, whether the wall
-- shows, and its advert and copyright settings (JSON objects, or NULL when the app has none).
CREATE TABLE app_settings (
  appId INTEGER PRIMARY KEY,
  adCount INTEGER NOT NULL DEFAULT 0,
  isWall INTEGER NOT NULL DEFAULT 0,
  advert TEXT,
  copyright TEXT
);

INSERT INTO app_settings (appId, adCount, isWall, advert, copyright) VALUES
  (10001, 15, 1, '{"advertId":"7","pic":"ad.png"}',
   '{"isShowMore":true,"qzoneAppID":"100424468","weixinAppID":"a1b2c3d4e5f60718","sinaAppKey":"2045436852","startPageWatermark":"1","disclaimerDeclare":"本应用由示例公司提供","shareContent":"分享示例应用","shareUrl":"http://127.0.0.1/share/10001"}'),
  (10002, 0, 0, NULL, '{"isShowMore":false}'),
  (100001, 3, 1, NULL, '{"isShowMore":true,"startPageWatermark":"0","shareContent":"分享示例应用","shareUrl":"http://127.0.0.1/share/100001"}');

-- Devices that checked in, per app (the device identifier comes with every call).
CREATE TABLE devices (
  imei TEXT NOT NULL,
  appId INTEGER NOT NULL,
  osname TEXT,
  osversion TEXT,
  phoneModel TEXT,
  verCode TEXT,
  deviceToken TEXT,
  updateTime TEXT,
  PRIMARY KEY (imei, appId)
);

-- Periods of use that the devices reported.
CREATE TABLE usage_periods (
  imei TEXT NOT NULL,
  appId INTEGER NOT NULL,
  startTime TEXT NOT NULL,
  endTime TEXT NOT NULL
);

-- Locations that the devices reported.
CREATE TABLE device_locations (
  imei TEXT NOT NULL,
  appId TEXT NOT NULL,
  latitude REAL NOT NULL,
  longitude REAL NOT NULL
);

-- Device tokens of the platform users, and whether each wants push messages (status 1).
CREATE TABLE push_tokens (
  userId INTEGER NOT NULL,
  token TEXT NOT NULL,
  status INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (userId, token)
);

-- Push messages sent to the devices; opened is set when the client reports the message opened.
CREATE TABLE push_messages (
  id INTEGER PRIMARY KEY,
  projectId INTEGER NOT NULL,
  title TEXT NOT NULL,
  url TEXT NOT NULL,
  content TEXT NOT NULL,
  opened INTEGER NOT NULL DEFAULT 0
);

INSERT INTO push_messages (id, projectId, title, url, content) VALUES
  (501, 10001, '新品上架', 'http://127.0.0.1/push/501.html', '示例应用有新品上架');

-- Taps on the recommendation button of a built app.
CREATE TABLE ad_clicks (
  appId INTEGER NOT NULL,
  type TEXT NOT NULL,
  imei TEXT
);
