-- The shop of the sample built app 100001: products in three sorts (the `interfaces` of its
-- product pages: 12 teas, 13 teaware, 14 gifts), their comments, the purchases waiting for a
-- comment, carts and favourites. Prices are kept in cents. picture / pictures: files of the app's
-- folder, served under apps/<appId>/. description: the product's HTML page.
CREATE TABLE products (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL REFERENCES built_apps(appId),
  sortId INTEGER NOT NULL,
  title TEXT NOT NULL,
  priceCents INTEGER NOT NULL,
  oriPriceCents INTEGER,
  isRebate INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL DEFAULT 0,
  productSum INTEGER NOT NULL DEFAULT 0,
  soldCount INTEGER NOT NULL DEFAULT 0,
  popularity INTEGER NOT NULL DEFAULT 0,
  picture TEXT NOT NULL,
  pictures TEXT NOT NULL,
  picWidth INTEGER,
  picHeight INTEGER,
  galleryPicture TEXT,
  onSale INTEGER NOT NULL DEFAULT 1,
  description TEXT NOT NULL
);
CREATE INDEX products_sort ON products (sortId, id);
-- The orders of a sort's list, each paged from the key of the last row shown.
CREATE INDEX products_sort_price ON products (sortId, priceCents, id);
CREATE INDEX products_sort_popularity ON products (sortId, popularity, id);
CREATE INDEX products_sort_sales ON products (sortId, soldCount, id);

-- score: 1 good, 2 middle, 3 bad. purchaseId: the purchase the comment was written for.
CREATE TABLE product_comments (
  id INTEGER PRIMARY KEY,
  productId INTEGER NOT NULL REFERENCES products(id),
  purchaseId INTEGER,
  userName TEXT NOT NULL,
  score INTEGER NOT NULL,
  content TEXT NOT NULL,
  replyContent TEXT,
  cTime TEXT NOT NULL
);
CREATE INDEX product_comments_product ON product_comments (productId, score, id);

-- The products a member bought; commentId is set once he has commented.
CREATE TABLE product_purchases (
  id INTEGER PRIMARY KEY,
  memberId INTEGER NOT NULL REFERENCES members(id),
  productId INTEGER NOT NULL REFERENCES products(id),
  commentId INTEGER REFERENCES product_comments(id)
);

CREATE TABLE shopping_cart (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  memberId INTEGER NOT NULL REFERENCES members(id),
  productId INTEGER NOT NULL REFERENCES products(id),
  number INTEGER NOT NULL,
  note TEXT NOT NULL DEFAULT '',
  UNIQUE (memberId, productId)
);

CREATE TABLE product_favorites (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  memberId INTEGER NOT NULL REFERENCES members(id),
  productId INTEGER NOT NULL REFERENCES products(id),
  UNIQUE (memberId, productId)
);

-- 130 products: 4001-4060 teas (sort 12; the first four also in the sort's gallery), 4061-4100
-- teaware (13), 4101-4130 gifts (14). Every ninth is out of stock, every third is discounted.
WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 130),
named AS (
  SELECT n,
    CASE WHEN n <= 60 THEN 12 WHEN n <= 100 THEN 13 ELSE 14 END AS sortId,
    CASE WHEN n <= 60 THEN
      CASE n % 8 WHEN 0 THEN '西湖龙井' WHEN 1 THEN '安溪铁观音' WHEN 2 THEN '云南普洱熟茶饼'
        WHEN 3 THEN '武夷大红袍' WHEN 4 THEN '祁门红茶' WHEN 5 THEN '洞庭碧螺春' WHEN 6 THEN '黄山毛峰'
        ELSE '白毫银针' END
    WHEN n <= 100 THEN
      CASE n % 5 WHEN 0 THEN '宜兴紫砂壶' WHEN 1 THEN '青瓷盖碗' WHEN 2 THEN '玻璃公道杯'
        WHEN 3 THEN '竹制茶盘' ELSE '手绘品茗杯四只装' END
    ELSE
      CASE n % 3 WHEN 0 THEN '春茶礼盒' WHEN 1 THEN '中秋茶点礼盒' ELSE '茶具旅行套装' END
    END AS name,
    CASE n % 3 WHEN 0 THEN '特级' WHEN 1 THEN '一级' ELSE '精选' END AS grade,
    CASE n % 6 WHEN 0 THEN 'b_gallery_spring.png' WHEN 1 THEN 'b_grid_longjing.png'
      WHEN 2 THEN 'b_gallery_tasting.png' WHEN 3 THEN 'b_grid_oolong.png'
      WHEN 4 THEN 'b_gallery_garden.png' ELSE 'b_grid_teapot.png' END AS picture,
    1990 + (n * 7919) % 48000 AS cents
  FROM seq
)
INSERT INTO products (id, appId, sortId, title, priceCents, oriPriceCents, isRebate, type, productSum,
                      soldCount, popularity, picture, pictures, picWidth, picHeight, galleryPicture,
                      description)
SELECT 4000 + n, 100001, sortId,
  name || ' ' || grade || CASE WHEN n % 7 = 0 THEN ' 茶园直供 明前头采 手工炒制 限量珍藏版' ELSE '' END
    || ' No.' || n,
  cents,
  CASE WHEN n % 3 = 0 THEN cents + cents / 4 ELSE NULL END,
  CASE WHEN n % 3 = 0 THEN 1 ELSE 0 END,
  n % 4,
  CASE WHEN n % 9 = 0 THEN 0 ELSE 1 + (n * 37) % 200 END,
  (n * 53) % 1000,
  (n * 97) % 500,
  picture,
  picture || ';b_gallery_spring.png;b_gallery_tasting.png',
  CASE WHEN n % 10 = 5 THEN NULL WHEN picture LIKE 'b_gallery%' THEN 320 ELSE 240 END,
  CASE WHEN n % 10 = 5 THEN NULL WHEN picture LIKE 'b_gallery%' THEN 180 ELSE 240 END,
  CASE n WHEN 1 THEN 'b_gallery_spring.png' WHEN 2 THEN 'b_gallery_tasting.png'
    WHEN 3 THEN 'b_gallery_garden.png' WHEN 4 THEN 'b_gallery_shop.png' ELSE NULL END,
  '<h3>' || name || '</h3><p>' || grade || '品质，产地直供，每一批都经茶铺亲自品鉴。</p>'
    || '<p>买二送一：2+1 优惠，数量有限。</p><p><img src="b_gallery_tasting.png" width="100%"/></p>'
    || '<p><a href="https://tea.example/products/' || n || '">了解更多</a> · '
    || '<a href="tel:057188880000">致电茶铺</a></p>'
FROM named;

-- Comments: product 4001 has 45 (for paging, 15 of each score, three with the shop's reply); the
-- others n % 5 each.
WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 45)
INSERT INTO product_comments (productId, userName, score, content, replyContent, cTime)
SELECT 4001, '茶客' || n, 1 + n % 3,
  CASE 1 + n % 3 WHEN 1 THEN '茶香清雅，回甘明显，包装也很用心，会再来买。' WHEN 2 THEN '味道还可以，发货稍慢。'
    ELSE '和描述不太一样，偏苦。' END || ' #' || n,
  CASE WHEN n % 15 = 0 THEN '感谢您的反馈，我们会继续改进！' ELSE NULL END,
  printf('2026-%02d-%02d 10:%02d:00', 1 + n % 12, 1 + n % 28, n % 60)
FROM seq;

WITH RECURSIVE seq(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM seq WHERE n < 130),
each(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM each WHERE k < 4)
INSERT INTO product_comments (productId, userName, score, content, replyContent, cTime)
SELECT 4000 + n, '茶友' || (n * 4 + k), 1 + (n + k) % 3, '第' || k || '次购买，' ||
  CASE 1 + (n + k) % 3 WHEN 1 THEN '非常满意。' WHEN 2 THEN '一般般。' ELSE '不满意。' END,
  NULL, printf('2026-11-%02d 09:30:00', 1 + (n + k) % 28)
FROM seq JOIN each ON k <= n % 5;

-- Member 31 bought 4002, 4003, 4010, 4061, 4101 (waiting for a comment) and 4005, 4007 and 4062
-- (commented; 4007's comment has the shop's reply).
INSERT INTO product_comments (id, productId, purchaseId, userName, score, content, replyContent, cTime) VALUES
  (9001, 4005, 5006, '茶友小林', 1, '汤色明亮，香气持久，推荐。', NULL, '2026-12-01 20:15:00'),
  (9002, 4007, 5007, '茶友小林', 2, '茶不错，但包装有破损。', '非常抱歉，已为您补寄一份。', '2026-12-03 08:40:00'),
  (9003, 4062, 5008, '茶友小林', 3, '盖碗有小瑕疵。', NULL, '2026-12-05 12:00:00');
INSERT INTO product_purchases (id, memberId, productId, commentId) VALUES
  (5001, 31, 4002, NULL), (5002, 31, 4003, NULL), (5003, 31, 4010, NULL), (5004, 31, 4061, NULL),
  (5005, 31, 4101, NULL), (5006, 31, 4005, 9001), (5007, 31, 4007, 9002), (5008, 31, 4062, 9003);

-- Member 31's cart holds two products (three pieces); his favourites three products, 4130 taken off sale.
UPDATE products SET onSale = 0 WHERE id = 4130;
INSERT INTO shopping_cart (appId, memberId, productId, number) VALUES (100001, 31, 4004, 2), (100001, 31, 4020, 1);
INSERT INTO product_favorites (id, appId, memberId, productId) VALUES
  (7001, 100001, 31, 4003), (7002, 100001, 31, 4061), (7003, 100001, 31, 4130);
