-- Members of the built apps. status 0 is a valid member; any other value ends his session.
CREATE TABLE members (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL REFERENCES apps(appId),
  userName TEXT NOT NULL,
  status INTEGER NOT NULL DEFAULT 0
);

INSERT INTO members (id, appId, userName, status) VALUES
  (12, 10001, 'member12', 0),
  (13, 10001, 'member13', 1);
