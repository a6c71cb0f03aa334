/*
 * Opens encyclopedia files and compares the decoded index, records and raw bytes with values known
 * from the source that produced them. The first tests read the shared tiny file, in which a film
 * is addressed by its record id and a person by the position that the index gives it. A fixture
 * class then takes a copy of the good bytes, damages it, writes it to a temporary folder and
 * expects CatalogueError. The last test opens no file: it checks that the builder refuses a bad
 * source already in its constructor.
 */
#include <gtest/gtest.h>

#include "encyclopedia/CatalogueError.h"
#include "encyclopedia/CatalogueFlags.h"
#include "platform/archive/FileException.h"
#include "tests/encyclopedia/TinyCatalogue.h"
#include "tests/support/TestText.h"
#include "tools/catalogue/CatalogueFileWriter.h"
#include "tools/catalogue/SyntheticCatalogue.h"
#include "tools/catalogue/StoreBuffer.h"

namespace {

using namespace enc_test;
using kd::test::W;

TEST(CatalogueFile, OpensTheTinyFixture)
{
    auto opened = Open(TinyCatalogue::Get().Path());
    CKdCatIndexes& indexes = *opened.indexes;
    CKdCatalogue& catalogue = *opened.catalogue;
    EXPECT_DOUBLE_EQ(indexes.Stamp(), 37622.5);
    EXPECT_EQ(indexes.FirstYear(), 1925u);
    EXPECT_EQ(indexes.LastYear(), 2007u);
    EXPECT_EQ(indexes.Genres().size(), 6u);
    EXPECT_EQ(indexes.Currencies().size(), 3u);
    EXPECT_EQ(indexes.Titles().size(), 17u);
    EXPECT_EQ(indexes.Persons().size(), 15u);
    EXPECT_EQ(catalogue.Persons().Count(), 15u);
    EXPECT_EQ(catalogue.Films().Count(), 11u);
    EXPECT_EQ(catalogue.Awards().Count(), 6u);
    // Only the index block is decoded on opening.
    EXPECT_EQ(catalogue.Store().DecodedBlocks(), 1u);

    // Person position p holds person record p.
    for (std::uint32_t p = 0; p < indexes.Persons().size(); ++p) {
        EXPECT_EQ(indexes.Persons()[p].RecordId(), p);
        EXPECT_EQ(catalogue.GetPerson(p)->GetRussianName(false), indexes.Persons()[p].Name());
    }
    // The tiny constants number persons in source order, so they go through PersonPosition before
    // they can index this table.
    const auto& tarkovsky = indexes.Persons()[TinyCatalogue::Get().PersonPosition(tiny::Tarkovsky)];
    EXPECT_EQ(tarkovsky.Roles(), PersonRole::kDirector | PersonRole::kWriter | PersonRole::kClassic);
    EXPECT_EQ(tarkovsky.Birth().Text(), "1932-04-04");

    const auto solaris = catalogue.GetMovie(tiny::Solaris);
    // A film stores positions in the title index, not texts. Entry 1 is its second title, here the
    // original one.
    EXPECT_EQ(indexes.Titles()[solaris->Titles()[1]].Title(), "Solaris");
    EXPECT_EQ(solaris->Year() + kYearBase, 1972);
    // Compared whole, so a flag too many fails just like a missing one.
    EXPECT_EQ(solaris->Flags(), MovieFlag::kColourKnown | MovieFlag::kColour | MovieFlag::kSoundKnown |
                                    MovieFlag::kSound | 0x80 | 0x200 | MovieFlag::kClassicDirector);
    const auto eyes = catalogue.GetMovie(tiny::Eyes);
    // The mask 0x1FE00 keeps bits 9 to 16, so this fails if any region bit besides the two
    // expected is set.
    EXPECT_EQ(eyes->Flags() & 0x1FE00, 0x200u | 0x10000u); // USSR and Western Europe
}

TEST(CatalogueFile, FestivalsAndGenresByPositionOrById)
{
    auto opened = Open(TinyCatalogue::Get().Path());
    CKdCatalogue& catalogue = *opened.catalogue;
    // The second argument says how the number is read: false takes a table position, true the
    // festival's own id. Berlin is at position 1 with id 3, and Cannes has id 7, so 7 as a
    // position and 1 as an id both give null.
    EXPECT_EQ(catalogue.GetFestival(1, false)->ShortTitle(), W("Берлин"));
    EXPECT_EQ(catalogue.GetFestival(3, true)->ShortTitle(), W("Берлин"));
    EXPECT_EQ(catalogue.GetFestival(7, true)->ShortTitle(), W("Канны"));
    EXPECT_EQ(catalogue.GetFestival(7, false), nullptr);
    EXPECT_EQ(catalogue.GetFestival(1, true), nullptr);
    // Genres follow the same rule: position 1 holds the genre with id 8, and no genre has id 1.
    EXPECT_EQ(catalogue.GetGenre(1, false)->Id(), 8);
    EXPECT_EQ(catalogue.GetGenre(8, true)->Name(), W("Драма"));
    EXPECT_EQ(catalogue.GetGenre(1, true), nullptr);

    const CKdCatFestival& cannes = *catalogue.GetFestival(7, true);
    EXPECT_EQ(cannes.Winners().size(), 3u);
    // Festival lists hold positions in the title index, not film record ids.
    EXPECT_EQ(cannes.Nominees().Values(), std::vector<std::uint32_t>{TinyCatalogue::Get().TitlePosition(tiny::Eyes)});
    const auto& grandPrix = opened.indexes->Nominations()[1];
    ASSERT_EQ(grandPrix.Events().size(), 2u);
    // An event key carries the year in its upper 16 bits and the event number in the lower ones.
    // For event 1 of 1972 that is 0x07B40001; the shift binds tighter than the OR, so no brackets
    // are needed.
    EXPECT_EQ(grandPrix.Events()[0].Key(), 1972u << 16 | 1);
    EXPECT_EQ(grandPrix.Events()[1].List().Values(), std::vector<std::uint32_t>{3});

    auto byYear = catalogue.FindDatasetEntry(CatalogueDataset::FilmsByYear, 1972);
    ASSERT_NE(byYear, nullptr);
    // Solaris has two titles, yet the year lists it once, under the position that TitlePosition
    // gives.
    EXPECT_EQ(byYear->List().Values(), std::vector<std::uint32_t>{TinyCatalogue::Get().TitlePosition(tiny::Solaris)});
    EXPECT_EQ(catalogue.Dataset(CatalogueDataset::FilmsByCompany).Count(), 3u);
}

// The first award record, byte for byte as the layout has it.
TEST(CatalogueFile, AwardRecordBytes)
{
    auto opened = Open(TinyCatalogue::Get().Path());
    CKdStore& store = opened.catalogue->Store();
    store.ReadBlock(opened.catalogue->Awards().BlockPositions().at(0));
    // The last 2000 bytes of a record block are a table of four-byte record offsets. Skipping 4
    // bytes passes the entry of record 0 and lands on that of record 1. The block has to be read
    // first, as BlockSize is asked of the store after that.
    store.SeekInBlock(store.BlockSize() - 2000 + 4);
    std::uint32_t secondOffset = 0;
    store.ReadDWord(secondOffset);
    // Record 0 starts at offset 0, so the offset of record 1 is also the length of record 0: 4 + 4
    // + 18 + 2 + 4 + 1 = 33 bytes here.
    std::vector<std::uint8_t> record(secondOffset);
    store.SeekInBlock(0);
    store.ReadBytes(record.data(), record.size());
    const std::vector<std::uint8_t> expected = {
        0x00, 0x00, 0x00, 0x00,                                     // film 0
        0x12, 0x00, 0x00, 0x00,                                     // laureate, 18 bytes:
        0xD2, 0xE0, 0xF0, 0xEA, 0xEE, 0xE2, 0xF1, 0xEA, 0xE8, 0xE9, //   "Тарковский"
        0x2C, 0x20, 0xC0, 0xED, 0xE4, 0xF0, 0xE5, 0xE9,             //   ", Андрей"
        0x01, 0x00,                                                 // nomination 1
        0x01, 0x00, 0xB4, 0x07,                                     // event 1 of 1972
        0x01};                                                      // listed, awarded
    EXPECT_EQ(record, expected);
}

TEST(CatalogueFile, FileWithoutPersonsLoads)
{
    TempFolder folder;
    // Makes no persons, three films and no awards. An empty table must load with count 0 and no
    // block positions, and must not disturb the films stored after it; film 2 is the last valid
    // id.
    CatalogueBuilder(SyntheticCatalogue::Make(0, 3, 0)).Save(folder.Path() / "Kadrum.cta");
    auto opened = Open(folder.Path() / "Kadrum.cta");
    EXPECT_EQ(opened.catalogue->Persons().Count(), 0u);
    EXPECT_TRUE(opened.catalogue->Persons().BlockPositions().empty());
    EXPECT_EQ(opened.catalogue->Films().Count(), 3u);
    EXPECT_NE(opened.catalogue->GetMovie(2), nullptr);
}

class DamagedCatalogueTest : public ::testing::Test {
protected:
    // Each test starts from a fresh copy of the good bytes, so damage done in one cannot reach
    // another.
    void SetUp() override { good_ = ReadBytes(TinyCatalogue::Get().Path()); }

    // Opening the bytes fails with CatalogueError, without a crash.
    void ExpectOpeningFails(const std::vector<std::uint8_t>& bytes)
    {
        // The same path is written again on every call, so a loop of damaged versions leaves one
        // file behind.
        const auto path = folder_.Path() / "damaged.cta";
        WriteFile(path, bytes);
        EXPECT_THROW(Open(path), CatalogueError);
    }

    TempFolder folder_;
    std::vector<std::uint8_t> good_;
};

TEST_F(DamagedCatalogueTest, TruncatedFilesFail)
{
    // The step is one more than a 97th of the size, which gives at most 97 lengths and never a
    // step of zero. A file of 9700 bytes is cut at 0, 101, 202 and so on; length 0 covers the
    // empty file.
    for (std::size_t length = 0; length < good_.size(); length += 1 + good_.size() / 97) {
        SCOPED_TRACE(length);
        ExpectOpeningFails(std::vector<std::uint8_t>(good_.begin(), good_.begin() + length));
    }
    // The strides above can miss the smallest possible cut, so a file short of just its last byte
    // is tried separately.
    ExpectOpeningFails(std::vector<std::uint8_t>(good_.begin(), good_.end() - 1));
}

TEST_F(DamagedCatalogueTest, ChangedIndexBlockFailsItsChecksum)
{
    auto bytes = good_;
    // Flipping a single bit leaves the length and layout of the file as they were, so only the
    // content differs from what was written.
    bytes[100] ^= 0x01;
    ExpectOpeningFails(bytes);
}

TEST_F(DamagedCatalogueTest, AbsurdPersonCountFails)
{
    auto opened = Open(TinyCatalogue::Get().Path());
    // The person count follows the index, so its place is taken from the intact file. Four bytes
    // of 0xFF turn it into 4294967295, which has to be refused rather than believed.
    const std::uint32_t at = opened.indexes->EndPosition();
    auto bytes = good_;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = 0xFF;
    ExpectOpeningFails(bytes);
}

TEST_F(DamagedCatalogueTest, ReferenceOutsideATableFails)
{
    // Builds an index by hand whose eleven tables have a count of zero. With no persons, no
    // position is valid, so the 5 in the list points outside the table.
    StoreBuffer index;
    index.Double(0);
    index.DWord(0);
    index.DWord(0);
    for (int table = 0; table < 11; ++table)
        index.DWord(0);
    index.DWordList({5}); // a person ordering that names a person the index lacks
    CatalogueFileWriter writer;
    writer.Block(index.Data());
    ExpectOpeningFails(writer.Bytes());
}

TEST(CatalogueFile, MissingFileFailsToOpen)
{
    TempFolder folder;
    // A file that is not there is reported as kd::FileException, unlike a damaged one, which gives
    // CatalogueError.
    EXPECT_THROW(Open(folder.Path() / "Kadrum.cta"), kd::FileException);
}

TEST(CatalogueBuilder, RefusesWhatTheFileCannotHold)
{
    // Makes a source with one person and one film and lets the caller spoil one thing. Index 0 is
    // then the only valid person, which is why actor 1 is refused, and the genre table is empty,
    // so even genre 0 is.
    auto withFilm = [](auto change) {
        CatalogueSource source;
        source.persons.emplace_back();
        source.films.emplace_back();
        change(source);
        return source;
    };
    const CatalogueSource sources[] = {
        withFilm([](CatalogueSource& s) { s.films[0].year = 1700; }),
        withFilm([](CatalogueSource& s) { s.films[0].actors = {1}; }),
        withFilm([](CatalogueSource& s) { s.films[0].genres = {0}; }),
        withFilm([](CatalogueSource& s) { s.films[0].countries = {227}; }),
        withFilm([](CatalogueSource& s) { s.awards.push_back({1, 0, 2000, 1, false, "", std::nullopt}); }),
    };
    // The braces are needed: CatalogueBuilder(source) as a statement would declare a new variable
    // named source instead of building from the loop's one.
    for (const auto& source : sources)
        EXPECT_THROW(CatalogueBuilder{source}, std::invalid_argument);
}

} // namespace
