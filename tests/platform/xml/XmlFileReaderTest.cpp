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

TEST(XmlFileReaderTest, RefusesWhatADocumentRefusesWithTheSameReason) {
    const char* const cases[] = {
        "<a>\n<b></a>",
        "",
        "<a><p:b/></a>",
        "<a>&undeclared;</a>",
        "<a/><b/>",
        "<!DOCTYPE r [<!ENTITY e \"inner\">]><r>&e;</r>",
        "<!DOCTYPE r [<!ENTITY % p \"<!ELEMENT r ANY>\"> %p;]><r/>",
        "<?xml version=\"1.0\"?>\n<tv>\n  <programme>\n</tv>\n",
    };
    const test::TempFolder folder;
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto file = folder.Write("refused.xml", text);
        XmlDocument document;
        ASSERT_FALSE(document.LoadFile(file));
        XmlFileReader reader;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(reader.Open(file));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_EQ(reader.Error(), document.Error());
    }
    XmlFileReader missing;
    EXPECT_FALSE(missing.Open(folder.Path() / "missing.xml"));
    EXPECT_NE(missing.Error().find("cannot read"), std::string::npos);
    EXPECT_FALSE(missing.Open(folder.Path()));
    EXPECT_NE(missing.Error().find("cannot read"), std::string::npos);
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
