/*
 * Feeds SOAP replies to PublicOutInfo as strings, over HTTP and from a file, then compares info()
 * with the text expected from the ns1:out element. The cases cover escaping, CDATA, other
 * prefixes, faults and cut-off input, and in each of these a reply without a usable element must
 * give an empty text. Parse errors travel separately, through an optional the caller may pass in.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/PublicOutInfo.h"
#include "PlatformServer/Server.h"
#include "tests/support/TestSupport.h"

namespace {

// The reply is one line with no whitespace between tags, so whitespace in an expected text can
// come only from the body itself.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

// Text counts when it stands directly in an element written with the ns1 prefix. The same content
// under ns2, under a default namespace or inside CDATA gives "", while entities are decoded, so
// &#20013; comes back as 中.
TEST(PublicOutInfo, CollectsTheTextOfNs1OutOnly) {
    struct Case {
        std::string reply;
        std::string info;
    } cases[] = {
        {wrap(R"(<ns1:r xmlns:ns1="urn:x"><ns1:out>{"retFlag":true}</ns1:out></ns1:r>)"),
         R"({"retFlag":true})"},
        {wrap(R"(<ns1:r xmlns:ns1="urn:x"><ns1:out>{"m":"a&lt;b&gt;&amp;&#20013;"}</ns1:out></ns1:r>)"),
         R"({"m":"a<b>&中"})"},
        // Text after the closing tag is not collected; a later element does not reset the reply.
        {wrap(R"(<ns1:r xmlns:ns1="urn:x"><ns1:out>{}</ns1:out> trailing <x>more</x></ns1:r>)"), "{}"},
        {wrap(R"(<ns1:r xmlns:ns1="urn:x"><ns1:out>  {"a":1}
</ns1:out></ns1:r>)"),
         "  {\"a\":1}\n"},
        {wrap(R"(<ns1:r xmlns:ns1="urn:x"><ns1:out><![CDATA[{"cdata":1}]]></ns1:out></ns1:r>)"), ""},
        {wrap(R"(<ns2:r xmlns:ns2="urn:x"><ns2:out>{"other":1}</ns2:out></ns2:r>)"), ""},
        {wrap(R"(<r xmlns="urn:x"><out>{"plain":1}</out></r>)"), ""},
        {wrap("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>x</faultstring></soap:Fault>"), ""},
        {wrap(R"(<ns1:r xmlns:ns1="urn:x"><ns1:out></ns1:out></ns1:r>)"), ""},
        // Unclosed: the reply is cut before the element ends.
        {"<e><ns1:out>{\"retFlag\":true}", ""},
        {"Couldn't connect to server", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        auto reader = std::make_shared<PublicOutInfo>();
        // Seeding a value makes the "" expectations meaningful: they hold only if parsing replaces
        // the old text, even when the input is not XML at all.
        reader->setInfo("stale");
        reader->parseXMLFileWithData(c.reply);
        EXPECT_EQ(reader->info(), c.info);
        // Checked only for replies holding the closing tag: once the element has ended, no
        // collecting buffer may remain. The cut-off reply is exempt.
        EXPECT_FALSE(reader->contentOfCurrentElement() && c.reply.find("</ns1:out>") != std::string::npos);
    }
    PublicOutInfo empty;
    empty.parseXMLFileWithData("");
    EXPECT_EQ(empty.info(), "");
}

TEST(PublicOutInfo, StoresAParseErrorOnlyWhenThereIsOne) {
    // A recognisable value shows whether the optional was written. The ns1 prefix is undeclared in
    // the next input, and that too must leave it untouched.
    const ns::XmlError sentinel{-7, 0, 0, "untouched"};
    std::optional<ns::XmlError> error = sentinel;
    PublicOutInfo ok;
    ok.parseXMLFileWithData(wrap("<ns1:out>1</ns1:out>"), &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, -7);

    PublicOutInfo bad;
    bad.parseXMLFileWithData("<a><b></a>", &error);
    ASSERT_TRUE(error);
    // The variable still held -7 from the first half, so a different code proves that the
    // mismatched tags overwrote it.
    EXPECT_NE(error->code, -7);
    EXPECT_EQ(bad.info(), "");

    PublicOutInfo ignored;
    ignored.parseXMLFileWithData("<a><b></a>");  // no out argument: nothing to store
    EXPECT_EQ(ignored.info(), "");
}

TEST(PublicOutInfo, ReadsAReplyFromAnAddress) {
    const std::string reply = wrap("<ns1:out>{\"from\":\"url\"}</ns1:out>");
    platform_server::Server server;
    ASSERT_TRUE(server.start()) << server.error();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(server.filesDir() / "reply.xml") << reply;

    PublicOutInfo overHttp;
    overHttp.parseXMLFileAtURL(server.baseUrl() + "reply.xml");
    EXPECT_EQ(overHttp.info(), "{\"from\":\"url\"}");

    PublicOutInfo fromFile;
    fromFile.parseXMLFileAtURL("file://" + (server.filesDir() / "reply.xml").string());
    EXPECT_EQ(fromFile.info(), "{\"from\":\"url\"}");

    std::optional<ns::XmlError> error;
    PublicOutInfo missing;
    missing.parseXMLFileAtURL("file:///no/such/reply.xml", &error);
    EXPECT_EQ(missing.info(), "");
    // A file that cannot be read is not a parse error, so the optional stays empty and the caller
    // sees just an empty text.
    EXPECT_FALSE(error);
}

}  // namespace
