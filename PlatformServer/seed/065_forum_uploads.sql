-- Reports of forum topics that members send with the composer (servlet/sendReport); their pictures
-- are forum_pictures rows of the kind 'report'.
CREATE TABLE forum_reports (
  reportId INTEGER PRIMARY KEY,
  tiebaId INTEGER NOT NULL,
  topicId INTEGER NOT NULL,
  userId INTEGER NOT NULL,
  title TEXT NOT NULL,
  content TEXT NOT NULL,
  subTime TEXT NOT NULL
);
