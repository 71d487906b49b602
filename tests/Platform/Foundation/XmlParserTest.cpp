/*
 * Checks the event-driven XML parser by recording what it reports to its delegate. A Recorder
 * turns the callbacks into lines of text, which the tests compare with the expected sequence or
 * count. Documents go in whole or in pieces, and the result must not depend on where they are cut.
 * The remaining tests cover malformed input, bytes that do not fit the declared encoding, and
 * entities that must not be expanded.
 */
#include "Platform/Foundation/XmlParser.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

// Writes every event as one line so that a test can compare the whole sequence.
class Recorder : public ns::XmlParserDelegate {
public:
    std::vector<std::string> events;
    std::vector<std::string> pieces;  // character events, in order
    int errors = 0;

    void parserDidStartDocument() override { events.push_back("start-document"); }
    void parserDidEndDocument() override { events.push_back("end-document"); }
    void didStartElement(const std::string& name, const std::string& qname,
                         const Attributes& attributes) override {
        std::string e = "start " + name + " q=" + qname;
        for (const auto& [k, v] : attributes) e += " " + k + "=" + v;
        events.push_back(e);
    }
    void didEndElement(const std::string& name, const std::string& qname) override {
        events.push_back("end " + name + " q=" + qname);
    }
    // The parser may deliver one run of text in several calls. They are joined into a single "text
    // " line so that the event list does not depend on the cutting, while pieces keeps each call
    // by itself. The rfind from position 0 tests only whether the last event starts with "text ".
    void foundCharacters(std::string_view s) override {
        pieces.emplace_back(s);
        if (events.empty() || events.back().rfind("text ", 0) != 0) events.push_back("text ");
        events.back() += s;
    }
    void foundCDATA(std::string_view s) override { events.push_back("cdata " + std::string(s)); }
    void parseErrorOccurred(const ns::XmlError&) override { ++errors; }
};

TEST(XmlParser, ReportsLiteralPrefixedNamesAttributesAndTextInDocumentOrder) {
    Recorder r;
    ns::XmlParser parser(r);
    ASSERT_TRUE(parser.parse(
        R"(<?xml version="1.0"?><s:Env xmlns:s="urn:x" a="1"><ns1:out>a&lt;b&amp;c&#x4e2d;</ns1:out><![CDATA[<raw>]]></s:Env>)"));
    // Names keep their prefix as written, the qualified name stays empty, and xmlns:s arrives as
    // an ordinary attribute. The character references are resolved within the text, but CDATA
    // comes as an event of its own.
    EXPECT_EQ(r.events, (std::vector<std::string>{
                            "start-document",
                            "start s:Env q= xmlns:s=urn:x a=1",
                            "start ns1:out q=",
                            "text a<b&c中",
                            "end ns1:out q=",
                            "cdata <raw>",
                            "end s:Env q=",
                            "end-document",
                        }));
    EXPECT_EQ(r.errors, 0);
    EXPECT_FALSE(parser.error());
}

TEST(XmlParser, DeliversOneTextInSeveralPiecesWhenFedInChunks) {
    const std::string doc = "<r>" + std::string(2000, 'x') + "&lt;tail</r>";
    std::vector<std::string_view> chunks;
    // The chunks are views into doc and copy nothing, so doc has to outlive the parse.
    for (size_t i = 0; i < doc.size(); i += 7) chunks.push_back(std::string_view(doc).substr(i, 7));
    Recorder r;
    ns::XmlParser parser(r);
    ASSERT_TRUE(parser.parse(chunks));
    // How many pieces arrive is up to the parser; just more than two is required here, and the
    // joined text is what must be exact.
    EXPECT_GT(r.pieces.size(), 2u);
    std::string joined;
    for (const auto& p : r.pieces) joined += p;
    EXPECT_EQ(joined, std::string(2000, 'x') + "<tail");
}

TEST(XmlParser, StopsAtTheFirstErrorAndReportsItOnce) {
    // In order: no markup, a wrong closing tag, the input ending inside an element, an empty
    // document, and a second root element.
    for (std::string doc : {"not xml at all", "<a><b></a>", "<a>text", "", "<a/><b/>",
                            // Bytes that cannot be converted from the declared encoding halt the reader.
                            "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><r>ok\xff\xff\xff</r>"}) {
        SCOPED_TRACE(doc);
        Recorder r;
        ns::XmlParser parser(r);
        EXPECT_FALSE(parser.parse(doc));
        EXPECT_EQ(r.errors, 1);
        // An assertion and not an expectation, because the next line reads through the error.
        ASSERT_TRUE(parser.error());
        EXPECT_FALSE(parser.error()->message.empty());
        // Nothing after the error: the unclosed elements are not closed for the delegate.
        EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "end-document"), 0);
    }
}

TEST(XmlParser, BytesTheDeclaredEncodingCannotConvertFailTheDocumentWhereverItIsCut) {
    // The converter gives up inside the second piece for many cuts; what it had not converted
    // must not be taken for the end of a well-formed document.
    const std::string doc =
        "<?xml version=\"1.0\" encoding=\"UT-F8\"?><ns1:out>can=\" b='\xa7'><ns1:out>c\xe9</ns1:out>"
        "\xe9</ns1:out>\xf3\xff\xff\xff<<\xba\xba\xbaN= ";
    // The cut runs from 0 up to and including the full length, so the first and last rounds pair
    // the whole document with an empty piece.
    for (size_t cut = 0; cut <= doc.size(); ++cut) {
        SCOPED_TRACE(cut);
        Recorder r;
        ns::XmlParser parser(r);
        EXPECT_FALSE(parser.parse({std::string_view(doc).substr(0, cut), std::string_view(doc).substr(cut)}));
        // One error for each cut: the failure may be neither missed nor reported once per piece.
        EXPECT_EQ(r.errors, 1);
        EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "end-document"), 0);
    }
}

TEST(XmlParser, NeverExpandsEntitiesFromFilesOrDeclarations) {
    testing_support::TempDir dir;
    const auto secretFile = dir.path() / "secret.txt";
    // The temporary stream closes with this statement, so the file has its content before a
    // document refers to it.
    std::ofstream(secretFile) << "TOP-SECRET-CONTENT";
    // The first document names the file as an entity, the second as an external DTD. The third
    // nests its entities: &b; would grow to 8 * 10 = 80 letters.
    const std::string docs[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secretFile.string() + "\">]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"file://" + secretFile.string() + "\"><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY a \"AAAAAAAAAA\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><r>&b;</r>",
    };
    for (const auto& doc : docs) {
        SCOPED_TRACE(doc);
        Recorder r;
        ns::XmlParser parser(r);
        // The result is not checked, since the parser may either refuse the document or leave the
        // entity out; what counts is the text it delivers.
        parser.parse(doc);
        for (const auto& p : r.pieces) {
            EXPECT_EQ(p.find("TOP-SECRET"), std::string::npos);
            EXPECT_EQ(p.find("AAAA"), std::string::npos);
        }
    }
}

}  // namespace
