/*
 * Checks loading XML from text and files, and reading it through nodes: XPath selection, child
 * walking, names, attributes and text. Strings go in and come out as Windows-1251, whatever the
 * encoding of the source. SiteBytes builds a sample document that several tests share, and
 * ExpectSite checks it after a load. Failed loads must leave the document empty with a reason in
 * Error, and tests capture the error stream to show that nothing is printed there.
 */
#include "platform/xml/XmlDocument.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::W;

// A Windows-1251 description with Cyrillic text and attributes, the
// unassigned byte 0x98 and Ё (0xA8).
std::string SiteBytes(const std::string& declaration) {
    // Holds three Channel elements, 1 and 2 inside the Group and 3 beside it; the selection and
    // thread tests count on this. Byte 0x98 is joined in raw between the converted parts.
    return declaration + W("<Site Id=\"ЁЖ12\" Empty=\"\">\n  <Title>Программа ") + "\x98" +
           W("</Title>\n  <Channels>\n    <Group Name=\"Эфир\">\n      <Channel Id=\"1\">Первый</Channel>\n"
             "      <Channel Id=\"2\">Россия</Channel>\n    </Group>\n    <Channel Id=\"3\"/>\n  </Channels>\n</Site>\n");
}

// A failed ASSERT leaves only this helper, so the calling test goes on with its next case.
void ExpectSite(const XmlDocument& doc) {
    ASSERT_TRUE(doc.IsLoaded()) << doc.Error();
    const XmlNode site = doc.Root();
    EXPECT_EQ(site.Name(), "Site");
    EXPECT_EQ(site.Attribute("Id"), W("ЁЖ12"));
    // An attribute that is present but empty gives an empty string, a missing one nullopt.
    EXPECT_EQ(site.Attribute("Empty"), "");
    EXPECT_EQ(site.Attribute("Missing"), std::nullopt);
    EXPECT_EQ(doc.SelectSingle("//Site/Title").FirstChildText(), W("Программа ") + "\x98");
}

TEST(XmlDocumentTest, DecodesWindows1251FromTextAndFile) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n";
    struct Case {
        const char* name;
        std::string bytes;
        XmlTextEncoding encoding;
    };
    // With Cp1251 the declaration is overruled, so even one that claims UTF-8 must not matter.
    // With Declared it decides, and text without one is read as UTF-8, which is why the last case
    // converts the bytes first.
    const Case cases[] = {
        {"model text", SiteBytes(declaration), XmlTextEncoding::Cp1251},
        // Model text is Windows-1251 whatever the declaration claims.
        {"model text, other declaration", SiteBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
         XmlTextEncoding::Cp1251},
        {"model text, no declaration", SiteBytes(""), XmlTextEncoding::Cp1251},
        {"declared", SiteBytes(declaration), XmlTextEncoding::Declared},
        {"declared lower case", SiteBytes("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"),
         XmlTextEncoding::Declared},
        {"declared alias", SiteBytes("<?xml version=\"1.0\" encoding=\"cp1251\"?>"), XmlTextEncoding::Declared},
        {"declared UTF-8", test::U(SiteBytes("")), XmlTextEncoding::Declared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        doc.LoadText(c.bytes, c.encoding);
        ExpectSite(doc);
    }

    test::TempFolder folder;
    XmlDocument fromFile;
    fromFile.LoadFile(folder.Write("site.kds", SiteBytes(declaration)));
    ExpectSite(fromFile);
}

TEST(XmlDocumentTest, EveryByteOfTheCodePageReadsBackWhereverItStands) {
    std::string bytes;
    // Starts at 0x20 because XML forbids most control characters below it and turns carriage
    // returns into line feeds. The two characters left out would start markup or a reference.
    for (int c = 0x20; c < 0x100; ++c)
        if (c != '<' && c != '&')
            bytes += static_cast<char>(c);
    // Runs of ASCII of every length before and after the other bytes.
    for (std::size_t shift = 0; shift < 17; ++shift) {
        // The shift moves the bytes above ASCII through 17 offsets, so a decoder working in blocks
        // of up to 16 bytes would meet them at every position in a block.
        const std::string text = std::string(shift, 'a') + bytes + std::string(shift, 'z') + bytes;
        XmlDocument doc;
        ASSERT_TRUE(doc.LoadText("<a>" + text + "</a>")) << doc.Error();
        EXPECT_EQ(doc.Root().Text(), text) << shift;
    }
}

TEST(XmlDocumentTest, UndeclaredBytesAreNotUtf8) {
    XmlDocument doc;
    // Without a declaration XML means UTF-8, and the first letter, Ё, is A8: a continuation byte
    // with no lead before it.
    EXPECT_FALSE(doc.LoadText(SiteBytes(""), XmlTextEncoding::Declared));
    EXPECT_FALSE(doc.Error().empty());
}

TEST(XmlDocumentTest, SelectsFirstNodeAndListsInDocumentOrder) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadText(SiteBytes(""))) << doc.Error();

    EXPECT_EQ(doc.SelectSingle("//Channel").Attribute("Id"), "1");
    std::vector<std::string> ids;
    // The expression yields attribute nodes, whose value is read through FirstChildText as for an
    // element.
    for (const XmlNode& id : doc.Select("//Site/Channels/Group/Channel/@Id"))
        ids.push_back(id.FirstChildText());
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));

    // A union comes back in document order, not in the order written.
    std::vector<std::string> names;
    // Only two Channel entries come back, since the third is no child of a Group.
    for (const XmlNode& node : doc.Select("//Group/Channel|//Site/Title|//Group"))
        names.push_back(node.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "Group", "Channel", "Channel"}));

    // Relative to a node, with a Windows-1251 expression.
    const XmlNode group = doc.SelectSingle("//Group");
    EXPECT_EQ(group.SelectSingle(W("Channel[.='Россия']")).Attribute("Id"), "2");
    EXPECT_EQ(group.Select("Channel").size(), 2u);
    // A leading "//" starts from the document even when asked of a node, so it finds all three;
    // the plain name above sees only the children of the group.
    EXPECT_EQ(group.Select("//Channel").size(), 3u);

    EXPECT_FALSE(doc.SelectSingle("//Nothing"));
    EXPECT_TRUE(doc.Select("//Nothing").empty());
    // The first expression is malformed and the second gives a number, not nodes. Both must act
    // like a search without a match, and print nothing.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(doc.SelectSingle("//Channel["));
    EXPECT_TRUE(doc.Select("count(//Channel)").empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(XmlDocumentTest, FindsTheFirstChildOfANamedParentAsXPathDoes) {
    // Covers the places where a quick search could differ from XPath. In the third text "deep"
    // comes before "later" in document order, although its parent is the inner Program. Unprefixed
    // names in XPath match only elements without a namespace, so neither Program/Day nor Day is
    // found in the fourth.
    const char* const texts[] = {
        "<Program><Day>1</Day><Topics/><Day>2</Day></Program>",
        "<Root><A><Day>no</Day></A><Program><Topics/></Program><Program><Day>first</Day></Program></Root>",
        "<Root><Program><X><Program><Day>deep</Day></Program></X><Day>later</Day></Program></Root>",
        "<Program xmlns=\"urn:x\"><Day>namespaced</Day></Program>",
        "<Root xmlns:p=\"urn:p\"><Program><p:Day>prefixed</p:Day></Program><p:Program><Day>x</Day></p:Program></Root>",
        "<Root><Page n=\"1\"/></Root>",
        "<Page n=\"root\"><Page n=\"inner\"/></Page>",
        "<Root><Program>text<Other/></Program></Root>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        XmlDocument doc;
        ASSERT_TRUE(doc.LoadText(text)) << doc.Error();
        for (const auto& [parent, name] : {std::pair{"Program", "Day"}, std::pair{"Program", "Topics"},
                                           std::pair{"", "Page"}, std::pair{"", "Day"}}) {
            // An empty parent means anywhere: "Program" and "Day" give "//Program/Day", while ""
            // and "Page" give "//Page".
            const std::string xpath = std::string("//") + (*parent != 0 ? std::string(parent) + "/" : "") + name;
            // Compares the underlying nodes, so the same element must be found, not just one with
            // equal content; with no match both must be empty.
            EXPECT_EQ(doc.Node().FindFirst(parent, name).Raw(), doc.SelectSingle(xpath).Raw()) << xpath;
        }
    }
    EXPECT_FALSE(XmlNode().FindFirst("Program", "Day"));
}

TEST(XmlDocumentTest, ChildElementsOneByOneAndNamesCompared) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadText(W("<r xmlns:p=\"urn:p\">t<a/><!--c--><p:b/>x<Имя/></r>")));
    std::vector<XmlNode> walked;
    // The walk passes over the text and the comment, leaving a, p:b and Имя. ChildElements must
    // list the same nodes in the same order.
    for (XmlNode child = doc.Root().FirstChildElement(); child; child = child.NextElement())
        walked.push_back(child);
    const std::vector<XmlNode> listed = doc.Root().ChildElements();
    ASSERT_EQ(walked.size(), listed.size());
    for (std::size_t i = 0; i < walked.size(); ++i)
        EXPECT_EQ(walked[i].Raw(), listed[i].Raw());
    EXPECT_FALSE(walked[0].FirstChildElement());
    EXPECT_TRUE(walked[0].IsNamed("a"));
    EXPECT_FALSE(walked[0].IsNamed("A"));
    // Names are compared as written, prefix included and case respected.
    EXPECT_TRUE(walked[1].IsNamed("p:b"));
    EXPECT_FALSE(walked[1].IsNamed("b"));
    EXPECT_TRUE(walked[2].IsNamed(W("Имя")));
    // An empty node has no name, not even the empty one.
    EXPECT_FALSE(XmlNode().IsNamed(""));
}

TEST(XmlDocumentTest, ChildrenAndAttributesInOrder) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadText(W("<Modes><Mode Id=\"1\" Name=\"а\">Один</Mode><!--c--><Mode Id=\"x\"/>"
                               "<Other/><p:Mode xmlns:p=\"urn:p\" p:Id=\"3\"/></Modes>")))
        << doc.Error();
    const XmlNode modes = doc.Root();
    // Five children are the four elements and the comment. The search for "Mode" leaves out the
    // prefixed one, which has to be asked for as "p:Mode".
    EXPECT_EQ(modes.Children().size(), 5u);
    EXPECT_EQ(modes.ChildElements().size(), 4u);
    ASSERT_EQ(modes.ChildElements("Mode").size(), 2u);
    EXPECT_EQ(modes.ChildElements("p:Mode").size(), 1u);
    EXPECT_EQ(modes.ChildElements("p:Mode")[0].Attribute("p:Id"), "3");
    EXPECT_EQ(modes.Children()[1].Name(), "#comment");
    EXPECT_EQ(modes.Children()[1].Value(), "c");

    const std::vector<XmlNode> attributes = modes.ChildElements("Mode")[0].Attributes();
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0].Name(), "Id");
    EXPECT_EQ(attributes[1].Name(), "Name");
    EXPECT_EQ(attributes[1].Value(), W("а"));
    EXPECT_EQ(attributes[1].FirstChildText(), W("а"));
}

TEST(XmlDocumentTest, DropsWhiteSpaceOnlyTextLikeTheProcessor) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadText("<a>\n  <b> \t\r\n </b>\n  <c>  x  </c>\n  <d xml:space=\"preserve\"> <e> </e></d>"
                             "<f><![CDATA[ ]]></f><g>&#32;</g></a>"))
        << doc.Error();
    const XmlNode a = doc.Root();
    // Equal counts mean that the line breaks and indents between the elements left no text nodes.
    EXPECT_EQ(a.Children().size(), a.ChildElements().size());
    EXPECT_TRUE(doc.SelectSingle("//b").Children().empty());
    EXPECT_EQ(doc.SelectSingle("//b").FirstChildText(), "");
    EXPECT_EQ(doc.SelectSingle("//c").FirstChildText(), "  x  ");
    // xml:space="preserve" keeps them, down the tree.
    EXPECT_EQ(doc.SelectSingle("//d").FirstChildText(), " ");
    EXPECT_EQ(doc.SelectSingle("//e").FirstChildText(), " ");
    // A CDATA section is not a text node.
    EXPECT_EQ(doc.SelectSingle("//f").FirstChildText(), " ");
    // A character reference is text once parsed.
    EXPECT_EQ(doc.SelectSingle("//g").FirstChildText(), "");
    // Joins what was kept in order: "  x  " from c, one space each from d, e and f, and nothing
    // from g, so five spaces follow the x.
    EXPECT_EQ(a.Text(), "  x     ");
}

TEST(XmlDocumentTest, NeverReadsExternalEntitiesOrDtds) {
    test::TempFolder folder;
    // The files really exist, so an entity that was resolved would bring their content into the
    // text.
    const std::string secret = folder.Write("secret.txt", "SECRET").string();
    const std::string dtd = folder.Write("secret.dtd", "<!ENTITY e \"SECRET\">").string();
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret + "\">]><r>&e;<s a=\"x\">&e;</s></r>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + secret + "\">]><r>&e;</r>",
        "<!DOCTYPE r SYSTEM \"" + dtd + "\"><r>&e;</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]><r>&e;</r>",
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\"><r>text</r>",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        XmlDocument doc;
        testing::internal::CaptureStderr();
        // Either outcome will do: the load may fail, or succeed without the content of the files.
        if (doc.LoadText(text)) {
            EXPECT_EQ(doc.Root().Text().find("SECRET"), std::string::npos);
            EXPECT_EQ(doc.SelectSingle("//r").FirstChildText().find("SECRET"), std::string::npos);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// No format of the program uses entities, and reading the text of many or
// nested references expands them without bound (a few hundred kilobytes
// becoming gigabytes): a document that declares any is refused as it loads.
TEST(XmlDocumentTest, ADocumentThatDeclaresEntitiesIsRefused) {
    // One long entity referred to many times.
    std::string wide = "<!DOCTYPE r [<!ENTITY w \"" + std::string(10000, 'w') + "\">]><r a=\"&w;\">";
    // The text stays near 25 kilobytes, but expanding 5000 references to 10000 characters each
    // would give 50 million.
    for (int i = 0; i < 5000; ++i)
        wide += "&w;";
    wide += "</r>";
    // The declaration alone is enough for refusal: the second case never refers to its entity, and
    // the third declares a parameter entity.
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY e \"inner\">]><r>&e;</r>",
        "<!DOCTYPE r [<!ENTITY e \"inner\">]><r/>",
        "<!DOCTYPE r [<!ENTITY % p \"<!ELEMENT r ANY>\"> %p;]><r/>",
        wide,
    };
    test::TempFolder folder;
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        XmlDocument doc;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(doc.LoadText(text));
        EXPECT_EQ(doc.Error(), "the document declares entities");
        // The same object is used again after the failed LoadText, and the file must be refused as
        // well.
        EXPECT_FALSE(doc.LoadFile(folder.Write("entities.xml", text)));
        EXPECT_FALSE(doc.IsLoaded());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // A document type with declarations of other kinds still loads.
    XmlDocument typed;
    ASSERT_TRUE(typed.LoadText("<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r a CDATA #IMPLIED>]><r a=\"1\">t</r>"))
        << typed.Error();
    EXPECT_EQ(typed.Root().Text(), "t");
}

TEST(XmlDocumentTest, FailedLoadsGiveTheLineAndReasonQuietly) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected string is only a part of the message, so its other wording may change.
    const Case cases[] = {
        {"<a>\n<b></a>", "line 2"},
        {"", "empty"},
        {"<a><p:b/></a>", "prefix"},
        {"<a>&undeclared;</a>", "undeclared"},
        {"<a/><b/>", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument doc;
        // Loads something good first, to show that a failed load also drops the tree from before.
        ASSERT_TRUE(doc.LoadText("<ok/>"));
        // Only one capture can be active at a time, so nothing up to GetCapturedStderr may leave
        // the test early; hence EXPECT and not ASSERT in between.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(doc.LoadText(c.text));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(doc.IsLoaded());
        EXPECT_FALSE(doc.Root());
        EXPECT_NE(doc.Error().find(c.expected), std::string::npos) << doc.Error();
    }

    XmlDocument missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/kadrum/site.kds"));
    EXPECT_FALSE(missing.Error().empty());
    test::TempFolder folder;
    // A folder can be opened like a file on Linux, and only reading it fails, so this takes
    // another path than the missing file.
    EXPECT_FALSE(missing.LoadFile(folder.Path()));

    XmlDocument reloaded;
    ASSERT_FALSE(reloaded.LoadText("<a>"));
    ASSERT_TRUE(reloaded.LoadText("<a/>"));
    // A successful load clears the message of the failed one before it.
    EXPECT_EQ(reloaded.Error(), "");
}

TEST(XmlDocumentTest, LoadsOnManyThreadsAtOnce) {
    const std::string bytes = SiteBytes("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>");
    std::vector<std::thread> threads;
    std::vector<int> good(8, 0);
    for (std::size_t t = 0; t < good.size(); ++t) {
        // t is copied because the loop changes it while the threads run. The rest is taken by
        // reference and lives until the joins; each thread writes only its own element of good, so
        // no lock is needed.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                XmlDocument doc;
                XmlDocument broken;
                // Each round also makes one load fail, to show that errors land in their own
                // document while other threads are parsing. Rounds are counted here and checked
                // after the joins.
                if (doc.LoadText(bytes) && doc.Select("//Channel").size() == 3 && !broken.LoadText("<a>") &&
                    broken.Error().find("line 1") != std::string::npos)
                    ++good[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(good, std::vector<int>(8, 50));
}

} // namespace
} // namespace kd
