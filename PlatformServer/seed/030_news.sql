-- News (information) of the built apps: columns, items, their pictures, comments with replies,
-- praises and the members' favourites. Pictures and pics are paths under the files folder; the
-- replies give them as addresses of the server. content is the article's HTML; badge is the item's
-- mark (0 none, 1 new, 2 hot, 3 recommended); gallery 1 puts the item in its column's gallery.
CREATE TABLE news_columns (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  name TEXT NOT NULL
);

CREATE TABLE news (
  id INTEGER PRIMARY KEY,
  columnId INTEGER NOT NULL REFERENCES news_columns(id),
  title TEXT NOT NULL,
  note TEXT NOT NULL DEFAULT '',
  content TEXT NOT NULL DEFAULT '',
  picture TEXT NOT NULL DEFAULT '',
  picWidth INTEGER NOT NULL DEFAULT 0,
  picHeight INTEGER NOT NULL DEFAULT 0,
  badge INTEGER NOT NULL DEFAULT 0,
  gallery INTEGER NOT NULL DEFAULT 0,
  shareCount INTEGER NOT NULL DEFAULT 0,
  browseCount INTEGER NOT NULL DEFAULT 0,
  createTime TEXT NOT NULL
);
CREATE INDEX news_column ON news (columnId, id);

CREATE TABLE news_pictures (
  newsId INTEGER NOT NULL REFERENCES news(id),
  position INTEGER NOT NULL,
  path TEXT NOT NULL,
  PRIMARY KEY (newsId, position)
);

-- pid 0: a comment on the item; otherwise the id of the comment whose thread it answers.
CREATE TABLE news_comments (
  id INTEGER PRIMARY KEY,
  newsId INTEGER NOT NULL REFERENCES news(id),
  pid INTEGER NOT NULL DEFAULT 0,
  userId INTEGER NOT NULL,
  userName TEXT NOT NULL,
  picUrl TEXT NOT NULL DEFAULT '',
  content TEXT NOT NULL,
  createTime TEXT NOT NULL,
  strType INTEGER NOT NULL DEFAULT 0,
  replyUserId INTEGER NOT NULL DEFAULT 0,
  replyUserName TEXT NOT NULL DEFAULT ''
);
CREATE INDEX news_comments_news ON news_comments (newsId, id);
CREATE INDEX news_comments_thread ON news_comments (pid, id);

CREATE TABLE news_comment_praises (
  commentId INTEGER NOT NULL,
  userId INTEGER NOT NULL,
  PRIMARY KEY (commentId, userId)
);

CREATE TABLE news_favorites (
  appId INTEGER NOT NULL,
  memberId INTEGER NOT NULL,
  newsId INTEGER NOT NULL REFERENCES news(id),
  createTime TEXT NOT NULL,
  PRIMARY KEY (appId, memberId, newsId)
);

INSERT INTO news_columns (id, appId, name) VALUES
  (101, 100001, '茶事新闻'), (102, 100001, '品茶课堂'), (103, 100001, '茶园图记'), (104, 100001, '空栏目');

-- Commenters of the sample app (they do not sign in here).
INSERT INTO members (id, appId, userName, status) VALUES
  (41, 100001, '13912345678', 0), (42, 100001, '山间清风', 0), (43, 100001, '茶园管理员', 0);

-- 66 items, 22 in each of the columns 101 to 103, newest last. Every third item has no picture;
-- pictures come in eight sizes.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 66)
INSERT INTO news (id, columnId, title, note, content, picture, picWidth, picHeight, badge, gallery,
                  shareCount, browseCount, createTime)
SELECT 1000 + i,
       101 + (i - 1) % 3,
       CASE (i - 1) % 3 WHEN 0 THEN '茶事新闻第' WHEN 1 THEN '品茶课堂第' ELSE '茶园图记第' END || i || '期：'
         || CASE i % 6 WHEN 0 THEN '春茶开采' WHEN 1 THEN '龙井的炒制' WHEN 2 THEN '普洱的存放'
                        WHEN 3 THEN '乌龙的香气' WHEN 4 THEN '白茶的年份' ELSE '红茶的冲泡' END,
       '第' || i || '期摘要：' || CASE i % 4 WHEN 0 THEN '一片叶子的旅程，从茶园到茶杯。'
                                            WHEN 1 THEN '水温与时间，决定一杯茶的滋味。'
                                            WHEN 2 THEN '老茶客的经验之谈。' ELSE '茶与四季。' END,
       '',
       CASE WHEN i % 3 = 0 THEN '' ELSE 'news/n' || (1 + i % 8) || '.png' END,
       CASE WHEN i % 3 = 0 THEN 0 ELSE
         CASE 1 + i % 8 WHEN 5 THEN 240 WHEN 6 THEN 240 WHEN 7 THEN 200 WHEN 8 THEN 72 ELSE 320 END END,
       CASE WHEN i % 3 = 0 THEN 0 ELSE
         CASE 1 + i % 8 WHEN 5 THEN 200 WHEN 6 THEN 200 WHEN 7 THEN 140 WHEN 8 THEN 72 ELSE 180 END END,
       i % 4,
       CASE WHEN i > 54 AND i % 3 <> 0 THEN 1 ELSE 0 END,
       i % 5,
       10 * i,
       printf('2026-%02d-%02d %02d:%02d:00', 10 + i / 31, 1 + i % 28, 8 + i % 12, (7 * i) % 60)
FROM n;

-- The article of each item: its title, its summary and its pictures, which call
-- window.jsclick.showImage with their position.
INSERT INTO news_pictures (newsId, position, path)
SELECT id, 0, picture FROM news WHERE picture <> '';
INSERT INTO news_pictures (newsId, position, path)
SELECT id, 1, 'news/n' || (1 + (id + 3) % 8) || '.png' FROM news WHERE picture <> '' AND id % 2 = 0;
UPDATE news SET content = '<html><head><style>body{font-family:sans-serif;}</style></head><body><h3>'
  || title || '</h3><p>' || note || '</p><p>茶，是一片树叶的故事。采摘、萎凋、杀青、揉捻、干燥，每一步都关乎滋味。'
  || '详见 <a href="http://www.teacorner.example/story/' || id || '.html">茶园故事</a>，'
  || '或 <a href="msg://comments">看看大家的评论</a>。</p>'
  || CASE WHEN picture <> '' THEN '<img src="{pic0}" style="max-width:100%" onclick="window.jsclick.showImage(0,this.src)"/>' ELSE '' END
  || '</body></html>';

-- Comments: 45 on item 1001 (the first of column 101), a thread with replies on item 1004, a few
-- elsewhere.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45)
INSERT INTO news_comments (id, newsId, pid, userId, userName, picUrl, content, createTime, strType)
SELECT 5000 + i, 1001, 0, CASE i % 3 WHEN 0 THEN 41 WHEN 1 THEN 42 ELSE 43 END,
       CASE i % 3 WHEN 0 THEN '13912345678' WHEN 1 THEN '山间清风' ELSE '茶园管理员' END,
       '', '第' || i || '条评论：好茶配好水。', printf('2026-12-%02d 10:%02d:00', 1 + i % 15, i),
       CASE i % 3 WHEN 2 THEN 2 ELSE 0 END
FROM n;

INSERT INTO news_comments (id, newsId, pid, userId, userName, picUrl, content, createTime, strType,
                           replyUserId, replyUserName) VALUES
  (6001, 1004, 0, 31, '茶友小林', 'members/31.png', '这一期写得真好，龙井要用八十度的水。', '2026-12-02 09:00:00', 0, 0, ''),
  (6002, 1004, 6001, 42, '山间清风', '', '回复茶友小林 :同意，水太烫会苦。', '2026-12-02 09:30:00', 0, 31, '茶友小林'),
  (6003, 1004, 6001, 41, '13912345678', '', '回复茶友小林 :我一般用八十五度。', '2026-12-02 10:00:00', 0, 31, '茶友小林'),
  (6004, 1004, 6001, 31, '茶友小林', 'members/31.png', '回复139*****678 :也可以试试。', '2026-12-02 10:30:00', 0, 41, '13912345678'),
  (6005, 1004, 0, 42, '山间清风', '', '期待下一期。', '2026-12-03 08:00:00', 0, 0, ''),
  (6006, 1007, 0, 31, '茶友小林', 'members/31.png', '普洱要放在通风的地方。', '2026-12-04 08:00:00', 0, 0, ''),
  (6007, 1007, 6006, 43, '茶园管理员', '', '回复茶友小林 :还要避光。', '2026-12-04 09:00:00', 2, 31, '茶友小林');

INSERT INTO news_comment_praises (commentId, userId) VALUES (6001, 42), (6001, 41), (5001, 31);

INSERT INTO news_favorites (appId, memberId, newsId, createTime) VALUES
  (100001, 31, 1004, '2026-12-05 10:00:00'), (100001, 31, 1010, '2026-12-05 11:00:00');
