// Template descriptions: title, modes and the style sheet's path, the
// template folders, the clean-up of every output, and the templates and
// design sheet the program ships.

#include "printing/CKdTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/HtmlDocument.h"
#include "printing/CKdCoverTemplate.h"
#include "printing/CKdExportTemplate.h"
#include "printing/TemplateFolder.h"
#include "tests/printing/ExportFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace printing_test;
using kd::test::U;

// Small description files are written to a temporary folder, loaded through the template classes,
// and their titles, modes and paths compared with the source's literals. Later tests list whole
// folders, run the clean-up on plain strings, and load what the program ships from the source
// tree. Paths pass through this helper because the loaders take them in code page 1251, and texts
// read back pass through U before they are compared. Most checks are tables of cases, with the
// case or file named in the failure message.
std::string PathText(const std::filesystem::path& path) { return kd::Utf8ToCp1251(path.string()); }

// A template of any kind, read by the shared reader only.
class KindTemplate : public CKdTemplate {
public:
    // Lets a test name the element to read, so one class can load export, print and cover
    // descriptions alike. The base's one-argument LoadDescription returns false.
    bool Load(const std::string& path, const char* kind) { return CKdTemplate::LoadDescription(path, kind); }
};

// "title=id" per mode.
std::string Modes(const CKdTemplate& loaded)
{
    // Titles and ids are paired by index, so the two lists must have the same length and order. A
    // mode titled Три with id 3 gives "Три=3;", and no modes give an empty string.
    std::string modes;
    for (std::size_t i = 0; i < loaded.GetModeIds().size(); ++i)
        modes += U(loaded.GetModeTitles()[i]) + "=" + std::to_string(loaded.GetModeIds()[i]) + ";";
    return modes;
}

TEST(TemplateDescriptionTest, TitleModesAndStyleSheetPath)
{
    const kd::test::TempFolder folder;
    struct Case {
        const char* name;
        const char* description;
        const char* title;
        const char* modes;
    };
    // Modes whose id is 0, empty, absent or not a number are dropped. "12abc" counts as 12, a
    // leading space is skipped and -3 is kept. Title and modes are searched for separately: in the
    // last case the title comes from the first Export, which has no modes, and the modes from the
    // second, while the title under Other is passed over.
    const Case cases[] = {
        {"no modes", "<Export><Title>Без режимов</Title></Export>", "Без режимов", ""},
        {"no title", "<Export><Modes><M Id=\"3\">Три</M></Modes></Export>", "", "Три=3;"},
        {"odd ids",
         "<Export><Title>T</Title><Modes><M Id=\"0\">ноль</M><M Id=\"\">пусто</M><M>нет</M><M Id=\"abc\">буквы</M>"
         "<M Id=\"12abc\">двенадцать</M><M Id=\"-3\">минус</M><!-- x --><M Id=\" 7\">семь</M></Modes></Export>",
         "T", "двенадцать=12;минус=-3;семь=7;"},
        {"nested and twice",
         "<Root><Other><Title>чужой</Title></Other><A><Export><Title>первый</Title></Export></A>"
         "<Export><Title>второй</Title><Modes><M Id=\"2\">второго</M></Modes></Export></Root>",
         "первый", "второго=2;"},
    };
    for (const Case& test : cases) {
        // The same file is rewritten for each case and read by a fresh template, so no title or
        // mode carries over from the case before.
        const std::filesystem::path file = folder.Write("t.kdx", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                                                                     test.description);
        CKdExportTemplate loaded;
        ASSERT_TRUE(loaded.LoadDescription(PathText(file))) << test.name;
        EXPECT_EQ(U(loaded.GetTitle()), test.title) << test.name;
        EXPECT_EQ(Modes(loaded), test.modes) << test.name;
        EXPECT_EQ(loaded.GetXslPath(), PathText(folder.Path() / "t.xsl")) << test.name;
    }

    // The items of another kind are not this kind's.
    const std::filesystem::path cover = folder.Write("c.kdd", "<Export><Title>экспорт</Title><DiscType>CD</DiscType></Export>");
    CKdCoverTemplate wrongKind;
    // Loading succeeds because the file is well-formed XML; the missing Cover element shows only
    // as empty items.
    ASSERT_TRUE(wrongKind.LoadDescription(PathText(cover)));
    EXPECT_EQ(wrongKind.GetTitle(), "");
    EXPECT_EQ(wrongKind.GetDiscType(), "");

    // Without a dot the path of the style sheet is ".xsl"; a file that is no
    // XML does not load; the base loads nothing.
    const std::filesystem::path bare = folder.Write("bare", "<Export><Title>b</Title></Export>");
    CKdExportTemplate dotless;
    ASSERT_TRUE(dotless.LoadDescription(PathText(bare)));
    EXPECT_EQ(dotless.GetXslPath(), ".xsl");
    CKdExportTemplate broken;
    EXPECT_FALSE(broken.LoadDescription(PathText(folder.Write("broken.kdx", "<Export><Title>"))));
    EXPECT_FALSE(broken.LoadDescription(PathText(folder.Path() / "missing.kdx")));
    CKdTemplate base;
    // The cover template loaded this same file above, so the refusal comes from the base class and
    // not from the file.
    EXPECT_FALSE(base.LoadDescription(PathText(cover)));
}

TEST(TemplateDescriptionTest, FoldersListTheirKindInNameOrderWhateverTheCase)
{
    const kd::test::TempFolder folder;
    folder.Write("b.kdx", "<Export><Title>b</Title></Export>");
    folder.Write("A.KDX", "<Export><Title>a</Title></Export>");
    folder.Write("broken.kdx", "not xml");
    folder.Write("other.kdp", "<Print/>");
    std::filesystem::create_directories(folder.Path() / "dir.kdx");
    const auto templates = TemplateFolder::Load<CKdExportTemplate>(PathText(folder.Path()), TemplateFolder::kExportExtension);
    // Five entries match or nearly match, and two are left: the broken file, the other extension
    // and the directory named dir.kdx are passed over without an error. A.KDX counts although its
    // extension is in capitals.
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0]->GetTitle(), "a");
    EXPECT_EQ(templates[1]->GetTitle(), "b");
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(TemplateFolder::Files(PathText(folder.Path() / "none"), ".kdx").empty());
}

TEST(TemplateDescriptionTest, OutputCleanUp)
{
    const std::string meta = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\">\n";
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>";
    struct Case {
        std::string output;
        bool removeMeta;
        std::string cleaned;
    };
    // Carriage returns go, even doubled ones, so "b\r\r\nc" becomes "b\nc". The meta line goes
    // only when asked for. A bare declaration gains the encoding, but where one with the encoding
    // already leads, as in the last case, the bare one is dropped instead of being doubled.
    const Case cases[] = {
        {"a\r\nb\r\r\nc", false, "a\nb\nc"},
        {"<html>" + meta + "x</html>", true, "<html>x</html>"},
        {"<html>" + meta + "x</html>", false, "<html>" + meta + "x</html>"},
        {"<?xml version=\"1.0\"?>\n<a/>", false, declaration + "\n<a/>"},
        {declaration + "\n<?xml version=\"1.0\"?><a/>", false, declaration + "\n<a/>"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CKdTemplate::CleanOutput(test.output, test.removeMeta), test.cleaned) << test.output;
}

TEST(TemplateDescriptionTest, TheShippedTemplatesLoadAndCompile)
{
    struct Shipped {
        const char* folder;
        std::string_view extension;
        const char* element;
        std::size_t count;
    };
    for (const Shipped& kind : {Shipped {"Export", TemplateFolder::kExportExtension, "Export", 4},
                                Shipped {"Print", TemplateFolder::kPrintExtension, "Print", 1},
                                Shipped {"Covers", TemplateFolder::kCoverExtension, "Cover", 1}}) {
        const std::vector<std::string> files = TemplateFolder::Files(ShippedTemplate(kind.folder), kind.extension);
        // The counts are exact, so adding or removing a shipped template means changing this
        // table. They also catch an empty folder, for which the loop below would check nothing.
        EXPECT_EQ(files.size(), kind.count) << kind.folder;
        for (const std::string& file : files) {
            KindTemplate loaded;
            ASSERT_TRUE(loaded.Load(file, kind.element)) << U(file);
            EXPECT_FALSE(loaded.GetTitle().empty()) << U(file);
            EXPECT_GE(loaded.GetModeIds().size(), 2u) << U(file);
            // Reading the description does not touch the style sheet, so it is loaded in a step of
            // its own.
            EXPECT_TRUE(loaded.LoadXsl()) << U(file);
        }
    }
    kd::XslStyleSheet design;
    EXPECT_TRUE(design.LoadFile(std::string(KADRUM_SOURCE_DIR) + "/data/Design/Default/dlg_pairs.xsl"))
        << design.Error();
}

TEST(TemplateDescriptionTest, ThePairsSheetShowsEveryPairOfEveryPairs)
{
    const std::string xsl = kd::test::ReadText(std::string(KADRUM_SOURCE_DIR) + "/data/Design/Default/dlg_pairs.xsl");
    // The doubled backslash puts a backslash and the letter n into the value, not a line feed; the
    // sheet has to turn that pair into a line break tag. The ampersand stays escaped in the HTML,
    // and a pair's title gains a colon.
    const std::optional<std::string> html = TransformXmlToString(
        W("<Data>\n  <Pairs Title=\"Параметры экспорта\">\n    <Pair>\n      <Title>Шаблон</Title>\n"
          "      <Value>HTM &amp; текст</Value>\n    </Pair>\n  </Pairs>\n  <Pairs Title=\"Параметры фильтра\">\n"
          "    <Pair>\n      <Title>Включать</Title>\n      <Value>одно\\nдругое</Value>\n    </Pair>\n  </Pairs>\n"
          "</Data>"),
        xsl);
    ASSERT_TRUE(html);
    for (const char* part : {"Параметры экспорта", "Шаблон:", "HTM &amp; текст", "Параметры фильтра", "одно<br>другое"})
        EXPECT_NE(U(*html).find(part), std::string::npos) << part << "\n" << U(*html);
}

} // namespace
