/*
 * Binds the test expert's library, looks up its exports and then checks which paths are refused
 * and what state a failed load leaves. Lookups depend on a load before them: on an unbound library
 * they give null instead of failing. A separate table settles which names count as plain file
 * names.
 */
#include "platform/module/ModuleLibrary.h"

#include <gtest/gtest.h>

#include <utility>

#include "TestExpertModule.h"
#include "platform/module/PlainFileName.h"
#include "tests/support/TempFolder.h"

TEST(ModuleLibraryTest, BindsALibraryAndFindsItsExports)
{
    kd::ModuleLibrary library;
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.FindExport("GetDllInfo"), nullptr);
    ASSERT_TRUE(library.Load(TEST_EXPERT_MODULE)) << library.Error();
    EXPECT_TRUE(library.Error().empty());
    EXPECT_EQ(library.Path(), TEST_EXPERT_MODULE);

    const auto getDllInfo = library.Find<GetDllInfoFunction>("GetDllInfo");
    ASSERT_NE(getDllInfo, nullptr);
    EXPECT_NE(library.FindExport("LoadPrograms"), nullptr);
    EXPECT_EQ(library.FindExport("NoSuchExport"), nullptr);
    EXPECT_EQ(library.FindExport("CopyText"), nullptr); // not exported
    EXPECT_EQ(library.FindExport(nullptr), nullptr);

    // The binding moves without a reload: the source ends up unbound and the export keeps its
    // address, so pointers found earlier stay valid.
    kd::ModuleLibrary moved = std::move(library);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(moved.IsLoaded());
    EXPECT_EQ(moved.FindExport("GetDllInfo"), reinterpret_cast<void*>(getDllInfo));
    EXPECT_TRUE(moved.Release());
    EXPECT_FALSE(moved.IsLoaded());
    // Releasing with nothing bound counts as success, so a second release does no harm.
    EXPECT_TRUE(moved.Release());
}

TEST(ModuleLibraryTest, RefusesRelativeMissingAndBrokenFiles)
{
    const kd::test::TempFolder folder;
    // A file that exists under a full path, so that it is refused for its content and not for its
    // path.
    const auto text = folder.Write("x.dll", "not a library");
    for (const std::filesystem::path& path :
         {std::filesystem::path("testexpert.dll"), std::filesystem::path("./x.dll"), std::filesystem::path(),
          folder.Path() / "missing.dll", text}) {
        kd::ModuleLibrary library;
        EXPECT_FALSE(library.Load(path)) << path;
        EXPECT_FALSE(library.IsLoaded()) << path;
        EXPECT_FALSE(library.Error().empty()) << path;
    }
    // A failed load releases what was bound before.
    kd::ModuleLibrary library;
    ASSERT_TRUE(library.Load(TEST_EXPERT_MODULE));
    EXPECT_FALSE(library.Load(text));
    EXPECT_FALSE(library.IsLoaded());
}

TEST(PlainFileNameTest, AcceptsOnlyNamesInsideTheFolder)
{
    // Single dots are accepted at the start or inside a name, but "x..dll" is refused although it
    // leads to no other folder.
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"Orvelo.dll", true}, {"site.v2.new", true}, {".hidden", true}, {"a b.kds", true},
        {"\xCA\xE8\xED\xEE.kds", true}, // Windows-1251 letters
        {"", false},           {".", false},        {"..", false},       {"../x.dll", false},
        {"a/b.dll", false},    {"a\\b.dll", false}, {"c:x.dll", false},  {"x..dll", false},
        {"/abs.dll", false},   {"x\n.dll", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kd::IsPlainFileName(c.name), c.plain) << c.name;
    // The length is given because a view made from the bare literal would stop at the zero byte
    // and test just "a".
    EXPECT_FALSE(kd::IsPlainFileName(std::string_view("a\0b", 3)));
}
