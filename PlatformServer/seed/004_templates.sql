-- Page templates that the preview client loads from a scanned address
-- (GET /getMobilePageJson?templateId=<id>). folder: the template's files, relative to the
-- repository root; name: its page file among them.
CREATE TABLE page_templates (
  templateId INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  folder TEXT NOT NULL
);

INSERT INTO page_templates (templateId, name, folder) VALUES
  (7001, 'page_7001.json', 'PlatformServer/seed/templates/7001');
