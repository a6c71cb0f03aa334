#include "platform/xml/XmlFileReader.h"

#include <string>

#include <gtest/gtest.h>
#include <libxml/xmlreader.h>

#include "platform/xml/XmlDocument.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::W;

// Refused on opening or by Finish after a read to the end, whichever the
// fault's place in the file makes it.
TEST(XmlFileReaderTest, RefusesWhatADocumentRefusesWithTheSameReason) {
    const char* const cases[] = {
        "<a>\n<b></a>",
        "<a><p:b/></a>",
        "<p:a/>",
        "<a>&undeclared;</a>",
        "<a/><b/>",
        "<!DOCTYPE r [<!ENTITY e \"inner\">]><r>&e;</r>",
        "<!DOCTYPE r [<!ENTITY % p \"<!ELEMENT r ANY>\"> %p;]><r/>",
        "<!DOCTYPE r [<!ELEMENT r ANY>]>\n<r/>\n<!-- tail",
        "<?xml version=\"1.0\"?>\n<tv>\n  <programme>\n</tv>\n",
    };
    const test::TempFolder folder;
    const auto refused = [](const std::filesystem::path& file) {
        XmlFileReader reader;
        testing::internal::CaptureStderr();
        if (reader.Open(file)) {
            EXPECT_TRUE(reader.IsOpen());
            EXPECT_FALSE(reader.Finish());
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_FALSE(reader.Finish());
        return reader.Error();
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto file = folder.Write("refused.xml", text);
        XmlDocument document;
        ASSERT_FALSE(document.LoadFile(file));
        EXPECT_EQ(refused(file), document.Error());
    }
    // Where the file ends before its root, the reader's parser words the
    // reason its own way.
    for (const char* text : {"", "<?xml version=\"1.0\"?>\n<!DOCTYPE tv ["}) {
        SCOPED_TRACE(text);
        EXPECT_NE(refused(folder.Write("short.xml", text)), "");
    }
    XmlFileReader missing;
    EXPECT_FALSE(missing.Open(folder.Path() / "missing.xml"));
    EXPECT_NE(missing.Error().find("cannot read"), std::string::npos);
    EXPECT_FALSE(missing.Open(folder.Path()));
    EXPECT_NE(missing.Error().find("cannot read"), std::string::npos);
}

// A reader the caller left halfway is read to its end: a fault after the
// caller's last node still refuses the file.
TEST(XmlFileReaderTest, FinishReadsWhatTheCallerLeft) {
    const test::TempFolder folder;
    XmlFileReader reader;
    ASSERT_TRUE(reader.Open(folder.Write("whole.xml", "<tv><a/><b>text</b></tv>\n<!-- after -->\n")));
    EXPECT_TRUE(reader.Finish()) << reader.Error();
    EXPECT_EQ(reader.Error(), "");
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.Finish());

    // Far larger than what the reader parses ahead.
    std::string tail = "<tv>";
    for (int i = 0; i < 20000; ++i)
        tail += "<a/>";
    ASSERT_TRUE(reader.Open(folder.Write("tail.xml", tail + "</tv>\n<tv/>"))) << reader.Error();
    ASSERT_EQ(xmlTextReaderRead(reader.Raw()), 1);
    EXPECT_FALSE(reader.Finish());
    EXPECT_NE(reader.Error().find("Extra content"), std::string::npos) << reader.Error();
}

// A listing of 520 KB whose 500-byte entity is referenced 1 000 times, and a
// NUL byte at its very end that a parser reading that far would report
// first: refused for its entity, the reader never got there.
TEST(XmlFileReaderTest, RefusesADeclaredEntityWithoutReadingOnToItsReferences) {
    std::string listing = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv [<!ENTITY e \"" + std::string(500, 'x') + "\">]>\n<tv>\n";
    for (int i = 0; i < 1000; ++i)
        listing += "  <programme start=\"20240313190000 +0300\" channel=\"c\"><title>&e;</title></programme>\n";
    listing += std::string(520 * 1024 - listing.size(), ' ');
    listing += '\0';
    listing += "</tv>\n";
    const test::TempFolder folder;
    XmlFileReader reader;
    EXPECT_FALSE(reader.Open(folder.Write("entities.xml", listing)));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.Error(), "the document declares entities");
}

TEST(XmlFileReaderTest, StandsOnTheRootAndReadsForwardInTheDeclaredEncoding) {
    const test::TempFolder folder;
    const auto file = folder.Write(
        "listing.xml", "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<!-- head -->\n<!DOCTYPE tv SYSTEM "
                       "\"xmltv.dtd\">\n<tv a=\"1\">\n  <channel id=\"" + W("Первый") + "\"/>\n  <programme/>\n</tv>\n");
    XmlFileReader reader;
    ASSERT_TRUE(reader.Open(file)) << reader.Error();
    EXPECT_EQ(reader.DocumentType(), "tv");
    xmlTextReader* raw = reader.Raw();
    EXPECT_STREQ(reinterpret_cast<const char*>(xmlTextReaderConstLocalName(raw)), "tv");
    EXPECT_EQ(xmlTextReaderDepth(raw), 0);
    std::string seen;
    while (xmlTextReaderRead(raw) == 1) {
        if (xmlTextReaderNodeType(raw) != XML_READER_TYPE_ELEMENT)
            continue;
        seen += reinterpret_cast<const char*>(xmlTextReaderConstLocalName(raw));
        if (xmlChar* id = xmlTextReaderGetAttribute(raw, reinterpret_cast<const xmlChar*>("id"))) {
            seen += std::string("=") + reinterpret_cast<const char*>(id);
            xmlFree(id);
        }
        seen += ";";
    }
    EXPECT_EQ(seen, "channel=Первый;programme;"); // UTF-8 from the reader

    XmlFileReader page;
    ASSERT_TRUE(page.Open(folder.Write("page.htm", "<!DOCTYPE html><html><body/></html>"))) << page.Error();
    EXPECT_EQ(page.DocumentType(), "html");
    ASSERT_TRUE(page.Open(folder.Write("plain.xml", "<r/>")));
    EXPECT_EQ(page.DocumentType(), "");
}

} // namespace
} // namespace kd
