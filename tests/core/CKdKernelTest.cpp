/*
 * Pins down the kernel, which holds zones, categories, channels, advisers and experts, both as
 * archive bytes and as live data. The hand-written bytes are the shared fixture: loaded through
 * the registry they give a fresh kernel, which lookup and update tests then alter. Experts sit
 * behind shared pointers, so a current and a downloaded kernel can hold the same ones, while
 * channels and the like have a single owner. In an update, AppendExperts fills the download,
 * UpdateOf notes pending changes, IsEqual looks for news and ReplaceWith takes it over. Withdrawn
 * experts are removed separately, together with their module files.
 */
#include "core/CKdKernel.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBinaryExpert.h"
#include "core/CKdPackedArchive.h"
#include "core/CKdScriptExpert.h"
#include "core/ExpertChannelDirectory.h"
#include "core/PackedArchiveKeys.h"
#include "core/ShowMessageBox.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"
#include "platform/archive/DiskFile.h"
#include "tests/core/RecordArchive.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::Bytes;
using kd::test::KernelRegistry;
using kd::test::LoadObject;
using kd::test::StoreObjects;
using kd::test::W;

// A kernel written by hand from the archive rules: one zone, one category,
// two channels, one adviser, a binary and a script expert. Strings carry a
// one-byte length; counts are two bytes; every object is preceded by its
// class (FFFF, schema, name length, name) on first use and by the tag
// 8000|class index afterwards; classes and objects share one index from 1.
const Bytes kGoldenKernel = {
    0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'K', 'd', 'K', 'e', 'r', 'n', 'e', 'l', // class 1, kernel 2
    0x02, 'o', 'v',                      // overview banner
    0x00,                                // catalogue banner
    0x02, 'a', 'n',                      // announce banner
    0x00,                                // advice banner
    0x01, 0x00, 0x00, 0x00,              // common database Enable
    0x05, 'c', '.', 'k', 'd', 'm',       // common database FileName
    0x01, 0x00, 0x00, 0x00,              // logo archive time
    0x02, 0x00, 0x00, 0x00,              // loader archive time
    0x03, 0x00, 0x00, 0x00,              // site archive time
    0x04, 0x00, 0x00, 0x00,              // ini archive time
    0x01, 0x00,                          // zones
    0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00, 'C', 'K', 'd', 'Z', 'o', 'n', 'e', // class 3, zone 4
    0x07, 0x00,                          // id 7
    0x04, 0xDD, 0xF4, 0xE8, 0xF0,        // "Эфир"
    0x01, 0x00,                          // categories
    0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00, 'C', 'K', 'd', 'C', 'a', 't', 'e', 'g', 'o', 'r', 'y', // class 5, 6
    0x01,                                // id 1
    0x04, 'F', 'i', 'l', 'm',            // title
    0x05, 'F', 'i', 'l', 'm', 's',       // full title
    0x03,                                // order
    0x03, 0x00, 0x01, 'a', 0x00, 0x01, 'b', // Include "a;;b"
    0x00, 0x00,                          // Exclude
    0x02, 0x00,                          // channels
    0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C', 'K', 'd', 'C', 'h', 'a', 'n', 'n', 'e', 'l', // class 7, 8
    0x65, 0x00,                          // id 101
    0x07, 0x00,                          // zone 7
    0x03, 'O', 'n', 'e',                 // title
    0x01,                                // category 1
    0x01, 0x00, 0x00, 0x00,              // Available
    0x01, 0x00, 0x66, 0x00,              // Children: 102
    0x07, 0x80,                          // class 7 again, channel 9
    0x66, 0x00,                          // id 102
    0x07, 0x00,                          // zone 7
    0x03, 'T', 'w', 'o',                 // title
    0x00,                                // no category
    0x00, 0x00, 0x00, 0x00,              // not available
    0x00, 0x00,                          // no children
    0x01, 0x00,                          // advisers
    0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C', 'K', 'd', 'A', 'd', 'v', 'i', 's', 'e', 'r', // class 10, 11
    0x05, 0x00, 0x00, 0x00,              // id 5
    0x01, 'n', 0x01, 'e', 0x01, 'u', 0x01, 't', 0x01, 'd', // name, e-mail, url, title, description
    0x02, 0x00,                          // experts
    0xFF, 0xFF, 0x01, 0x00, 0x0F, 0x00, 'C', 'K', 'd', 'B', 'i', 'n', 'a', 'r', 'y', 'E', 'x', 'p', 'e', 'r',
    't',                                 // class 12, expert 13
    0x05, 'm', '.', 'd', 'l', 'l',       // module
    0x01, 'c',                           // comment
    0x03, 0x00,                          // Rating
    0x01, 0x00, 0x00, 0x00,              // Reliable
    0x00, 0x00, 0x00, 0x00,              // Common
    0x49, 0x00,                          // connection policy
    0x04, 0x03, 0x02, 0x01,              // module time
    0xFF, 0xFF, 0x01, 0x00, 0x0F, 0x00, 'C', 'K', 'd', 'S', 'c', 'r', 'i', 'p', 't', 'E', 'x', 'p', 'e', 'r',
    't',                                 // class 14, expert 15
    0x05, 's', '.', 'k', 'd', 's',       // module
    0x00,                                // comment
    0x01, 0x00,                          // Rating
    0x01, 0x00, 0x00, 0x00,              // Reliable
    0x01, 0x00, 0x00, 0x00,              // Common
    0x92, 0x00,                          // connection policy
    0x00, 0x00, 0x00, 0x00,              // module time
};

// The golden kernel built through the constructors.
std::unique_ptr<CKdKernel> MakeGoldenKernel()
{
    // The calls below must add up to the same bytes as the hand-written array, so a change to one
    // needs the matching change in the other. The two banners not set here are stored as a single
    // zero length byte, and the common database Enable comes out as 1 without being set.
    auto kernel = std::make_unique<CKdKernel>();
    kernel->SetBanner(CKdKernel::Banner::Overview, "ov");
    kernel->SetBanner(CKdKernel::Banner::Announce, "an");
    kernel->SetCommonDbFileName("c.kdm");
    // Designated initialisers have to follow the declaration order of the struct, while the
    // archive holds logo, loader, site, ini. Four different values make a swapped pair visible:
    // logo 1 comes first in the bytes and ini 4 last.
    kernel->SetArchiveTimes({.ini = 4, .logo = 1, .site = 3, .loader = 2});
    kernel->GetZones().push_back(std::make_unique<CKdZone>(7, W("Эфир")));
    // The Include text is split at the semicolons and its empty middle word is kept: "a;;b" is
    // stored as a count of 3 followed by "a", an empty string and "b". The empty Exclude text
    // gives a count of 0, not one empty word.
    auto category = std::make_unique<CKdCategory>(1, "Film", "Films", "a;;b", "");
    category->SetOrder(3);
    kernel->GetCategories().push_back(std::move(category));
    // The last two arguments are the category id and Available. Channel 101 names category 1 and
    // has 102 as its child; channel 102 below has category 0, which means none.
    kernel->GetChannels().push_back(std::make_unique<CKdChannel>(101, 7, "One", std::vector<std::uint16_t>{102}, 1, 1));
    kernel->GetChannels().push_back(std::make_unique<CKdChannel>(102, 7, "Two", std::vector<std::uint16_t>{}, 0, 0));
    kernel->GetAdvisers().push_back(std::make_unique<CKdAdviser>(5, "n", "e", "u", "t", "d"));
    auto binary = std::make_shared<CKdBinaryExpert>("m.dll", "c", 3, 1, 0, 0x49);
    // The constructor takes no module time. Stored little-endian, this one becomes 04 03 02 01;
    // the script expert is left at 0.
    binary->SetModuleTime(0x01020304);
    kernel->GetExperts().push_back(binary);
    kernel->GetExperts().push_back(std::make_shared<CKdScriptExpert>("s.kds", "", 1, 1, 1, 0x92));
    return kernel;
}

TEST(KernelFile, GoldenKernelReadsAndWritesBackByteIdentical)
{
    const std::unique_ptr<CKdKernel> kernel = LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry());
    ASSERT_NE(kernel, nullptr);

    EXPECT_EQ(kernel->GetBanner(CKdKernel::Banner::Overview), "ov");
    EXPECT_EQ(kernel->GetBanner(CKdKernel::Banner::Catalogue), "");
    EXPECT_EQ(kernel->GetBanner(CKdKernel::Banner::Announce), "an");
    EXPECT_EQ(kernel->GetCommonDbEnable(), 1);
    EXPECT_EQ(kernel->GetCommonDbFileName(), "c.kdm");
    const CKdKernel::ArchiveTimes& times = kernel->GetArchiveTimes();
    EXPECT_EQ(times.logo, 1);
    EXPECT_EQ(times.loader, 2);
    EXPECT_EQ(times.site, 3);
    EXPECT_EQ(times.ini, 4);

    ASSERT_EQ(kernel->GetZones().size(), 1u);
    EXPECT_TRUE(kernel->GetZones()[0]->IsEqual(CKdZone(7, W("Эфир"))));
    ASSERT_EQ(kernel->GetCategories().size(), 1u);
    const CKdCategory& category = *kernel->GetCategories()[0];
    // The category built for this comparison was given no order, so the stored 3 needs the
    // separate check that follows.
    EXPECT_TRUE(category.IsEqual(CKdCategory(1, "Film", "Films", "a;;b", "")));
    EXPECT_EQ(category.GetOrder(), 3);
    ASSERT_EQ(kernel->GetChannels().size(), 2u);
    EXPECT_TRUE(kernel->GetChannels()[0]->IsEqual(CKdChannel(101, 7, "One", {102}, 1, 1)));
    // The index is a position in the category list, not an id: category 1 stands at position 0.
    // Channel 102 has category 0, finds no match and gets -1.
    EXPECT_EQ(kernel->GetChannels()[0]->GetCategoryIndex(), 0); // resolved after loading
    // IsEqual on channels leaves Available out, so the field is read directly.
    EXPECT_EQ(kernel->GetChannels()[1]->GetAvailable(), 0u);
    EXPECT_EQ(kernel->GetChannels()[1]->GetCategoryIndex(), -1);
    ASSERT_EQ(kernel->GetAdvisers().size(), 1u);
    EXPECT_TRUE(kernel->GetAdvisers()[0]->IsEqual(CKdAdviser(5, "n", "e", "u", "t", "d")));

    ASSERT_EQ(kernel->GetExperts().size(), 2u);
    // The class name in the bytes decides which expert class is created; the cast gives null if
    // the loader picked another one.
    const auto* binary = dynamic_cast<const CKdBinaryExpert*>(kernel->GetExperts()[0].get());
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->GetModuleName(), "m.dll");
    EXPECT_EQ(binary->GetComment(), "c");
    EXPECT_EQ(binary->GetRating(), 3);
    EXPECT_EQ(binary->GetCommon(), 0);
    EXPECT_EQ(binary->GetConnectionPolicy(), 0x49);
    EXPECT_EQ(binary->GetOwnModuleTime(), 0x01020304);
    const auto* script = dynamic_cast<const CKdScriptExpert*>(kernel->GetExperts()[1].get());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetModuleName(), "s.kds");

    // A field dropped or altered on loading would change these bytes even if no check above reads
    // it. The second comparison ties the constructors to the same layout.
    EXPECT_EQ(StoreObjects(kernel.get()), kGoldenKernel);
    EXPECT_EQ(StoreObjects(MakeGoldenKernel().get()), kGoldenKernel);
}

TEST(KernelFile, KadrumKrnIsThePackedScrambledArchive)
{
    const kd::test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / CKdKernel::kFileName;
    ASSERT_TRUE(MakeGoldenKernel()->WriteFile(file));

    const Bytes written = kd::DiskFile::ReadAll(file);
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written[3], 3); // compressed and scrambled
    // Undoing the packing by hand tells a wrong archive inside the file from a wrong wrapper
    // around it. ReadFile then covers the whole way back from disk.
    EXPECT_EQ(CKdPackedArchive::Unpack(written, std::string(kKernelArchiveKey)), kGoldenKernel);

    const std::unique_ptr<CKdKernel> read = CKdKernel::ReadFile(file);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(StoreObjects(read.get()), kGoldenKernel);
}

TEST(KernelFile, MissingEmptyOrDamagedFilesGiveNoKernel)
{
    const kd::test::TempFolder folder;
    // A missing file and one of zero bytes both come back as null, not as an exception, so a
    // caller has to test the pointer.
    EXPECT_EQ(CKdKernel::ReadFile(folder.Path() / "none.krn"), nullptr);
    EXPECT_EQ(CKdKernel::ReadFile(folder.Write("empty.krn", "")), nullptr);

    // Every truncation of the archive fails cleanly (the sanitizer build
    // checks that nothing leaks or is freed twice).
    for (std::size_t size = 0; size < kGoldenKernel.size(); ++size)
        EXPECT_THROW(LoadObject<CKdKernel>(Bytes(kGoldenKernel.begin(), kGoldenKernel.begin() + size),
                                           KernelRegistry()),
                     kd::ArchiveException)
            << size;

    // A file scrambled with another key.
    InstallMessageBoxHandler([](const std::string&, unsigned) { return kIdOk; });
    // The content is a valid kernel and only the key differs, so the null result comes from
    // unpacking, not from the records. The handler installed above answers OK to any message box
    // raised on the way, so the test does not wait for a user.
    const Bytes foreign = CKdPackedArchive::Pack(kGoldenKernel, "another key");
    const std::filesystem::path file = folder.Path() / "foreign.krn";
    kd::DiskFile::WriteAtomically(file, foreign);
    EXPECT_EQ(CKdKernel::ReadFile(file), nullptr);
    // An empty handler takes the lambda out again, so it does not stay in place for later tests.
    InstallMessageBoxHandler({});
}

TEST(KernelFile, RefusesChannelIdsBeyondTheLimitAndNullRecords)
{
    // Offsets into the golden bytes.
    const std::size_t firstChannelId = 130;
    // Guards the hand-counted offset: 0x65 is the low byte of channel id 101. If a field is added
    // before the channels, this fails at once instead of letting the lines below patch some other
    // byte.
    ASSERT_EQ(kGoldenKernel[firstChannelId], 0x65);
    Bytes tooLarge = kGoldenKernel;
    // Ids are little-endian, so 0F 27 is 0x270F. Later only the low byte changes and 0x27 stays,
    // giving 0x270E: the two values lie on either side of the limit.
    tooLarge[firstChannelId] = 0x0F; // 9999
    tooLarge[firstChannelId + 1] = 0x27;
    EXPECT_THROW(LoadObject<CKdKernel>(tooLarge, KernelRegistry()), kd::ArchiveException);
    tooLarge[firstChannelId] = 0x0E; // 9998
    EXPECT_EQ(LoadObject<CKdKernel>(tooLarge, KernelRegistry())->GetChannels()[0]->GetId(), 9998);

    // An empty kernel whose zone list holds one null object.
    Bytes nullZone(kGoldenKernel.begin(), kGoldenKernel.begin() + 51);
    // The 51 bytes kept are 15 for the class header and name, 8 for the banners, 10 for the common
    // database, 16 for the archive times and 2 for the zone count, which is therefore at offsets
    // 49 and 50. These two checks catch a layout that has moved.
    ASSERT_EQ(nullZone.back(), 0x00);
    ASSERT_EQ(nullZone[nullZone.size() - 2], 0x01); // the zone count
    nullZone.insert(nullZone.end(), {0x00, 0x00});  // the null tag
    nullZone.insert(nullZone.end(), 8, 0x00);       // four empty arrays
    EXPECT_THROW(LoadObject<CKdKernel>(nullZone, KernelRegistry()), kd::ArchiveException);
    // With a zone count of 0, the two zero bytes after it are read as the category count. Only
    // three more counts are needed then, so two bytes are cut from the end to leave exactly four.
    nullZone[49] = 0x00; // no zones, and the null tag is the empty categories
    nullZone.resize(nullZone.size() - 2);
    EXPECT_EQ(LoadObject<CKdKernel>(nullZone, KernelRegistry())->GetZones().size(), 0u);
}


// An expert whose identity and capabilities the test sets.
class StubExpert : public CKdExpert {
public:
    // Rating and common default to 1, which makes a stub neither withdrawn nor private to its
    // channels. Reliable 1 and policy 0x92 are fixed, and the connection type test depends on that
    // policy. The channels go straight into the base class member.
    StubExpert(std::string module, std::string idText, std::uint16_t types, std::vector<std::uint16_t> channels,
               std::int32_t common = 1, std::uint16_t rating = 1)
        : CKdExpert(std::move(module), "", rating, 1, common, 0x92), idText_(std::move(idText)), types_(types)
    {
        channels_ = std::move(channels);
    }
    std::uint32_t GetId() const override
    {
        // Packs the characters with the first one highest: "ABCD" gives 0x41424344. Four fill the
        // 32 bits, and a fifth would push the first out. The cast to unsigned char stops bytes
        // from 0x80 up from being sign-extended over the characters already packed.
        std::uint32_t id = 0;
        for (const char c : idText_)
            id = id << 8 | static_cast<unsigned char>(c);
        return id;
    }
    std::uint16_t GetDataTypes() const override { return types_; }
    // The prefix keeps the title different from the id text, so a lookup by one cannot succeed by
    // accident through the other.
    std::string GetTitle() const override { return "Title " + idText_; }

private:
    std::string idText_;
    std::uint16_t types_;
};

std::shared_ptr<StubExpert> AddStub(CKdKernel& kernel, std::string module, std::string id, std::uint16_t types,
                                    std::vector<std::uint16_t> channels, std::int32_t common = 1,
                                    std::uint16_t rating = 1)
{
    auto expert = std::make_shared<StubExpert>(std::move(module), std::move(id), types, std::move(channels), common,
                                               rating);
    // The kernel and the caller share the expert, so a test can set its state or read the kernel's
    // marks through the pointer returned.
    kernel.GetExperts().push_back(expert);
    return expert;
}

TEST(Kernel, LookupsByIndexAndById)
{
    const std::unique_ptr<CKdKernel> kernel = LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry());
    kernel->GetCategories().push_back(std::make_unique<CKdCategory>(9, "Other", "Other", "", ""));

    // The second argument chooses what the number means: false is a position in the list, true an
    // id. Position 1 therefore finds channel 102.
    EXPECT_EQ(kernel->FindChannel(1, false)->GetId(), 102);
    EXPECT_EQ(kernel->FindChannel(102, true)->GetTitle(), "Two");
    EXPECT_EQ(kernel->FindChannel(2, false), nullptr); // past the end
    EXPECT_EQ(kernel->FindChannel(-1, false), nullptr);
    EXPECT_EQ(kernel->FindChannel(103, true), nullptr);
    EXPECT_EQ(kernel->FindZone(7, true)->GetId(), 7);
    // Here 9 is an id and 1 a position, and both lead to the category added above.
    EXPECT_EQ(kernel->FindCategory(9, true), kernel->FindCategory(1, false));
    EXPECT_EQ(kernel->FindAdviser(5, true)->GetName(), "n");
    EXPECT_EQ(kernel->FindAdviser(0, true), nullptr);
    // Gives the position of the category with id 1, or -1 if the kernel has none.
    EXPECT_EQ(kernel->GetCategoryOneIndex(), 0);
    EXPECT_EQ(CKdKernel().GetCategoryOneIndex(), -1);

    KernelLookup::Category category;
    ASSERT_TRUE(kernel->FindCategoryAt(0, category));
    EXPECT_EQ(category.id, 1);
    EXPECT_FALSE(category.catchAll);
    ASSERT_TRUE(kernel->FindCategoryAt(1, category));
    // The category added above has neither Include nor Exclude words and is reported as catch-all;
    // category 1 has Include words and is not.
    EXPECT_TRUE(category.catchAll);
    EXPECT_FALSE(kernel->FindCategoryAt(2, category));

    std::string xml;
    EXPECT_TRUE(kernel->FindAdviserDescriptionXml(5, xml));
    EXPECT_EQ(xml, kernel->GetAdvisers()[0]->GetDescriptionXml());
    EXPECT_FALSE(kernel->FindAdviserDescriptionXml(6, xml));
    std::string title;
    EXPECT_TRUE(kernel->FindChannelTitle(101, title));
    EXPECT_EQ(title, "One");
    EXPECT_FALSE(kernel->KnowsChannel(103));
}

TEST(Kernel, FindsExpertsByIdTitleOrIdText)
{
    CKdKernel kernel;
    const auto first = AddStub(kernel, "a.dll", "ABCD", 1, {});
    const auto second = AddStub(kernel, "b.dll", "WXYZ", 1, {});
    AddStub(kernel, "c.dll", "WXYZ", 1, {});

    // Two experts carry this id, and the one earlier in the list is returned.
    EXPECT_EQ(kernel.FindExpert(0x5758595A, true), second); // "WXYZ"
    EXPECT_EQ(kernel.FindExpert(0, false), first);
    EXPECT_EQ(kernel.FindExpert(3, false), nullptr);
    // With false the text is compared with the id text, with true the title. That is why "ABCD"
    // alone finds nothing when a title is asked for.
    EXPECT_EQ(kernel.FindExpertByText("WXYZ", false), second);
    EXPECT_EQ(kernel.FindExpertByText("Title ABCD", true), first);
    EXPECT_EQ(kernel.FindExpertByText("ABCD", true), nullptr);
    // The id text has to match in full: neither a shortened nor a lengthened "ABCD" finds the
    // first expert.
    EXPECT_EQ(kernel.FindExpertByText("ABC", false), nullptr);
    EXPECT_EQ(kernel.FindExpertByText("ABCDE", false), nullptr);

    std::uint32_t id = 0;
    EXPECT_TRUE(kernel.FindExpertByText("Title WXYZ", true, id));
    EXPECT_EQ(id, 0x5758595Au);
    std::string xml;
    EXPECT_TRUE(kernel.FindExpertDescriptionXml(0x41424344, xml));
    EXPECT_EQ(xml, first->GetDescriptionXml(kernel, false));
    EXPECT_FALSE(kernel.FindExpertDescriptionXml(1, xml));
}

TEST(Kernel, ShowsOnlyAvailableChannelsOfKnownZones)
{
    const std::unique_ptr<CKdKernel> kernel = LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry());
    // This channel is available but its zone 8 is not in the list, so the zone condition is tested
    // apart from the Available one.
    kernel->GetChannels().push_back(std::make_unique<CKdChannel>(103, 8, "Lost", std::vector<std::uint16_t>{}, 0, 1));

    ExpertChannelDirectory::ShownChannel shown;
    ASSERT_TRUE(kernel->FindShownChannel(101, shown));
    EXPECT_EQ(shown.zoneId, 7);
    EXPECT_EQ(shown.zoneTitle, W("Эфир"));
    EXPECT_EQ(shown.channelTitle, "One");
    EXPECT_FALSE(kernel->FindShownChannel(102, shown)); // not available
    EXPECT_FALSE(kernel->FindShownChannel(103, shown)); // no zone 8
    EXPECT_FALSE(kernel->FindShownChannel(104, shown));

    const auto shownAs = [](const std::string& zone, const std::string& channel) {
        // The zone id is 0 in each of these, so only the titles can decide. The zone title comes
        // first: "Z" with "b" sorts before "А" with "a", and the channel titles count only when
        // the zones are equal.
        return ExpertChannelDirectory::ShownChannel{0, zone, channel};
    };
    // Byte order of the code page: Cyrillic after Latin, "Б" before "а".
    EXPECT_LT(kernel->CompareChannelsByZone(shownAs("Z", "b"), shownAs(W("А"), "a")), 0);
    // In Windows-1251 these letters are 0xC1 and 0xE0. The comparison is thus neither alphabetic
    // nor blind to case.
    EXPECT_LT(kernel->CompareChannelsByZone(shownAs(W("Б"), "z"), shownAs(W("а"), "a")), 0);
    EXPECT_GT(kernel->CompareChannelsByZone(shownAs("A", "b"), shownAs("A", "a")), 0);
    EXPECT_EQ(kernel->CompareChannelsByZone(shownAs("A", "a"), shownAs("A", "a")), 0);
}

TEST(Kernel, RunStateGoesToTheFirstExpertOfThatModuleName)
{
    CKdKernel kernel;
    const auto a = AddStub(kernel, "a.dll", "AAAA", 1, {});
    const auto b = AddStub(kernel, "b.kds", "BBBB", 1, {});
    // The three numbers differ so that the bytes show which were written: 1000 and 3000 appear
    // below, while the 2000 of SetNotBefore does not.
    a->SetLastDataTime(1000);
    a->SetNotBefore(2000);
    a->SetStoredNotBefore(3000);
    b->SetLastDataTime(4000);
    b->SetStoredNotBefore(5000);
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(1, "a", "a", "", ""));
    // An id above 127 shows that the single byte written for a category is read and written
    // without a sign.
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(200, "b", "b", "", ""));
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(3, "c", "c", "", ""));
    kernel.GetCategories()[1]->SetSelected(true);
    kernel.GetCategories()[2]->SetSelected(true);

    kd::Archive storing = kd::Archive::ForStoring();
    kernel.SerializeRunState(storing);
    // Each expert record is a module name, the last data time and the stored not-before, both four
    // bytes little-endian: 1000 is E8 03, 3000 is B8 0B, 4000 is A0 0F and 5000 is 88 13. Counts
    // take four bytes here, not two as in the kernel archive, and category 1 is missing because it
    // was not selected.
    const Bytes expected = {
        0x02, 0x00, 0x00, 0x00,                                    // experts
        0x05, 'a', '.', 'd', 'l', 'l', 0xE8, 0x03, 0, 0, 0xB8, 0x0B, 0, 0, // the stored not-before
        0x05, 'b', '.', 'k', 'd', 's', 0xA0, 0x0F, 0, 0, 0x88, 0x13, 0, 0,
        0x02, 0x00, 0x00, 0x00, 200, 3,                            // selected categories
    };
    EXPECT_EQ(storing.Bytes(), expected);

    // Another kernel: a module it lacks, a name differing in case, and two
    // experts of one name.
    CKdKernel other;
    const auto upper = AddStub(other, "A.DLL", "AAAA", 1, {});
    const auto firstB = AddStub(other, "b.kds", "BBBB", 1, {});
    const auto secondB = AddStub(other, "b.kds", "CCCC", 1, {});
    // These old values are planted to show that loading clears them. "A.DLL" does not match the
    // stored "a.dll" because case counts, and the second "b.kds" goes without because the first
    // one takes the record.
    upper->SetLastDataTime(7);
    upper->SetNotBefore(7);
    secondB->SetLastDataTime(7);
    other.GetCategories().push_back(std::make_unique<CKdCategory>(3, "c", "c", "", ""));
    other.GetCategories().push_back(std::make_unique<CKdCategory>(4, "d", "d", "", ""));
    other.GetCategories()[1]->SetSelected(true);

    kd::Archive loading = kd::Archive::ForLoading(expected, KernelRegistry());
    other.SerializeRunState(loading);
    // The records for "a.dll" and category 200 have no counterpart in this kernel but are still
    // read, so whatever follows in the archive stays in step.
    EXPECT_EQ(loading.BytesLeft(), 0u);
    EXPECT_EQ(upper->GetLastDataTime(), 0);
    EXPECT_EQ(upper->GetNotBefore(), 0);
    EXPECT_EQ(firstB->GetLastDataTime(), 4000);
    // Only one not-before time is stored, and loading puts it into both fields.
    EXPECT_EQ(firstB->GetNotBefore(), 5000);
    EXPECT_EQ(firstB->GetStoredNotBefore(), 5000);
    EXPECT_EQ(secondB->GetLastDataTime(), 0);
    // Category 3 was at position 2 when stored and is at 0 here, so the id decides. Category 4 was
    // selected before but is not in the data, so it loses its selection.
    EXPECT_TRUE(other.GetCategories()[0]->IsSelected());
    EXPECT_FALSE(other.GetCategories()[1]->IsSelected());

    // Read as a signed four-byte number this is an expert count of -1, which must be refused
    // before any record is read.
    const Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF};
    kd::Archive damaged = kd::Archive::ForLoading(negative, KernelRegistry());
    EXPECT_THROW(other.SerializeRunState(damaged), kd::ArchiveException);
}

TEST(Kernel, MarksTheExpertsToRunForChannels)
{
    CKdKernel kernel;
    const auto reviews = AddStub(kernel, "r.dll", "RRRR", KD_DATA_REVIEWS, {1, 2});
    const auto common = AddStub(kernel, "c.dll", "CCCC", KD_DATA_PROGRAMS, {1, 2}, 1);
    const auto ownA = AddStub(kernel, "a.dll", "AAAA", KD_DATA_PROGRAMS, {1, 3}, 0);
    const auto ownB = AddStub(kernel, "b.dll", "BBBB", KD_DATA_ANNOUNCES, {3}, 0);
    const auto idle = AddStub(kernel, "i.dll", "IIII", KD_DATA_PROGRAMS, {4}, 0);

    // Channel 1 has a common expert: only common ones run for it. Channel 3
    // has none: every expert serving it runs.
    EXPECT_EQ(kernel.MarkExpertsToRun({1, 3}, false), 2);
    EXPECT_EQ(reviews->GetNeedsRun(), 1); // no programmes nor announcements
    EXPECT_EQ(common->GetNeedsRun(), 1);
    EXPECT_EQ(ownA->GetNeedsRun(), 1);    // through channel 3
    EXPECT_EQ(ownB->GetNeedsRun(), 1);
    EXPECT_EQ(idle->GetNeedsRun(), 0);

    EXPECT_EQ(kernel.MarkExpertsToRun({1}, false), 1);
    // Marks do not carry over from the previous call. With channel 3 gone, only channel 1 speaks
    // for this expert, and there the common expert takes precedence.
    EXPECT_EQ(ownA->GetNeedsRun(), 0);
    EXPECT_EQ(ownB->GetNeedsRun(), 0);

    // With true the channel list does not matter: all five experts are marked, the one for channel
    // 4 included, and 5 is returned.
    EXPECT_EQ(kernel.MarkExpertsToRun({}, true), 5);
    EXPECT_EQ(idle->GetNeedsRun(), 1);
}

TEST(Kernel, NewExpertsAndTheConnectionType)
{
    CKdKernel kernel;
    const auto reviews = AddStub(kernel, "r.dll", "RRRR", KD_DATA_REVIEWS, {});
    // The last argument is a rating of 0, which marks an expert as withdrawn. Neither this one nor
    // the expert that supplies only reviews counts as new; the third stub, with announcements and
    // a rating of 1, does.
    const auto withdrawn = AddStub(kernel, "w.dll", "WWWW", KD_DATA_PROGRAMS, {}, 1, 0);
    EXPECT_FALSE(kernel.HasNewExperts());
    const auto programmes = AddStub(kernel, "p.dll", "PPPP", KD_DATA_ANNOUNCES, {});
    EXPECT_TRUE(kernel.HasNewExperts());

    // All three experts are counted, the withdrawn one too. The call also marks the settings as
    // seen, which is why HasNewExperts turns false afterwards.
    EXPECT_EQ(kernel.ApplyConnectionType(1), 3);
    EXPECT_EQ(programmes->GetAutoLoad(), 0); // policy 0x92
    EXPECT_EQ(programmes->GetSettingsSeen(), 1);
    EXPECT_FALSE(kernel.HasNewExperts());
    // Auto-load depends on the policy and the connection type together: with the same policy 0x92,
    // type 1 gave 0 and type 2 gives 7. A later call overwrites the earlier result.
    kernel.ApplyConnectionType(2);
    EXPECT_EQ(reviews->GetAutoLoad(), 7);
}

// A downloaded kernel as the update job builds it: the current experts
// first (the same objects), then what the ini file brought.
std::unique_ptr<CKdKernel> Download(const CKdKernel& current)
{
    auto downloaded = std::make_unique<CKdKernel>();
    // AppendExperts copies the archive times as well, so a test that needs other times must set
    // them after this call.
    downloaded->AppendExperts(current);
    return downloaded;
}

TEST(KernelUpdate, IsEqualWhenTheDownloadBringsNothingNew)
{
    const std::unique_ptr<CKdKernel> current = LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry());

    // Empty arrays and banners of the download compare as unchanged.
    EXPECT_TRUE(current->IsEqual(CKdKernel()));
    // This kernel has equal values but expert objects of its own, while the next one shares them.
    // Experts therefore need not be the same objects to compare as equal.
    EXPECT_TRUE(current->IsEqual(*LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry())));
    EXPECT_TRUE(current->IsEqual(*Download(*current)));

    struct Case {
        const char* what;
        void (*change)(CKdKernel&);
    };
    // Each case makes one change that must count as news. Going from "a;;b" to "a;b" drops only an
    // empty word and is enough. The last two withdraw "m.dll", once on the expert itself and once
    // through a pending update.
    const Case differing[] = {
        {"another zone title", [](CKdKernel& k) { k.GetZones()[0] = std::make_unique<CKdZone>(7, "x"); }},
        {"one channel more",
         [](CKdKernel& k) { k.GetChannels().push_back(std::make_unique<CKdChannel>(5, 7, "x", std::vector<std::uint16_t>{}, 0, 1)); }},
        {"another category word",
         [](CKdKernel& k) { k.GetCategories()[0] = std::make_unique<CKdCategory>(1, "Film", "Films", "a;b", ""); }},
        {"another adviser url",
         [](CKdKernel& k) { k.GetAdvisers()[0] = std::make_unique<CKdAdviser>(5, "n", "e", "v", "t", "d"); }},
        {"another banner", [](CKdKernel& k) { k.SetBanner(CKdKernel::Banner::Catalogue, "new"); }},
        {"an expert of another module at that place",
         [](CKdKernel& k) { k.GetExperts()[1] = std::make_shared<CKdScriptExpert>("t.kds", "", 1, 1, 1, 0x92); }},
        {"a withdrawn expert that is installed", [](CKdKernel& k) { k.GetExperts()[0]->SetRating(0); }},
        {"a pending withdrawal", [](CKdKernel& k) { k.UpdateOf(k.GetExperts()[0]).rating = 0; }},
    };
    for (const Case& c : differing) {
        // A fresh load for each case keeps one change from leaking into the next. Its experts are
        // separate objects too, so setting a rating of 0 there leaves the current kernel's expert
        // alone.
        const std::unique_ptr<CKdKernel> downloaded = LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry());
        c.change(*downloaded);
        EXPECT_FALSE(current->IsEqual(*downloaded)) << c.what;
    }

    // A download that differs only in one of these brings nothing new. A rating of 0 counts only
    // for a module the current kernel has: "gone.kds" is not there, whereas withdrawing "m.dll"
    // above made the kernels differ.
    const Case equal[] = {
        {"a channel differing in Available",
         [](CKdKernel& k) { k.GetChannels()[0] = std::make_unique<CKdChannel>(101, 7, "One", std::vector<std::uint16_t>{102}, 1, 0); }},
        {"an empty banner", [](CKdKernel& k) { k.SetBanner(CKdKernel::Banner::Overview, ""); }},
        {"no experts at all", [](CKdKernel& k) { k.GetExperts().clear(); }},
        {"a withdrawn expert of a module nobody has",
         [](CKdKernel& k) {
             k.GetExperts()[1] = std::make_shared<CKdScriptExpert>("gone.kds", "", 0, 1, 1, 0x92);
         }},
        {"other archive times", [](CKdKernel& k) { k.SetArchiveTimes({.ini = 9}); }},
    };
    for (const Case& c : equal) {
        const std::unique_ptr<CKdKernel> downloaded = LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry());
        c.change(*downloaded);
        EXPECT_TRUE(current->IsEqual(*downloaded)) << c.what;
    }
}

TEST(KernelUpdate, ReplaceWithTakesTheDownloadOverAndKeepsTheSelection)
{
    const std::unique_ptr<CKdKernel> current = LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry());
    current->GetCategories()[0]->SetSelected(true);
    const std::shared_ptr<CKdExpert> kept = current->GetExperts()[0];
    // A weak pointer watches the script expert without keeping it alive, so the last check can
    // tell whether anything still holds it.
    const std::weak_ptr<CKdExpert> dropped = current->GetExperts()[1];

    // Without zones only the archive times come.
    std::unique_ptr<CKdKernel> timesOnly = Download(*current);
    timesOnly->SetArchiveTimes({.ini = 40, .logo = 10, .site = 30, .loader = 20});
    // The extra channel makes IsEqual return false, yet ReplaceWith does not take it because the
    // download has no zones: the current kernel keeps its two channels.
    timesOnly->GetChannels().push_back(std::make_unique<CKdChannel>(5, 7, "x", std::vector<std::uint16_t>{}, 0, 1));
    // UpdateOf records the change in the download. It reaches the shared expert when ReplaceWith
    // applies the pending updates and empties their list.
    timesOnly->UpdateOf(kept).comment = "new";
    EXPECT_FALSE(current->IsEqual(*timesOnly));
    EXPECT_TRUE(current->ReplaceWith(*timesOnly));
    EXPECT_EQ(kept->GetComment(), "new"); // pending expert updates apply even then
    EXPECT_TRUE(timesOnly->GetExpertUpdates().empty());
    EXPECT_EQ(current->GetArchiveTimes().ini, 40);
    EXPECT_EQ(current->GetArchiveTimes().loader, 20);
    EXPECT_EQ(current->GetChannels().size(), 2u);
    // The download has to go first. It still shares both experts, and its pointer to the script
    // expert would keep that one alive past the final check.
    timesOnly.reset();

    auto downloaded = std::make_unique<CKdKernel>();
    downloaded->GetExperts().push_back(kept);
    downloaded->GetZones().push_back(std::make_unique<CKdZone>(8, "New"));
    // The ids run against the positions, 2 at position 0 and 1 at position 1, so a selection or
    // channel index carried over by position would give a wrong result below.
    downloaded->GetCategories().push_back(std::make_unique<CKdCategory>(2, "b", "b", "", ""));
    downloaded->GetCategories().push_back(std::make_unique<CKdCategory>(1, "a", "a", "", ""));
    downloaded->GetChannels().push_back(std::make_unique<CKdChannel>(7, 8, "c", std::vector<std::uint16_t>{}, 1, 1));
    downloaded->SetBanner(CKdKernel::Banner::Advice, "adv");
    // Taken before the replacement because the download's lists are emptied by it. The same
    // address afterwards shows that the channel object itself moved over and was not copied.
    const CKdChannel* newChannel = downloaded->GetChannels()[0].get();

    EXPECT_TRUE(current->ReplaceWith(*downloaded));
    EXPECT_TRUE(downloaded->GetZones().empty());
    EXPECT_TRUE(downloaded->GetExperts().empty());
    ASSERT_EQ(current->GetChannels().size(), 1u);
    EXPECT_EQ(current->GetChannels()[0].get(), newChannel);
    EXPECT_EQ(current->GetChannels()[0]->GetCategoryIndex(), 1); // points into the new categories
    EXPECT_FALSE(current->GetCategories()[0]->IsSelected());
    EXPECT_TRUE(current->GetCategories()[1]->IsSelected()); // id 1 was selected
    // Once a download has zones, its lists replace the old ones even when empty, so the golden
    // adviser is gone.
    EXPECT_TRUE(current->GetAdvisers().empty());
    EXPECT_EQ(current->GetBanner(CKdKernel::Banner::Advice), "adv");
    EXPECT_EQ(current->GetBanner(CKdKernel::Banner::Overview), ""); // banners are copied, empty or not
    ASSERT_EQ(current->GetExperts().size(), 1u);
    EXPECT_EQ(current->GetExperts()[0], kept);
    EXPECT_TRUE(dropped.expired()); // released once, by the last holder
}

TEST(KernelUpdate, AppendExpertsSharesTheSameObjects)
{
    const std::unique_ptr<CKdKernel> current = LoadObject<CKdKernel>(kGoldenKernel, KernelRegistry());
    CKdKernel next;
    next.SetArchiveTimes({.ini = 1});
    // An expert already in the list stays in front, and the appended ones follow in their own
    // order.
    AddStub(next, "own.dll", "OOOO", 1, {});
    next.AppendExperts(*current);
    ASSERT_EQ(next.GetExperts().size(), 3u);
    EXPECT_EQ(next.GetExperts()[1], current->GetExperts()[0]);
    EXPECT_EQ(next.GetExperts()[2], current->GetExperts()[1]);
    // The archive times come along with the experts and overwrite those set before: ini goes from
    // 1 to 4.
    EXPECT_EQ(next.GetArchiveTimes().site, 3);
    EXPECT_EQ(next.GetArchiveTimes().ini, 4);

    // Either kernel may go first; the experts stay for the other.
    const std::weak_ptr<CKdExpert> shared = current->GetExperts()[0];
    // This drops the current kernel's pointers only. The other kernel holds its own, so the expert
    // outlives the list it came from.
    current->GetExperts().clear();
    EXPECT_FALSE(shared.expired());
}

TEST(KernelUpdate, WithdrawnExpertsLeaveWithTheirFiles)
{
    const kd::test::TempFolder folder;
    const std::filesystem::path libs = folder.Path() / "Libs";
    const std::filesystem::path sites = folder.Path() / "Sites";
    std::filesystem::create_directories(libs);
    std::filesystem::create_directories(sites);
    kd::test::TempFolder outside;
    const std::filesystem::path victim = outside.Write("victim.kds", "keep");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before anything tries to delete it.
    std::ofstream(sites / "Gone.kds") << "x";
    std::ofstream(libs / "gone.dll") << "x";

    CKdKernel kernel;
    AddStub(kernel, "keep.dll", "KKKK", 1, {});
    // The rating of 0 is what selects an expert for removal. The class decides the folder: this
    // script's file is in Sites, the binary expert's below in Libs.
    kernel.GetExperts().push_back(std::make_shared<CKdScriptExpert>("gone.kds", "", 0, 1, 1, 0x92));
    kernel.GetExperts().push_back(std::make_shared<CKdBinaryExpert>("gone.dll", "", 0, 1, 1, 0x92));
    const std::string escape = "../" + outside.Path().filename().string() + "/victim.kds";
    kernel.GetExperts().push_back(std::make_shared<CKdScriptExpert>(escape, "", 0, 1, 1, 0x92));

    // The experts leave the kernel but live on in the returned list, in their old order, because
    // their module names are still needed to delete the files.
    const CKdKernel::ExpertList withdrawn = kernel.TakeWithdrawnExperts();
    ASSERT_EQ(withdrawn.size(), 3u);
    ASSERT_EQ(kernel.GetExperts().size(), 1u);
    EXPECT_EQ(kernel.GetExperts()[0]->GetModuleName(), "keep.dll");

    EXPECT_TRUE(CKdKernel::DeleteExpertModule(*withdrawn[0], libs, sites)); // found whatever its case
    EXPECT_FALSE(std::filesystem::exists(sites / "Gone.kds"));
    EXPECT_TRUE(CKdKernel::DeleteExpertModule(*withdrawn[1], libs, sites));
    EXPECT_FALSE(std::filesystem::exists(libs / "gone.dll"));
    EXPECT_FALSE(CKdKernel::DeleteExpertModule(*withdrawn[2], libs, sites));
    EXPECT_TRUE(std::filesystem::exists(victim));
}

} // namespace
