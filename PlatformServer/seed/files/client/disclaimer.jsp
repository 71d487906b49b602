<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="UTF-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>免责声明</title>
<style>
body { margin: 0; padding: 12px 14px; color: #444444; font-size: 14px; line-height: 1.6; }
h1 { font-size: 20px; color: #333333; margin: 4px 0 10px 0; }
</style>
</head>
<body>
<h1>免责声明</h1>
<p>本应用由应用所有者通过 Lumora 平台制作并发布，应用中的商品、资讯与活动信息由应用所有者提供并负责。</p>
<p>Lumora 平台仅提供应用制作与发布的技术服务，不对应用内容的真实性、准确性和合法性承担责任。</p>
<p>使用本应用即表示您同意以上声明。</p>
</body>
</html>
