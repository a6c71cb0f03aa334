/*
 * Checks the helpers that read element text and attribute values out of a parsed XML document.
 * SetUp writes one Windows-1251 site description to a temporary file and loads it, and the tests
 * then query that document by element names, by path or from a node. Expected Cyrillic values are
 * given in Windows-1251 as well, so the tests also cover the encoding of what the helpers return.
 * Whatever is absent, blank or asked of an empty node is expected as an empty string, not as an
 * error.
 */
#include "core/DomReaders.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

// A site description as the program keeps them: Windows-1251, indented, with
// a white-space-only element and text that is not the first child.
std::string SiteDescription() {
    return "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\r\n" +
           W("<Site Id=\"ТВ01\" Programs=\"1\" Announces=\"0\" Topicality=\"this week\">\r\n"
             "  <Title>Телегид «Эфир»</Title>\r\n"
             "  <Url>http://example.org/tv</Url>\r\n"
             "  <Copyright>\r\n    \r\n  </Copyright>\r\n"
             "  <Description>\r\n    <b>Ёмко</b> и кратко</Description>\r\n"
             "  <Parser TimeZone=\"+03:00\" Empty=\"\"/>\r\n"
             "  <Channels>\r\n    <Group Title=\"Эфирные\">\r\n"
             "      <Channel Id=\"1\">Первый</Channel>\r\n      <Channel Id=\"65537\"/>\r\n"
             "    </Group>\r\n    <Channel Id=\"9\"/>\r\n  </Channels>\r\n</Site>\r\n");
}

class DomReadersTest : public testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so a description that fails to
    // parse is reported once with the parser's message rather than as a string of wrong values.
    void SetUp() override { ASSERT_TRUE(doc_.LoadFile(folder_.Write("site.kds", SiteDescription()))) << doc_.Error(); }

    const kd::test::TempFolder folder_{"kadrum-dom"};
    kd::XmlDocument doc_;
};

TEST_F(DomReadersTest, ReadsASiteDescription) {
    EXPECT_EQ(SelectNodeText(doc_, "Site", "Title"), W("Телегид «Эфир»"));
    EXPECT_EQ(SelectNodeText(doc_, "Site", "Url"), "http://example.org/tv");
    // White space alone is no text, and a first child that is an element has none.
    EXPECT_EQ(SelectNodeText(doc_, "Site", "Copyright"), "");
    EXPECT_EQ(SelectNodeText(doc_, "Site", "Description"), "");
    // The parent is matched by name at any depth: Description is itself a child of Site, yet needs
    // no path leading to it.
    EXPECT_EQ(SelectNodeText(doc_, "Description", "b"), W("Ёмко"));
    EXPECT_EQ(SelectNodeText(doc_, "Site", "Missing"), "");

    const kd::XmlNode site = doc_.SelectSingle("//Site");
    EXPECT_EQ(GetAttributeValue(site, "Id"), W("ТВ01"));
    EXPECT_EQ(GetAttributeValue(site, "Topicality"), "this week");
    EXPECT_EQ(GetAttributeValue(doc_.SelectSingle("//Site/Parser"), "TimeZone"), "+03:00");
    // An attribute that is present but empty reads the same as a missing one or an empty node, so
    // callers cannot tell these apart by the value.
    EXPECT_EQ(GetAttributeValue(doc_.SelectSingle("//Site/Parser"), "Empty"), "");
    EXPECT_EQ(GetAttributeValue(site, "Missing"), "");
    EXPECT_EQ(GetAttributeValue(kd::XmlNode(), "Id"), "");

    // From a node, the path still searches the whole document.
    EXPECT_EQ(SelectNodeText(doc_.SelectSingle("//Channels"), "Site", "Url"), "http://example.org/tv");
    // An empty node belongs to no document, so there is nothing to search even though the same
    // names succeed above.
    EXPECT_EQ(SelectNodeText(kd::XmlNode(), "Site", "Url"), "");
    EXPECT_EQ(GetNodeText(kd::XmlNode()), "");
}

TEST_F(DomReadersTest, AttributeNodesReadThroughGetNodeText) {
    std::vector<std::string> ids;
    for (const kd::XmlNode& id : doc_.Select("//Site/Channels/Group/Channel/@Id"))
        ids.push_back(GetNodeText(id));
    // The path asks for channels inside a Group, so Id 9, directly under Channels, is left out.
    // The ids come in document order and as text, so 65537 stays whole although it is beyond 16
    // bits.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "65537"}));
    EXPECT_EQ(GetNodeText(doc_.SelectSingle("//Group/@Title")), W("Эфирные"));
}

} // namespace
