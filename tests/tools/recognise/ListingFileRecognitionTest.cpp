// Listing files recognised outside the program against a program folder,
// printed as TSV lines.
#include "tools/recognise/ListingFileRecognition.h"

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "loading/ListingResults.h"
#include "tests/loading/IncomingArchiveFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tools/recognise/ProgrammeTsv.h"

namespace {

using namespace kd::test;
namespace fs = std::filesystem;

// Two files go through the recognition together: a packed XMLTV listing with one known and one
// unknown channel, and a text that is no listing. The result has three parts that are checked
// separately: a verdict for each file, the names of the unknown channels and the programmes as
// lines.
TEST(ListingFileRecognitionTest, FilesOfAProgramFolderBecomeTsvLinesAndTheirVerdicts)
{
    const ScopedZone zone("Europe/Moscow");
    // The fields of std::tm count years from 1900 and months from 0, so 124 and 2 are March 2024.
    // timegm reads them as UTC whatever the zone, and 09:00 UTC is 12:00 in Moscow.
    std::tm noon{};
    noon.tm_year = 124;
    noon.tm_mon = 2;
    noon.tm_mday = 13;
    noon.tm_hour = 9;
    const FixedClock clock(timegm(&noon));

    const TempFolder home;
    fs::create_directories(home.Path() / "Libs");
    fs::create_directories(home.Path() / "Sites");
    fs::copy_file(LOADER_MODULE, home.Path() / "Libs" / "loader.dll");
    {
        // This kernel is only for writing the file. The recognition gets the one loaded from the
        // folder below, so that reading the file is tested too.
        CKdKernel kernel;
        kernel.GetChannels().push_back(std::make_unique<CKdChannel>(7, 1, W("Первый канал"), std::vector<std::uint16_t>{}, 0, 1));
        ASSERT_TRUE(kernel.WriteFile(home.Path() / CKdKernel::kFileName));
    }
    // Channel "b" has a name the kernel lacks, so its programme must not appear in the output. The
    // description holds a real line break, to show how it is printed in a line of its own.
    const std::string xmltv =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv><channel id=\"a\"><display-name>Первый канал</display-name>"
        "</channel><channel id=\"b\"><display-name>Нет такого</display-name></channel>"
        "<programme start=\"20240313160000\" stop=\"20240313170000\" channel=\"a\"><title>Новости</title>"
        "<desc>Главное\nза день</desc></programme><programme start=\"20240313170000\" channel=\"b\">"
        "<title>Чужое</title></programme></tv>\n";
    // The listing is given packed, so the recognition has to unpack it before it can read it.
    const fs::path listing = home.Write("listing.xml.gz", Gzip(xmltv));
    const fs::path junk = home.Write("junk.txt", "nothing\n");

    const std::unique_ptr<CKdKernel> kernel = LoadProgramKernel(home.Path());
    ASSERT_NE(kernel, nullptr);
    // The recognition works against a base that covers the kernel's channels; the programmes found
    // go into results and not into a database file.
    const std::unique_ptr<CKdBase> base = MakeBaseOfAllChannels(*kernel);
    ListingResults results;
    const TempFolder work;
    const ListingFileRecognition outcome =
        RecogniseListingFiles(home.Path(), {listing, junk}, *base, *kernel, results, work.Path());

    // The verdicts follow the order of the files given: the listing first, then the junk. A file
    // that is not recognised does not stop the other.
    EXPECT_EQ(outcome.recognised, (std::vector<bool>{true, false}));
    // The channel is reported by its display name and not by the id "b" the file uses for it.
    EXPECT_EQ(outcome.unknownChannels, std::vector<std::string>{W("Нет такого")});
    // The columns are channel, start, end, title, description, broadcast day and two that are
    // empty here. 16:00 UTC is printed as 19:00, and the line break in the description as
    // backslash and n, so a programme stays on one line.
    EXPECT_EQ(ProgrammeTsvLines(results),
              std::vector<std::string>{"7\t2024-03-13 19:00\t2024-03-13 20:00\tНовости\tГлавное\\nза день\t2024-03-13\t\t"});
    EXPECT_TRUE(fs::exists(listing)); // the given files are copied, never taken
}

} // namespace
