-- The forms of the built apps (form.ws submitForm) and the answers sent to them. A field's type:
-- 1 single choice, 2 multiple choice, 3 input (inputType 0 text, 1 telephone, 2 e-mail, 3 date and
-- time); required 1: the field must be answered. Choice answers name option ids of form_options.
CREATE TABLE forms (
  id INTEGER PRIMARY KEY,
  appId INTEGER NOT NULL,
  title TEXT NOT NULL
);

CREATE TABLE form_fields (
  formId INTEGER NOT NULL REFERENCES forms (id),
  fieldId TEXT NOT NULL,
  label TEXT NOT NULL,
  type INTEGER NOT NULL,
  inputType INTEGER NOT NULL DEFAULT 0,
  required INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (formId, fieldId)
);

CREATE TABLE form_options (
  formId INTEGER NOT NULL,
  fieldId TEXT NOT NULL,
  optionId TEXT NOT NULL,
  PRIMARY KEY (formId, fieldId, optionId)
);

-- One submission per accepted request: the device (phoneId) and the time it came in.
CREATE TABLE form_submissions (
  id INTEGER PRIMARY KEY,
  formId INTEGER NOT NULL REFERENCES forms (id),
  phoneId TEXT NOT NULL,
  createdAt TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE form_answers (
  submissionId INTEGER NOT NULL REFERENCES form_submissions (id),
  fieldId TEXT NOT NULL,
  answer TEXT NOT NULL,
  PRIMARY KEY (submissionId, fieldId)
);

-- App 100001 (page 1106): the weekend tasting sign-up.
INSERT INTO forms (id, appId, title) VALUES (88, 100001, '周末品茶会报名 Weekend Tasting Sign-up');
INSERT INTO form_fields (formId, fieldId, label, type, inputType, required) VALUES
  (88, '8801', '姓名 Name', 3, 0, 1),
  (88, '8802', '手机 Mobile', 3, 1, 1),
  (88, '8803', '邮箱 E-mail', 3, 2, 0),
  (88, '8804', '到店时间 Visit time', 3, 3, 1),
  (88, '8805', '想品的茶 Tea to taste', 1, 0, 1),
  (88, '8806', '感兴趣的 Interests', 2, 0, 0),
  (88, '8807', '留言 Note', 3, 0, 0);
INSERT INTO form_options (formId, fieldId, optionId) VALUES
  (88, '8805', '1'), (88, '8805', '2'), (88, '8805', '3'),
  (88, '8806', '1'), (88, '8806', '2'), (88, '8806', '3');

-- App 100002 (page 2): a short feedback form with every kind of field.
INSERT INTO forms (id, appId, title) VALUES (90, 100002, '意见反馈 Feedback');
INSERT INTO form_fields (formId, fieldId, label, type, inputType, required) VALUES
  (90, '9001', '称呼 Name', 3, 0, 1),
  (90, '9002', '满意度 Rating', 1, 0, 1),
  (90, '9003', '常用功能 Features used', 2, 0, 0),
  (90, '9004', '电话 Phone', 3, 1, 0),
  (90, '9005', '邮箱 E-mail', 3, 2, 0),
  (90, '9006', '方便联系的时间 Best time', 3, 3, 0);
INSERT INTO form_options (formId, fieldId, optionId) VALUES
  (90, '9002', '5'), (90, '9002', '3'), (90, '9002', '1'),
  (90, '9003', '11'), (90, '9003', '12'), (90, '9003', '13');
