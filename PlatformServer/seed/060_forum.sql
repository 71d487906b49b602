-- The forum of the sample built app 100001 (forum 52001 of its function page fun_3010.json).
-- Times are local texts "yyyy-MM-dd HH:mm:ss"; picture paths lie under the files folder.
CREATE TABLE forums (
  tiebaId INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  name TEXT NOT NULL
);

-- The names and head pictures the forum shows for its authors (members of the app and others).
CREATE TABLE forum_people (
  userId INTEGER PRIMARY KEY,
  userName TEXT NOT NULL,
  headUrl TEXT NOT NULL
);

CREATE TABLE forum_topics (
  topicId INTEGER PRIMARY KEY,
  tiebaId INTEGER NOT NULL,
  userId INTEGER NOT NULL,
  subTime TEXT NOT NULL,
  title TEXT NOT NULL,
  content TEXT NOT NULL,
  pinned INTEGER NOT NULL DEFAULT 0,
  goodBase INTEGER NOT NULL DEFAULT 0  -- likes from before the likes table
);
-- A forum's topics, newest first, and its pinned ones.
CREATE INDEX forum_topics_forum ON forum_topics (tiebaId, topicId);
CREATE INDEX forum_topics_pinned ON forum_topics (tiebaId, topicId) WHERE pinned = 1;

CREATE TABLE forum_pictures (
  ownerKind TEXT NOT NULL,  -- 'topic' or 'comment'
  ownerId INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  path TEXT NOT NULL,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL,
  PRIMARY KEY (ownerKind, ownerId, seq)
);

CREATE TABLE forum_comments (
  commentId INTEGER PRIMARY KEY,
  topicId INTEGER NOT NULL,
  userId INTEGER NOT NULL,
  floorNum INTEGER NOT NULL,
  subTime TEXT NOT NULL,
  content TEXT NOT NULL
);
CREATE INDEX forum_comments_topic ON forum_comments (topicId, floorNum);

CREATE TABLE forum_replies (
  replyId INTEGER PRIMARY KEY,
  commentId INTEGER NOT NULL,
  userId INTEGER NOT NULL,
  replyName TEXT NOT NULL,  -- the member answered
  content TEXT NOT NULL,
  subTime TEXT NOT NULL
);
CREATE INDEX forum_replies_comment ON forum_replies (commentId, replyId);

CREATE TABLE forum_likes (
  topicId INTEGER NOT NULL,
  userId INTEGER NOT NULL,
  PRIMARY KEY (topicId, userId)
);

CREATE TABLE forum_collections (
  topicId INTEGER NOT NULL,
  userId INTEGER NOT NULL,
  collectedAt TEXT NOT NULL,
  PRIMARY KEY (topicId, userId)
);

INSERT INTO forums (tiebaId, appId, name) VALUES (52001, 100001, '茶友论坛 Tea Friends'), (52002, 100002, '小应用论坛');

INSERT INTO forum_people (userId, userName, headUrl) VALUES
  (31, '茶友小林', 'members/31.png'),
  (32, '山间茶客', 'forum/head.png'),
  (33, '老周', 'forum/head.png'),
  (41, '龙井阿姨', 'forum/head.png'),
  (42, '普洱控', 'forum/head.png'),
  (43, 'Oolong Lee', 'forum/head.png'),
  (44, '紫砂壶', 'forum/head.png');

-- 45 topics, newest last: 600001 and 600002 are pinned; 600003 and 600004 hold 200 floors each;
-- 600005 and 600006 are member 31's own. Every third topic has pictures (up to five).
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45)
INSERT INTO forum_topics (topicId, tiebaId, userId, subTime, title, content, pinned, goodBase)
SELECT 600000 + i, 52001,
       CASE WHEN i IN (5, 6) THEN 31
            ELSE CASE i % 5 WHEN 0 THEN 41 WHEN 1 THEN 42 WHEN 2 THEN 43 WHEN 3 THEN 44 ELSE 32 END END,
       datetime('2026-11-01 08:00:00', '+' || (i * 3) || ' hours'),
       CASE i % 6
         WHEN 0 THEN '今年的明前龙井，大家入手了吗？（' || i || '）'
         WHEN 1 THEN '分享一套紫砂壶的养壶心得 #' || i
         WHEN 2 THEN '新手请教：普洱生茶和熟茶怎么分？' || i
         WHEN 3 THEN 'Oolong tasting notes, batch ' || i
         WHEN 4 THEN '周末茶会招募，欢迎茶友报名 ' || i
         ELSE '晒晒我的茶席 #(哈哈) 第' || i || '期' END,
       CASE i % 4
         WHEN 0 THEN '清明前采的嫩芽，冲泡后汤色嫩绿，香气清高。#(微笑) 大家觉得今年的价格如何？'
         WHEN 1 THEN '养壶要点：一壶一茶，泡后及时清洗晾干，不要用洗洁精。#(赞)'
         WHEN 2 THEN ''
         ELSE '这一批的焙火比去年轻，回甘明显，适合下午慢慢喝。' END,
       CASE WHEN i <= 2 THEN 1 ELSE 0 END,
       (i * 7) % 13
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45),
     k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 5)
INSERT INTO forum_pictures (ownerKind, ownerId, seq, path, width, height)
SELECT 'topic', 600000 + i, j,
       'forum/' || CASE (i + j) % 4 WHEN 0 THEN 'garden' WHEN 1 THEN 'shop' WHEN 2 THEN 'spring' ELSE 'tasting' END || '.png',
       320, 180
FROM n, k WHERE i % 3 = 0 AND j <= i % 5 + 1;

-- Floors: 200 in topics 600003 and 600004, 12 in the pinned ones, 0 to 22 elsewhere. Every fifth
-- floor is the topic author's; floors numbered 4 modulo 9 are member 31's.
WITH RECURSIVE f(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM f WHERE n < 200)
INSERT INTO forum_comments (commentId, topicId, userId, floorNum, subTime, content)
SELECT t.topicId * 1000 + f.n, t.topicId,
       CASE WHEN f.n % 5 = 0 THEN t.userId WHEN f.n % 9 = 4 THEN 31
            ELSE CASE f.n % 4 WHEN 0 THEN 33 WHEN 1 THEN 41 WHEN 2 THEN 42 ELSE 44 END END,
       f.n,
       datetime(t.subTime, '+' || (f.n * 7) || ' minutes'),
       CASE f.n % 5
         WHEN 0 THEN '楼主补充：第' || f.n || '楼，水温控制在85度左右更好。'
         WHEN 1 THEN '同意楼上 #(赞) 我一般用盖碗泡。'
         WHEN 2 THEN '请问在哪里买的？求链接 #(疑问)'
         WHEN 3 THEN '刚试了一下，确实回甘很明显，谢谢分享！这段话写得长一些，好让楼层的文字折成好几行来看看排版。'
         ELSE '路过，顶一下。' END
FROM forum_topics t, f
WHERE f.n <= CASE WHEN t.topicId IN (600003, 600004) THEN 200
                  WHEN t.pinned = 1 THEN 12
                  ELSE (t.topicId * 7) % 23 END;

INSERT INTO forum_pictures (ownerKind, ownerId, seq, path, width, height)
SELECT 'comment', commentId, 1,
       'forum/' || CASE floorNum % 4 WHEN 0 THEN 'garden' WHEN 1 THEN 'shop' WHEN 2 THEN 'spring' ELSE 'tasting' END || '.png',
       320, 180
FROM forum_comments WHERE floorNum % 7 = 3;

-- Replies: 30 under the first floor of topic 600003, floorNum modulo 4 under the others. Replies
-- numbered 1 modulo 4 are member 31's; the topic author writes every fourth one.
WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 30)
INSERT INTO forum_replies (replyId, commentId, userId, replyName, content, subTime)
SELECT c.commentId * 100 + r.n, c.commentId,
       CASE r.n % 4 WHEN 0 THEN t.userId WHEN 1 THEN 31 WHEN 2 THEN 33 ELSE 42 END,
       (SELECT userName FROM forum_people WHERE userId = c.userId),
       CASE r.n % 3 WHEN 0 THEN '说得对 #(微笑)' WHEN 1 THEN '回复第' || r.n || '条：我也这么觉得' ELSE '学习了，收藏' END,
       datetime(c.subTime, '+' || (r.n * 3) || ' minutes')
FROM forum_comments c JOIN forum_topics t ON t.topicId = c.topicId, r
WHERE r.n <= CASE WHEN c.commentId = 600003001 THEN 30 ELSE c.floorNum % 4 END;

-- A reply whose author typed the delete marker into his text: it must not become a delete button.
UPDATE forum_replies SET content = '我也要删掉 #(删除) 这条' WHERE replyId = 600003002 * 100 + 2;

INSERT INTO forum_likes (topicId, userId) VALUES (600003, 31), (600007, 31);
INSERT INTO forum_collections (topicId, userId, collectedAt) VALUES (600004, 31, '2026-12-01 09:00:00');
