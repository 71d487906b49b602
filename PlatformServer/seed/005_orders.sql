-- The shop orders of the built apps, for the preview client's order management. Status codes:
-- -1 cancelled, 0 unconfirmed, 1 confirmed (waiting for shipment), 2 shipped, 3 completed,
-- 4 unpaid. Pay type: 1 online payment, any other value cash on delivery.
CREATE TABLE order_groups (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL REFERENCES built_apps(appId),
  name TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0
);

-- memberId: the buyer, a member of the app. logId / logNum: courier code and tracking number.
CREATE TABLE shop_orders (
  id INTEGER PRIMARY KEY AUTOINCREMENT,  -- never given again, also after a delete: it makes the trade number
  groupId INTEGER NOT NULL REFERENCES order_groups(id),
  number TEXT NOT NULL UNIQUE,
  status INTEGER NOT NULL,
  type INTEGER NOT NULL,
  memberId INTEGER NOT NULL REFERENCES members(id),
  contactName TEXT NOT NULL DEFAULT '',
  contactPhone TEXT NOT NULL DEFAULT '',
  address TEXT NOT NULL DEFAULT '',
  createTime TEXT NOT NULL,
  msg TEXT NOT NULL DEFAULT '',
  reason TEXT NOT NULL DEFAULT '',
  logId TEXT NOT NULL DEFAULT '',
  logNum TEXT NOT NULL DEFAULT ''
);
-- A member's orders, newest first, paged from the last one shown.
CREATE INDEX shop_orders_member ON shop_orders (memberId, createTime, id);

-- The lines of an order; picture: a file of the app's folder, served under apps/<appId>/.
-- productId: the product whose stock the line took (null for a line of no catalogued product).
CREATE TABLE order_items (
  orderId INTEGER NOT NULL REFERENCES shop_orders(id),
  line INTEGER NOT NULL,
  picture TEXT NOT NULL,
  title TEXT NOT NULL,
  quantity INTEGER NOT NULL,
  priceCents INTEGER NOT NULL,
  productId INTEGER,
  PRIMARY KEY (orderId, line)
);

-- The handling steps of an order, oldest first.
CREATE TABLE order_logs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  orderId INTEGER NOT NULL REFERENCES shop_orders(id),
  userName TEXT NOT NULL,
  createTime TEXT NOT NULL,
  ordersStatus INTEGER NOT NULL,
  note TEXT
);

INSERT INTO members (id, appId, userName, status) VALUES
  (21, 100001, '林小雨', 0),
  (22, 100001, '陈默', 0),
  (23, 100001, 'tea_fan', 0),
  (24, 100002, '便笺用户', 0);

INSERT INTO order_groups (id, appId, name, sort) VALUES
  (301, 100001, '茶叶订单', 1),
  (302, 100001, '茶具订单', 2),
  (303, 100001, '礼品卡订单', 3),
  (305, 100002, '便笺订单', 1);

-- Group 301: fourteen orders, newest first by id, every status; group 302: three; 303: none.
INSERT INTO shop_orders (id, groupId, number, status, type, memberId, contactName, contactPhone, address,
                         createTime, msg, reason, logId, logNum) VALUES
  (1001, 301, '202612140001', 0, 2, 21, '林小雨', '13800000021', '杭州市西湖区龙井路1号', '2026-12-14 10:20:00', '请尽快发货', '', '', ''),
  (1002, 301, '202612130002', 0, 1, 22, '陈默', '13900000022', '上海市徐汇区衡山路8号', '2026-12-13 18:05:00', '', '', '', ''),
  (1003, 301, '202612120003', 3, 1, 23, '王芳', '13700000023', '北京市东城区东四大街6号', '2026-12-12 09:00:00', '', '', 'shunfeng', 'SF1000000003'),
  (1004, 301, '202612110004', 1, 2, 21, '林小雨', '13800000021', '杭州市西湖区龙井路1号', '2026-12-11 15:30:00', '', '', '', ''),
  (1005, 301, '202612100005', 4, 1, 22, '陈默', '13900000022', '上海市徐汇区衡山路8号', '2026-12-10 11:11:00', '', '', '', ''),
  (1006, 301, '202612090006', -1, 2, 23, '王芳', '13700000023', '北京市东城区东四大街6号', '2026-12-09 20:45:00', '', '买家不想要了', '', ''),
  (1007, 301, '202612080007', 2, 1, 21, '林小雨', '13800000021', '杭州市西湖区龙井路1号', '2026-12-08 08:15:00', '包装好一点', '', 'yuantong', 'YT2000000007'),
  (1008, 301, '202612070008', 0, 2, 22, '', '', '', '2026-12-07 13:00:00', '', '', '', ''),
  (1009, 301, '202612060009', 1, 1, 23, '王芳', '13700000023', '北京市东城区东四大街6号', '2026-12-06 16:40:00', '', '', '', ''),
  (1010, 301, '202612050010', 4, 2, 21, '林小雨', '13800000021', '杭州市西湖区龙井路1号', '2026-12-05 10:00:00', '', '', '', ''),
  (1011, 301, '202612040011', 2, 2, 22, '陈默', '13900000022', '上海市徐汇区衡山路8号', '2026-12-04 09:30:00', '', '', 'ems', ''),
  (1012, 301, '202612030012', 3, 2, 23, '王芳', '13700000023', '北京市东城区东四大街6号', '2026-12-03 14:20:00', '', '', 'zhongtong', 'ZT3000000012'),
  (1013, 301, '202612020013', -1, 1, 21, '林小雨', '13800000021', '杭州市西湖区龙井路1号', '2026-12-02 19:00:00', '', '库存不足，已与买家协商取消', '', ''),
  (1014, 301, '202612010014', 1, 2, 22, '陈默', '13900000022', '上海市徐汇区衡山路8号', '2026-12-01 12:30:00', '', '', '', ''),
  (1021, 302, '202612140021', 0, 2, 23, '王芳', '13700000023', '北京市东城区东四大街6号', '2026-12-14 11:00:00', '', '', '', ''),
  (1022, 302, '202612100022', 1, 1, 21, '林小雨', '13800000021', '杭州市西湖区龙井路1号', '2026-12-10 17:25:00', '', '', '', ''),
  (1023, 302, '202612020023', -1, 2, 22, '陈默', '13900000022', '上海市徐汇区衡山路8号', '2026-12-02 08:50:00', '', '重复下单', '', ''),
  (1031, 305, '202612120031', 0, 2, 24, '赵一', '13600000024', '南京市鼓楼区中山路2号', '2026-12-12 12:12:00', '', '', '', '');

-- Order 1023 has no lines.
INSERT INTO order_items (orderId, line, picture, title, quantity, priceCents) VALUES
  (1001, 1, 'tea_green.png', '明前龙井 250g', 2, 12800),
  (1001, 2, 'tea_oolong.png', '安溪铁观音 200g', 1, 9800),
  (1001, 3, 'tea_white.png', '福鼎白茶 100g', 3, 4500),
  (1002, 1, 'tea_black.png', '祁门红茶 250g', 1, 8800),
  (1003, 1, 'tea_puer.png', '云南普洱 357g', 2, 16800),
  (1004, 1, 'tea_green.png', '明前龙井 250g', 1, 12800),
  (1005, 1, 'tea_white.png', '福鼎白茶 100g', 2, 4500),
  (1006, 1, 'tea_oolong.png', '安溪铁观音 200g', 1, 9800),
  (1007, 1, 'tea_black.png', '祁门红茶 250g', 2, 8800),
  (1007, 2, 'tea_puer.png', '云南普洱 357g', 1, 16800),
  (1008, 1, 'tea_green.png', '明前龙井 250g', 1, 12800),
  (1009, 1, 'tea_oolong.png', '安溪铁观音 200g', 4, 9800),
  (1010, 1, 'tea_white.png', '福鼎白茶 100g', 1, 4500),
  (1011, 1, 'tea_puer.png', '云南普洱 357g', 1, 16800),
  (1012, 1, 'tea_black.png', '祁门红茶 250g', 1, 8800),
  (1013, 1, 'tea_green.png', '明前龙井 250g', 5, 12800),
  (1014, 1, 'tea_oolong.png', '安溪铁观音 200g', 1, 9800),
  (1021, 1, 'b_grid_teapot.png', '紫砂壶 西施 200ml', 1, 35000),
  (1021, 2, 'b_pictext_cup.png', '白瓷品茗杯 6只装', 1, 6600),
  (1022, 1, 'b_pictext_cup.png', '白瓷品茗杯 6只装', 2, 6600),
  (1031, 1, 'icon.png', '便笺本 A5', 3, 1200);

-- Order 1003 has eleven steps (two pages of ten); one note is empty, one long.
INSERT INTO order_logs (orderId, userName, createTime, ordersStatus, note) VALUES
  (1001, '林小雨', '2026-12-14 10:20:00', 0, '买家下单'),
  (1002, '陈默', '2026-12-13 18:05:00', 0, '买家下单并在线支付'),
  (1003, '王芳', '2026-12-12 09:00:00', 4, '买家下单'),
  (1003, '王芳', '2026-12-12 09:02:00', 0, '买家在线支付'),
  (1003, 'chayu_maker', '2026-12-12 10:00:00', 1, '订单已确认'),
  (1003, 'chayu_maker', '2026-12-12 16:00:00', 2, '已发货，物流：shunfeng，单号：SF1000000003'),
  (1003, '顺丰快递', '2026-12-12 20:00:00', 2, '快件已揽收'),
  (1003, '顺丰快递', '2026-12-13 02:00:00', 2, '快件已到达杭州转运中心'),
  (1003, '顺丰快递', '2026-12-13 09:00:00', 2, '快件已到达北京转运中心'),
  (1003, '顺丰快递', '2026-12-13 14:00:00', 2, NULL),
  (1003, '顺丰快递', '2026-12-14 08:00:00', 2, '快件正在派送中，派送员：李师傅，电话：13500000000，请保持电话畅通，如有疑问请联系客服'),
  (1003, '王芳', '2026-12-14 11:00:00', 3, '买家已签收'),
  (1003, 'chayu_maker', '2026-12-14 12:00:00', 3, ''),
  (1004, '林小雨', '2026-12-11 15:30:00', 0, '买家下单'),
  (1004, 'chayu_maker', '2026-12-11 16:00:00', 1, '订单已确认'),
  (1006, '王芳', '2026-12-09 20:45:00', 0, '买家下单'),
  (1006, 'chayu_maker', '2026-12-10 09:00:00', -1, '买家不想要了'),
  (1007, '林小雨', '2026-12-08 08:15:00', 0, '买家下单并在线支付'),
  (1007, 'chayu_maker', '2026-12-08 09:00:00', 1, '订单已确认'),
  (1007, 'chayu_maker', '2026-12-08 15:00:00', 2, '已发货，物流：yuantong，单号：YT2000000007');
