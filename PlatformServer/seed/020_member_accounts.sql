-- Member accounts of the built apps: the sign-in phone number, the password (PBKDF2-HMAC-SHA256,
-- "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>", never the password itself) and the profile.
-- userName is the member's nickname; phoneState 1: the phone is not verified yet, 2: verified.
ALTER TABLE members ADD COLUMN phone TEXT NOT NULL DEFAULT '';
ALTER TABLE members ADD COLUMN passwordHash TEXT NOT NULL DEFAULT '';
ALTER TABLE members ADD COLUMN email TEXT NOT NULL DEFAULT '';
ALTER TABLE members ADD COLUMN sex TEXT NOT NULL DEFAULT '0';
ALTER TABLE members ADD COLUMN signName TEXT NOT NULL DEFAULT '';
ALTER TABLE members ADD COLUMN headFace TEXT NOT NULL DEFAULT '';  -- path under the files folder
ALTER TABLE members ADD COLUMN phoneState INTEGER NOT NULL DEFAULT 2;
CREATE UNIQUE INDEX members_phone ON members (appId, phone) WHERE phone <> '';

-- The picture codes shown to a device (the imei header) of an app: one at a time, for ten minutes.
CREATE TABLE member_picture_codes (
  appId INTEGER NOT NULL,
  device TEXT NOT NULL,
  code TEXT NOT NULL,
  createdAt REAL NOT NULL,  -- seconds since 1970
  PRIMARY KEY (appId, device)
);

-- SMS codes, kept here instead of being sent: a test reads the code of a phone number.
CREATE TABLE sms_codes (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  phone TEXT NOT NULL,
  code TEXT NOT NULL,
  sentAt REAL NOT NULL,
  expiresAt REAL NOT NULL,
  used INTEGER NOT NULL DEFAULT 0,
  wrongTries INTEGER NOT NULL DEFAULT 0  -- the code is spent after five
);

-- Wrong sign-in tries in a row of an account ("member:<id>", or "user:<id>" of a platform user)
-- and the time until which it may not sign in (seconds since 1970).
CREATE TABLE sign_in_failures (
  account TEXT PRIMARY KEY,
  failures INTEGER NOT NULL,
  waitUntil REAL NOT NULL DEFAULT 0
);

-- The constant of the sendSMS signature, shared with the clients.
CREATE TABLE sms_settings (
  signatureKey TEXT NOT NULL
);
INSERT INTO sms_settings (signatureKey) VALUES ('Lm0r4-SmsK3y-15');

-- Password recovery mails, kept here instead of being sent.
CREATE TABLE recovery_mails (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  memberId INTEGER NOT NULL,
  email TEXT NOT NULL,
  token TEXT NOT NULL,
  sentAt REAL NOT NULL
);

-- Members of the sample built app 100001: 13800138000 / tea12345 (verified, with a head picture),
-- 13900139000 / verify888 (phone not verified yet), 13700137000 / name2024 (no nickname yet).
INSERT INTO members (id, appId, userName, status, phone, passwordHash, email, sex, signName, headFace, phoneState)
VALUES
  (31, 100001, '茶友小林', 0, '13800138000',
   'pbkdf2-sha256$10000$5a1f0c3e9b7d2468a1c3e5f708192a3b$1d0c5a3ebe9808898e5fb012a426abc8bcc497fa8e080b8bce7676646c9ca02c',
   'lin@tea.test', '1', '一盏清茶，半日闲情', 'members/31.png', 2),
  (32, 100001, '待验证茶友', 0, '13900139000',
   'pbkdf2-sha256$10000$0f1e2d3c4b5a69788796a5b4c3d2e1f0$68bf3ca33418e59ed3e3c31c085ca91af649df02dc8d1e025d0c132f3cb80953',
   'wait@tea.test', '0', '', '', 1),
  (33, 100001, '', 0, '13700137000',
   'pbkdf2-sha256$10000$a0b1c2d3e4f5061728394a5b6c7d8e9f$e2ac1839371d0a2958c0ae7ea08e67148a3db6f3b32ab5dc346b02c8dd9d7be2',
   'anon@tea.test', '0', '', '', 2);
