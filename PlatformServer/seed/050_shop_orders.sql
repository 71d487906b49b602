-- The member's side of the shop: which order group (seller) sells each product sort and which pay
-- types it accepts, the temporary orders made from a cart, the payments the platform signed and
-- the key it signs them with, and orders of the signed-in sample member (31).
CREATE TABLE seller_sorts (
  sortId INTEGER PRIMARY KEY,
  groupId INTEGER NOT NULL REFERENCES order_groups(id)
);

-- isPayInline: the seller accepts online payment; isPayMoney: cash on delivery.
CREATE TABLE group_payments (
  groupId INTEGER PRIMARY KEY REFERENCES order_groups(id),
  isPayInline INTEGER NOT NULL,
  isPayMoney INTEGER NOT NULL
);

-- A temporary order: the member's chosen cart rows of one seller, until they are committed.
CREATE TABLE temp_orders (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  appId INTEGER NOT NULL,
  memberId INTEGER NOT NULL REFERENCES members(id),
  groupId INTEGER NOT NULL REFERENCES order_groups(id)
);

CREATE TABLE temp_order_items (
  tempOrderId INTEGER NOT NULL REFERENCES temp_orders(id),
  cartId INTEGER NOT NULL,
  productId INTEGER NOT NULL REFERENCES products(id),
  number INTEGER NOT NULL,
  PRIMARY KEY (tempOrderId, productId)
);

-- The payment orders the platform signed: only these can be confirmed, by their member.
CREATE TABLE payment_signs (
  orderId INTEGER PRIMARY KEY REFERENCES shop_orders(id),
  memberId INTEGER NOT NULL,
  orderText TEXT NOT NULL
);

CREATE TABLE payment_settings (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);

INSERT INTO seller_sorts (sortId, groupId) VALUES (12, 301), (13, 302), (14, 303);
INSERT INTO group_payments (groupId, isPayInline, isPayMoney) VALUES (301, 1, 1), (302, 0, 1), (303, 1, 0);
INSERT INTO payment_settings (name, value) VALUES
  ('partner', '2088102169280011'),
  ('seller', 'pay@chayu.example'),
  ('signKey', 'c7a1f0e95b2d4c8e9a3b6d1f0e2c4a8b');

-- Twelve orders of member 31 (two pages of the order list), newest first by id, in the gift seller's
-- group 303, none of them waiting for the seller: unpaid, shipped, completed and cancelled ones.
INSERT INTO shop_orders (id, groupId, number, status, type, memberId, contactName, contactPhone, address,
                         createTime, msg, reason, logId, logNum) VALUES
  (1112, 303, '202612160112', 4, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-16 09:30:00', '周末送货，请提前电话联系', '', '', ''),
  (1111, 303, '202612150111', 2, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-15 15:00:00', '', '', 'shunfeng', 'SF1000001111'),
  (1110, 303, '202612140110', -1, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-14 10:00:00', '', '买错了规格', '', ''),
  (1109, 303, '202612130109', 4, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-13 11:00:00', '', '', '', ''),
  (1108, 303, '202612120108', 3, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-12 11:00:00', '', '', 'yuantong', 'YT2000001108'),
  (1107, 303, '202612110107', 2, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-11 11:00:00', '', '', 'ems', ''),
  (1106, 303, '202612100106', 3, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-10 11:00:00', '', '', '', ''),
  (1105, 303, '202612090105', -1, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-09 11:00:00', '', '', '', ''),
  (1104, 303, '202612080104', 3, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-08 11:00:00', '', '', '', ''),
  (1103, 303, '202612070103', 3, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-07 11:00:00', '', '', '', ''),
  (1102, 303, '202612060102', 3, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-06 11:00:00', '', '', '', ''),
  (1101, 303, '202612050101', 3, 1, 31, '林晓', '13800138000', '浙江省杭州市西湖区龙井路18号', '2026-12-05 11:00:00', '', '', '', '');

INSERT INTO order_items (orderId, line, picture, title, quantity, priceCents, productId)
SELECT o.id, l.line, p.picture, p.title, l.line, p.priceCents, p.id
FROM shop_orders o
JOIN (SELECT 1 AS line UNION ALL SELECT 2 UNION ALL SELECT 3) l
JOIN products p ON p.id = 4100 + l.line + (o.id - 1100) * 2
WHERE o.memberId = 31 AND (l.line = 1 OR o.id IN (1112, 1111, 1108));
