-- The members' delivery addresses (the platform calls them contacts). areaId names a district of
-- the client's region database (Resources/db_city.db; a province code where a city has no
-- districts); address1 is the region text the platform writes from it at each save.
CREATE TABLE contacts (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  memberId INTEGER NOT NULL REFERENCES members(id),
  name TEXT NOT NULL,
  phone TEXT NOT NULL,
  areaId TEXT NOT NULL,
  address1 TEXT NOT NULL,
  address2 TEXT NOT NULL,
  postalcode TEXT NOT NULL DEFAULT '',
  isDefault INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX contacts_member ON contacts (memberId, appId);

INSERT INTO contacts (id, appId, memberId, name, phone, areaId, address1, address2, postalcode, isDefault) VALUES
  (27, 100001, 31, '林小茶', '13800138000', '330106', '浙江省杭州市西湖区', '龙井路18号茶园小区3幢2单元501室', '310013', 1),
  (28, 100001, 31, '林大山', '02158881234', '310115', '上海市浦东新区', '世纪大道100号', '200120', 0),
  (29, 100001, 31, '陈茗', '13912345678', '440305', '广东省深圳市南山区',
   '科技园南区高新南七道数字技术园B座十二层一二零六室前台代收请于工作日送达', '518057', 0),
  (30, 100001, 32, '王待验', '13900139000', '110105', '北京市朝阳区', '建国路88号', '100022', 1);
