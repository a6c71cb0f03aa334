// Writes the seeds of the fuzz targets that the build makes from the demo
// files, the test databases and the tests' archive and JTV fixtures:
//   kadrum-fuzz-seeds DATA_FOLDER OUTPUT_FOLDER
// The packed demo files become plain archive data too (the readers take
// both), so that mutations get past the checksum of the packed form.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/CKdPackedArchive.h"
#include "core/CKdTopic.h"
#include "core/DatabaseFile.h"
#include "core/PackedArchiveKeys.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/protect/SecretProtector.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/text/CyrillicLetters.h"
#include "platform/text/StringOps.h"
#include "shell/CKdApp.h"
#include "shell/FilterListXml.h"
#include "shell/SettingsExport.h"
#include "shell/SettingsXmlModel.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/loading/IncomingArchiveFixture.h"
#include "tests/loading/JtvPairFixture.h"
#include "tests/support/TempFolder.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/DefaultFilters.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, std::span<const std::uint8_t> bytes) { kd::DiskFile::WriteAtomically(file, bytes); }

void Write(const fs::path& file, const std::string& text)
{
    Write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void WriteUnpacked(const fs::path& packed, std::string_view key, const fs::path& plain)
{
    Write(plain, CKdPackedArchive::Unpack(kd::DiskFile::ReadAll(packed), std::string(key)));
}

// A small generated database with an entry in every list, packed and plain.
void WriteGeneratedDatabase(const fs::path& out)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    CKdBase base;
    kd::test::GenerateDatabase(base, kd::test::SmallShape(kd::test::DayOf(2024, 3, 11)));
    DatabaseFile().Save(out / "generated-small.kdm", base, {});
    kd::Archive archive = kd::Archive::ForStoring();
    archive.WriteObject(&base);
    archive << std::int32_t{0} << std::int32_t{0} << std::int32_t{0};
    Write(out / "generated-small-plain.kdm", archive.TakeBytes());
}

std::string FilterListText(const kd::SettingsStore& store, std::string_view section, const CKdKernel& kernel)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<Filters>\n";
    for (const CKdFilter& filter : CKdFilter::LoadListFromRegistry(store, section))
        xml += filter.WriteXml(&kernel) + "\n";
    return xml + "</Filters>\n";
}

// The default filters of the demo kernel, alone and inside the export of the
// demo program's settings.
void WriteSettings(const fs::path& data, const fs::path& out)
{
    std::shared_ptr<CKdKernel> kernel = CKdKernel::ReadFile(data / "Kadrum.krn");
    if (!kernel)
        throw std::runtime_error("the demo kernel cannot be read");
    kd::MemorySettingsStore store;
    std::vector<std::uint8_t> categories;
    for (const auto& category : kernel->GetCategories())
        categories.push_back(category->GetId());
    const std::vector<std::uint8_t> genres{1, 3, 8, 10, 19};
    CreateDefaultViewFilters(store, kernel.get(), &genres, &categories);
    CreateDefaultExportFilters(store);
    Write(out / "default-view-filters.xml", FilterListText(store, CKdFilter::kViewSection, *kernel));
    Write(out / "default-export-filters.xml", FilterListText(store, CKdFilter::kExportSection, *kernel));

    const kd::test::TempFolder folder("kadrum-fuzz-seeds");
    DatabaseFile::Times times;
    const std::unique_ptr<CKdBase> database = DatabaseFile(kernel.get()).Load(data / "Databases" / "Demo.kdm", times);
    CKdApp app(store, folder.Path());
    app.SetKernel(kernel);
    app.LoadSettings();
    const kd::SecretProtector protector(folder.Path() / "secret.key");
    const FilterListXml filters(kernel.get());
    SettingsXmlModel model{app, protector, database.get()};
    model.filters = &filters;
    Write(out / "demo-settings.xml", SettingsExport(model).FileText(SettingsFileParts{}));
}

// A listing of the demo kernel's first channel, Russian enough that its
// code page can be told.
std::string BlocksText(const char* day, const char* title)
{
    return std::string("KADRUM PROGRAM BLOCKS\n\n") + day + "\t1\tMSK\tПервый канал\n\t20:00\t" + title +
           "\n\t21:00\tНовый художественный фильм: что было дальше и чем всё кончилось\n";
}

// Archives as they reach the incoming folder: entries of every kind, names
// with paths, DOS and UTF-8 names.
void WriteArchives(const fs::path& out)
{
    using kd::test::ArchiveEntry;
    const std::string first = kd::test::W(BlocksText("13.03", "Первый"));
    const std::string second = kd::test::W(BlocksText("14.03", "Второй"));
    const std::string dosName = "\x8f\xa5\xe0\xa2\xeb\xa9"; // "Первый" in cp866
    Write(out / "two.zip", kd::test::StoredZip({{"a.txt", first}, {"b.txt", second}}));
    Write(out / "names.zip", kd::test::StoredZip({{"../x.txt", first}, {"/abs/dir\\y.txt", second},
                                                   {dosName + ".txt", first}, {"Второй.txt", second, ArchiveEntry::File, true}}));
    Write(out / "kinds.zip", kd::test::StoredZip({{"dir/", "", ArchiveEntry::Folder},
                                                   {"link", "/etc/passwd", ArchiveEntry::Link}, {"file.txt", first}}));
    Write(out / "stored.rar", kd::test::StoredRar({{"folder", "", ArchiveEntry::Folder}, {"r.txt", second},
                                                    {dosName + ".ndx", first}, {"Первый.pdt", second, ArchiveEntry::File, true}}));
    Write(out / "listing.gz", kd::test::Gzip(first));
}

// JTV pairs as the JTV target takes them: the index's length in two bytes,
// the index, the data.
void WriteJtvPairs(const fs::path& out)
{
    const auto write = [&](const char* name, const kd::test::JtvPair& pair) {
        std::string bytes;
        kd::test::PutWord(bytes, static_cast<std::uint16_t>(pair.index.size()));
        Write(out / name, bytes + pair.index + pair.data);
    };
    write("evening.jtv", kd::test::JtvPair({{2024, 3, 13, 3, 0, "Ночной эфир"},
                                            {2024, 3, 13, 20, 0, "«Кино» [Фильм о любви.\\nВ ролях: все ]"},
                                            {2024, 3, 13, 22, 0, "Новости [без конца"},
                                            {2024, 3, 13, 23, 0, "[только описание]"}}));
    write("days.jtv", kd::test::JtvPair({{2024, 3, 13, 19, 0, "Новости"}, {2024, 3, 14, 4, 59, "Кино [Про жизнь]"},
                                         {2024, 5, 7, 10, 0, "После окна"}, {2023, 1, 1, 10, 0, "Давно"}}));
}

// One page in every code page the text step tells, and as HTML.
void WriteTexts(const fs::path& out)
{
    const std::string text = kd::test::W(BlocksText("13.03", "ЁЖИК В ТУМАНЕ И ЧТО ЭТО ТАКОЕ. Широкая электрификация"));
    Write(out / "text-1251.txt", text);
    Write(out / "text-866.txt", kd::LettersFromCp1251(text, kd::CyrillicCodePage::Dos866));
    Write(out / "text-koi8.txt", kd::LettersFromCp1251(text, kd::CyrillicCodePage::Koi8R));
    Write(out / "text-iso.txt", kd::LettersFromCp1251(text, kd::CyrillicCodePage::Iso8859_5));
    Write(out / "text-utf8.txt", "\xEF\xBB\xBF" + kd::Cp1251ToUtf8(text));
    Write(out / "text-declared.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p>plain &amp; simple</p>\r\n");
    Write(out / "page-1251.htm", "<html><head><title>t</title><script>x<y</script></head><body><pre>" + text +
                                     "</pre><p>&laquo;&#1040;&nbsp;b&gt;</p><br>\r\n</body></html>");
}

// A recommendations answer for programmes of the demo database whose day is
// their universal date (the answer's times are universal): two of films it
// knows, one without a film, as text and as the page the server may send.
void WriteAdvicesAnswers(const fs::path& data, const fs::path& out)
{
    const std::unique_ptr<CKdKernel> kernel = CKdKernel::ReadFile(data / "Kadrum.krn");
    if (!kernel)
        throw std::runtime_error("the demo kernel cannot be read");
    DatabaseFile::Times times;
    const std::unique_ptr<CKdBase> base = DatabaseFile(kernel.get()).Load(data / "Databases" / "Demo.kdm", times);
    std::string answer = "\nKADRUM ADVICES 1.0\n";
    int withFilm = 0;
    int withoutFilm = 0;
    for (const auto& topic : base->Topics()) {
        const std::time_t offset = topic->GetStart() - topic->GetDay();
        if (offset < 0 || offset >= 24 * 3600 || (topic->GetFilm() != nullptr ? withFilm >= 2 : withoutFilm >= 1))
            continue;
        ++(topic->GetFilm() != nullptr ? withFilm : withoutFilm);
        std::tm start{};
        const std::time_t at = topic->GetStart();
        gmtime_r(&at, &start);
        answer += kd::Format("\n%02d.%02d.%04d 09:00:00\t%d.%d.%04d %02d:%02d\t%u\t%d\t%d\t", start.tm_mday,
                             start.tm_mon + 1, start.tm_year + 1900, start.tm_mday, start.tm_mon + 1,
                             start.tm_year + 1900, start.tm_hour, start.tm_min, topic->GetChannel(),
                             1 + withFilm % 2, 3 + withFilm) +
                  topic->GetTitle() + "\t \tOriginal\n" + kd::test::W("\tСтоит посмотреть:\n\t  снято с душой.\n");
    }
    if (withFilm + withoutFilm == 0)
        throw std::runtime_error("the demo database has no programme of its universal date");
    Write(out / "advices.txt", answer);
    Write(out / "advices.htm", "<html><body><pre>" + answer + "</pre></body></html>\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path out = argv[2];
    try {
        fs::create_directories(out);
        WriteUnpacked(data / "Databases" / "Demo.kdm", kDatabaseArchiveKey, out / "demo-plain.kdm");
        WriteUnpacked(data / "Kadrum.krn", kKernelArchiveKey, out / "demo-plain.krn");
        WriteGeneratedDatabase(out);
        WriteSettings(data, out);
        WriteArchives(out);
        WriteJtvPairs(out);
        WriteTexts(out);
        WriteAdvicesAnswers(data, out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
