/*
 * Checks how lines of a staged module list are parsed and how CKdKernel installs the files they
 * name. The StagedSites fixture builds a folder with two site descriptions, each loaded into an
 * expert of the kernel. Stage writes a new file and collects its list line in memory; Install then
 * writes the list and starts the kernel, so staging has to come first. FakeVerifier stands in for
 * the signature check and records which files reached it.
 */
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/CKdKernel.h"
#include "core/CKdScriptExpert.h"
#include "core/FileHelpers.h"
#include "core/InstalledModuleList.h"
#include "core/StagedModuleLine.h"
#include "core/StagedModuleVerifier.h"
#include "platform/text/StringOps.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(StagedModuleLine, ParsesNameTimeAndChecksum)
{
    struct Case {
        const char* line;
        bool valid;
        const char* name = "";
        std::int32_t time = 0;
        std::uint32_t checksum = 0;
    };
    // The checksum may be written signed or unsigned: -1 and 4294967295 give the same 32 bits,
    // while 4294967296 no longer fits. The time is a signed 32-bit number, so 2147483648 is one
    // too many for it.
    const Case cases[] = {
        {"site.new\t1700000000\t12345", true, "site.new", 1700000000, 12345},
        {"site.new\t0\t0", true, "site.new", 0, 0},
        {"a b.new\t-5\t-1", true, "a b.new", -5, 0xFFFFFFFFu}, // "%ld" of a large sum
        {"a.new\t1\t4294967295", true, "a.new", 1, 0xFFFFFFFFu},
        {"a.new\t1\t12\t3", false},           // a third TAB is no number
        {"a.new\t1\t00", false},              // zero written otherwise than "0"
        {"a.new\t1\t-0", false},
        {"a.new\tx\t5", false},
        {"a.new\t12x\t5", false},             // strictly decimal
        {"a.new\t+1\t5", false},
        {"a.new\t1\t", false},                // ends at its second TAB
        {"a.new\t\t5", false},
        {"a.new\t1", false},
        {"\t1\t5", false},                    // no name
        {"a.new", false},
        {"a.new\t1\t4294967296", false},
        {"a.new\t2147483648\t5", false},
    };
    for (const Case& c : cases) {
        StagedModuleLine parsed;
        ASSERT_EQ(ParseStagedModuleLine(c.line, parsed), c.valid) << c.line;
        if (!c.valid)
            continue;
        EXPECT_EQ(parsed.name, c.name);
        EXPECT_EQ(parsed.time, c.time);
        EXPECT_EQ(parsed.checksum, c.checksum);
    }
}

// Signatures as the test declares them: every file verifies unless named.
class FakeVerifier : public StagedModuleVerifier {
public:
    bool Verify(const fs::path& file) const override
    {
        // The name is noted before the answer is given, so a test can tell a file the verifier
        // refused from one that never got this far. Verify is const, which is why the set is
        // mutable.
        checked.insert(file.filename().string());
        return refused.count(file.filename().string()) == 0;
    }
    std::set<std::string> refused;
    mutable std::set<std::string> checked;
};

// A small site description whose Id and title are the parts the tests vary; the Id ties a staged
// file to the expert that takes it over.
std::string Site(const std::string& id, const std::string& title)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Site Id=\"" + id +
           "\" Programs=\"1\" Announces=\"0\" Topicality=\"this week\"><Title>" + title +
           "</Title><Channels><Group><Channel Id=\"5\"/></Group></Channels></Site>\n";
}

class StagedSites : public ::testing::Test {
protected:
    void SetUp() override
    {
        sites_ = folder_.Path() / "Sites";
        fs::create_directories(sites_);
        Write("first.kds", Site("FRST", "First"));
        Write("second.kds", Site("SCND", "Second"));
        // The order here fixes the indexes used below: Expert(0) holds first.kds and Expert(1)
        // holds second.kds.
        for (const char* name : {"first.kds", "second.kds"}) {
            auto expert = std::make_shared<CKdScriptExpert>(name, "", 1, 1, 1, 0x92);
            ASSERT_TRUE(expert->LoadModule((sites_ / name).string()));
            kernel_.GetExperts().push_back(expert);
        }
        // Sets first.kds two days back, so it is clearly older than second.kds and anything staged
        // later.
        fs::last_write_time(sites_ / "first.kds", fs::file_time_type::clock::now() - std::chrono::hours(48));
    }

    void Write(const std::string& name, const std::string& text) const
    {
        kd::test::WriteFile(sites_ / name, text);
    }

    // Stages the text and lists it with its true byte sum plus the error.
    void Stage(const std::string& name, const std::string& text, std::uint32_t sumError = 0)
    {
        // The file has to be on disk before the next statement, because SumFileBytes reads it from
        // there.
        Write(name, text);
        // The sum is cast to a signed 32-bit number before printing, so one of 0xFFFFFFFF is
        // listed as -1, a form the parser accepts. A sumError of 1 makes the listed sum differ
        // from the real one.
        list_ += kd::Format("%s\t%ld\t%ld\n", name.c_str(), 1700000000L,
                            static_cast<long>(static_cast<std::int32_t>(SumFileBytes(sites_ / name) + sumError)));
    }

    // Gives the kernel's answer: true in the test where one of three files gets in, false where
    // none does.
    bool Install()
    {
        Write(StagedModuleLine::kListName, list_);
        return kernel_.InstallStagedModules(sites_, CKdKernel::ModuleFolder::SiteDescriptions, verifier_);
    }

    const CKdExpert& Expert(std::size_t i) const { return *kernel_.GetExperts()[i]; }

    // Declared first and therefore destroyed last, after the kernel and the experts loaded from
    // this folder.
    kd::test::TempFolder folder_;
    fs::path sites_;
    CKdKernel kernel_;
    FakeVerifier verifier_;
    std::string list_;
};

TEST_F(StagedSites, GoodFileIsInstalledBadOneDeletedAndAFailedOneRestored)
{
    Stage("first.new", Site("FRST", "First, new"));
    Stage("extra.new", Site("EXTR", "Extra"), 1); // wrong checksum
    Stage("second.new", "<Site Id=\"TOOLONG\"/>");  // good checksum, refused content

    // One installed file is enough for true, although the other two fail.
    EXPECT_TRUE(Install());

    EXPECT_EQ(Expert(0).GetTitle(), "First, new");
    EXPECT_EQ(Expert(0).GetModuleName(), "first.kds");
    EXPECT_GT(Expert(0).GetOwnModuleTime(), 0); // the replaced file's time
    EXPECT_FALSE(fs::exists(sites_ / "first.new"));
    EXPECT_FALSE(fs::exists(sites_ / "first.old"));

    EXPECT_FALSE(fs::exists(sites_ / "extra.new"));
    EXPECT_EQ(verifier_.checked.count("extra.new"), 0u); // the sum decides first

    // The previous description is back and bound again.
    EXPECT_EQ(Expert(1).GetTitle(), "Second");
    // The letters of "SCND" as bytes, the first one highest: 0x53, 0x43, 0x4E, 0x44.
    EXPECT_EQ(Expert(1).GetId(), 0x53434E44u);
    EXPECT_TRUE(fs::exists(sites_ / "second.kds"));
    EXPECT_FALSE(fs::exists(sites_ / "second.old"));
    EXPECT_FALSE(fs::exists(sites_ / "second.new"));

    // The list is used up by the run, whether or not its files were installed.
    EXPECT_FALSE(fs::exists(sites_ / StagedModuleLine::kListName));
    // Site descriptions are no code: no list of installed libraries here.
    EXPECT_FALSE(fs::exists(sites_ / InstalledModuleList::kListName));
}

TEST_F(StagedSites, UnsignedUnclaimedAndUnsafeFilesAreNotInstalled)
{
    Stage("first.new", Site("FRST", "Unsigned"));
    // The sum of first.new is right, so the verifier alone turns it down; the file is then deleted
    // and the old description stays in use.
    verifier_.refused.insert("first.new");
    Stage("nobody.new", Site("NBDY", "Nobody"));
    // A name that would leave the folder, even with a matching sum.
    const kd::test::TempFolder outside;
    const fs::path victim = outside.Write("second.new", Site("SCND", "Evil"));
    // Seen from Sites, two steps up lead to the parent of the fixture's folder. The sum is true
    // and the verifier would accept second.new, which leaves the path in the name as the reason
    // for refusal.
    list_ += kd::Format("../../%s/second.new\t1\t%ld\n", outside.Path().filename().string().c_str(),
                        static_cast<long>(static_cast<std::int32_t>(SumFileBytes(victim))));
    // Neither the text nor the empty line after it has a TAB, so neither parses as an entry.
    list_ += "garbage line\n\n";

    EXPECT_FALSE(Install());

    EXPECT_EQ(Expert(0).GetTitle(), "First");
    EXPECT_FALSE(fs::exists(sites_ / "first.new"));
    EXPECT_TRUE(fs::exists(sites_ / "nobody.new")); // no expert claims it: it stays
    EXPECT_EQ(Expert(1).GetTitle(), "Second");
    EXPECT_TRUE(fs::exists(victim));
    EXPECT_FALSE(fs::exists(sites_ / StagedModuleLine::kListName));
}

TEST_F(StagedSites, NothingHappensWithoutAList)
{
    // Written directly and not through Stage and Install, since Install would create the list
    // whose absence is tested.
    Write("first.new", Site("FRST", "First, new"));
    EXPECT_FALSE(kernel_.InstallStagedModules(sites_, CKdKernel::ModuleFolder::SiteDescriptions, verifier_));
    EXPECT_TRUE(fs::exists(sites_ / "first.new"));
    EXPECT_EQ(Expert(0).GetTitle(), "First");
}

} // namespace
