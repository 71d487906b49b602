-- The members' delivery addresses: address1 the region text, address2 the street; isDefault 1 for
-- the one an order takes unless the member picks another.
CREATE TABLE IF NOT EXISTS member_contacts (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  memberId INTEGER NOT NULL REFERENCES members(id),
  name TEXT NOT NULL,
  phone TEXT NOT NULL,
  areaId TEXT NOT NULL DEFAULT '',
  address1 TEXT NOT NULL DEFAULT '',
  address2 TEXT NOT NULL DEFAULT '',
  postalcode TEXT NOT NULL DEFAULT '',
  isDefault INTEGER NOT NULL DEFAULT 0
);

INSERT OR IGNORE INTO member_contacts (id, appId, memberId, name, phone, areaId, address1, address2, postalcode,
                                       isDefault) VALUES
  (8101, 100001, 31, '林晓', '13800138000', '330106', '浙江省杭州市西湖区', '龙井路18号', '310013', 1),
  (8102, 100001, 31, '林晓（公司）', '13800138000', '310104', '上海市徐汇区', '衡山路8号3楼', '200031', 0);
