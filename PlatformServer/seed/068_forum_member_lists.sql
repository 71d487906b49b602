-- Forum members whose own lists have the sizes that paging turns on. Their own topics and floors lie
-- in the second forum (52002), so that the sample app's forum keeps its pages.
-- 45 has collected 12 topics (one of them without a title), 46 has written and collected nothing,
-- 47 started 11 topics, commented and replied, and has messages of both kinds with emote codes.
INSERT INTO forum_people (userId, userName, headUrl) VALUES
  (45, '收藏家', 'forum/head.png'),
  (46, '新茶友', 'forum/head.png'),
  (47, '雨前', 'forum/head.png');

-- 47's topics, the newest last; the first has a title long enough to wrap onto three lines. Topic
-- 600950 is another member's, without a title.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11)
INSERT INTO forum_topics (topicId, tiebaId, userId, subTime, title, content, pinned, goodBase)
SELECT 600900 + i, 52002, 47, datetime('2026-12-05 08:00:00', '+' || i || ' hours'),
       CASE i WHEN 1 THEN '雨前茶和明前茶到底差在哪里？从采摘时间、芽叶大小、滋味香气到价格，一次说清楚，欢迎补充'
              ELSE '雨前的茶记 第' || i || '篇' END,
       '记录每天喝的茶。', 0, 0
FROM n;
INSERT INTO forum_topics (topicId, tiebaId, userId, subTime, title, content, pinned, goodBase) VALUES
  (600950, 52002, 42, '2026-12-05 07:00:00', '', '没有标题的贴子，只有这一段正文。', 0, 0);

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11)
INSERT INTO forum_collections (topicId, userId, collectedAt)
SELECT 600009 + i, 45, datetime('2026-12-02 08:00:00', '+' || i || ' hours') FROM n;
INSERT INTO forum_collections (topicId, userId, collectedAt) VALUES (600950, 45, '2026-12-01 08:00:00');

-- Answers to 47: two floors on his first topic (one with emotes), and a reply to his floor on 600950.
INSERT INTO forum_comments (commentId, topicId, userId, floorNum, subTime, content) VALUES
  (600901001, 600901, 42, 1, '2026-12-06 09:00:00', '说得很清楚 #(赞) 收藏了 #(微笑)'),
  (600901002, 600901, 33, 2, '2026-12-06 10:00:00', '雨前茶性价比更高'),
  (600950001, 600950, 47, 1, '2026-12-06 11:00:00', '我觉得这一批偏甜 #(哈哈)');
INSERT INTO forum_replies (replyId, commentId, userId, replyName, content, subTime) VALUES
  (60095000101, 600950001, 33, '雨前', '同感，尤其是第二泡 #(赞)', '2026-12-06 12:00:00'),
  (60095000102, 600950001, 47, '老周', '回复老周：第三泡也不错', '2026-12-06 12:30:00');
