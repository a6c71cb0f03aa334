// The demo week exported as XMLTV is a valid XMLTV file, and merged back
// into a new database it gives every programme again with its channel,
// start, end and title.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/valid.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "core/TvDate.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/xml/XmlLibrary.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestText.h"
#include "tests/tools/database/DemoKernel.h"
#include "tools/database/DemoDatabaseBuilder.h"
#include "tools/database/DemoDatabaseSourceReader.h"
#include "tools/export/ExportCommand.h"
#include "tools/recognise/ListingFileImport.h"
#include "tools/recognise/ListingFileRecognition.h"

namespace {

using namespace kd::test;
namespace fs = std::filesystem;

// The build passes the source folder in, so the demo data and the template are found whatever
// folder the test is started from.
const fs::path kSourceDir = KADRUM_SOURCE_DIR;
// Where Debian's xmltv-util puts the format's definition.
const fs::path kXmltvDtd = "/usr/share/xmltv/xmltv.dtd";

// Prints a moment to the minute in the zone in force at the call, so both lists must be made under
// the same zone. Zero means that no time is given and becomes "-"; without this case a missing end
// would read as a date around the start of 1970.
std::string Local(std::time_t moment)
{
    if (moment == 0)
        return "-";
    std::tm fields{};
    localtime_r(&moment, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &fields);
    return text;
}

// "channel start end title" of every programme, sorted.
std::vector<std::string> Programmes(const CKdBase& base)
{
    // The order of the programmes in the database does not matter, as the lines are sorted as
    // text: channel 10 comes before channel 2. That is harmless because both lists are sorted
    // alike, and std::set_difference requires it.
    std::vector<std::string> lines;
    for (const auto& topic : base.Topics())
        lines.push_back(std::to_string(topic->GetChannel()) + " " + Local(topic->GetStart()) + " " +
                        Local(topic->GetFinish()) + " " + U(topic->GetTitle()));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The callback libxml2 calls for each error or warning, with a format and arguments as for printf.
// The context is the userData set in DtdProblems, a std::string to which each message is appended.
// A message longer than 511 characters is cut by vsnprintf, which is enough to make the result
// non-empty.
void Collect(void* context, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    *static_cast<std::string*>(context) += text;
}

// What libxml2 says against the DTD; empty when the document is valid.
std::string DtdProblems(const std::string& document)
{
    // Comes before the first call into libxml2 here.
    kd::XmlLibrary::Ensure();
    std::string problems;
    // Without the recover option a document that is not well formed gives null, and this is
    // answered before any validation. The file name serves only for messages, and XML_PARSE_NONET
    // keeps the parser off the network.
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(document.data(), static_cast<int>(document.size()), "export.xml", nullptr, XML_PARSE_NONET),
        &xmlFreeDoc);
    if (!doc)
        return "not well formed";
    // The definition is read from the installed file and passed to the validation explicitly, so
    // the check does not depend on the export naming a DTD itself.
    const std::unique_ptr<xmlDtd, decltype(&xmlFreeDtd)> dtd(
        xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(kXmltvDtd.c_str())), &xmlFreeDtd);
    if (!dtd)
        return "the DTD cannot be read";
    // Declared after the string, the document and the DTD, so it is freed before them and its
    // userData never points to a string that is gone.
    const std::unique_ptr<xmlValidCtxt, decltype(&xmlFreeValidCtxt)> context(xmlNewValidCtxt(), &xmlFreeValidCtxt);
    context->userData = &problems;
    context->error = Collect;
    context->warning = Collect;
    // A failure that came without a message still needs a text, or it would look like a valid
    // document. The other way round, a warning on a document that passes also leaves text and
    // fails the test.
    if (xmlValidateDtd(context.get(), doc.get(), dtd.get()) != 1 && problems.empty())
        problems = "not valid";
    return problems;
}

// The path is a full circle: the demo source is built into a week and saved, the file is exported
// as XML and checked against the DTD, then imported into a second database, and the programmes of
// the built week are compared with those read back. Descriptions and other details are not part of
// the comparison.
TEST(XmltvRoundTripTest, TheDemoWeekComesBackWhole)
{
    ASSERT_TRUE(fs::exists(kXmltvDtd)) << kXmltvDtd << " is missing: scripts/setup.sh installs xmltv-util";
    // Zone and clock are set before anything is built or loaded. Loading drops weeks long past, so
    // with the real clock the week of March 2024 would not survive.
    const ScopedZone zone("Europe/Moscow");
    const std::time_t monday = DayOf(2024, 3, 11);
    const FixedClock clock(At(monday, 12, 0));
    const TempFolder home;
    fs::create_directories(home.Path() / "Libs");
    fs::create_directories(home.Path() / "Sites");
    // The module is needed for the way back only, when the exported file is recognised as a
    // listing.
    fs::copy_file(LOADER_MODULE, home.Path() / "Libs" / "loader.dll");
    const std::unique_ptr<CKdKernel> kernel = DemoKernel();
    // The export and the import both work from the program folder, so the demo kernel has to be on
    // disk there before either starts.
    ASSERT_TRUE(kernel->WriteFile(home.Path() / CKdKernel::kFileName));
    const fs::path demo = home.Path() / "Demo.kdm";
    const std::unique_ptr<CKdBase> week = DemoDatabaseBuilder::Build(
        DemoDatabaseSourceReader::ReadFile(kSourceDir / "data/database/demo.tsv"), *kernel, monday);
    DatabaseFile(kernel.get()).Save(demo, *week, {});

    // The fields are filled directly, without a command line, so paths with blanks do no harm
    // here.
    ExportCommand command;
    command.home = home.Path();
    command.database = demo;
    // The range is a day wider than the week on both sides, Sunday 10 March to Monday 18 March, so
    // that a programme at the edge of the week is not lost to the range itself.
    command.firstDay = AddDays(monday, -1);
    command.lastDay = AddDays(monday, 7);
    command.templateFile = kSourceDir / "data/Export/xmltv.kdx";
    command.mode = 1;
    command.output = home.Path() / "week.xml";
    const kd::MemorySettingsStore settings;
    std::vector<std::string> messages;
    ASSERT_TRUE(command.Run(settings, messages)) << ::testing::PrintToString(messages);
    // Checked before the import, so that a malformed export shows as such and not as programmes
    // missing later.
    EXPECT_EQ(DtdProblems(ReadText(command.output)), "");

    const fs::path back = home.Path() / "Back.kdm";
    const TempFolder work;
    // Read afresh from the folder as the tools do, instead of using the kernel object the week was
    // built with.
    const std::unique_ptr<CKdKernel> program = LoadProgramKernel(home.Path());
    const ListingFileImport import = ImportListingFiles(home.Path(), {command.output}, back, *program, work.Path());
    ASSERT_EQ(import.error, "");
    // A channel the recognition cannot match would lose its programmes; this names the cause
    // before the comparison lists them all.
    EXPECT_TRUE(import.recognition.unknownChannels.empty());
    DatabaseFile::Times times;
    const std::unique_ptr<CKdBase> merged = DatabaseFile(program.get()).Load(back, times);
    ASSERT_NE(merged, nullptr);

    const std::vector<std::string> exported = Programmes(*week);
    const std::vector<std::string> read = Programmes(*merged);
    // Two empty lists would be equal, and the test would pass without having compared anything.
    ASSERT_FALSE(exported.empty());
    // "-" what the export gave and did not come back, "+" what came back
    // instead.
    std::vector<std::string> differences;
    // Equal lines are counted, not merged: two in the export and one read back leave one
    // difference. A programme whose end changed appears twice, once with "- " and the old end and
    // once with "+ " and the new one.
    std::set_difference(exported.begin(), exported.end(), read.begin(), read.end(), std::back_inserter(differences));
    for (std::string& line : differences)
        line = "- " + line;
    std::vector<std::string> added;
    std::set_difference(read.begin(), read.end(), exported.begin(), exported.end(), std::back_inserter(added));
    for (const std::string& line : added)
        differences.push_back("+ " + line);
    // Comparing the whole list with an empty one makes a failure print all differences at once.
    EXPECT_EQ(differences, std::vector<std::string>{});
}

} // namespace
