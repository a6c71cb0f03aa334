// kadrum-recognise --home DIR [--today YYYY-MM-DD] [--merge-into FILE.kdm] FILE...
//
// Runs listing files through the program's scan and recognition against the
// program folder DIR and prints the programme items as UTF-8 TSV lines
// (ProgrammeTsv); what the recognition logged ("log: ...") and the channel
// names nothing could place go to the standard error stream. With
// --merge-into the items are imported into the database file instead, as
// the programme job delivers them (ListingFileImport), and one line says
// what the import did. The exit status is 1 when a file was
// not recognised, 2 on wrong arguments, a program folder without a kernel or
// a database file that cannot be read or written.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "../ListingFileImport.h"
#include "../ListingFileRecognition.h"
#include "../ProgrammeTsv.h"
#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/TvDate.h"
#include "loading/ListingResults.h"
#include "platform/text/Cp1251.h"

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fputs("usage: kadrum-recognise --home DIR [--today YYYY-MM-DD] [--merge-into FILE.kdm] FILE...\n", stderr);
    return 2;
}

// Noon of the day in local time; false for a text of another form.
bool ParseToday(const std::string& text, std::time_t& moment)
{
    std::tm fields{};
    int year = 0, month = 0, day = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3 || month < 1 || month > 12 ||
        day < 1 || day > 31)
        return false;
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = 12;
    fields.tm_isdst = -1;
    moment = std::mktime(&fields);
    return moment != -1 && fields.tm_mday == day;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path home;
    fs::path database;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--home" && i + 1 < argc) {
            home = argv[++i];
        } else if (argument == "--merge-into" && i + 1 < argc) {
            database = fs::absolute(argv[++i]);
        } else if (argument == "--today" && i + 1 < argc) {
            std::time_t today = 0;
            if (!ParseToday(argv[++i], today))
                return Usage();
            SetClock([today] { return today; });
        } else if (!argument.empty() && argument[0] == '-') {
            return Usage();
        } else {
            files.emplace_back(fs::absolute(argument));
        }
    }
    if (home.empty() || files.empty())
        return Usage();
    std::unique_ptr<CKdKernel> kernel = LoadProgramKernel(home);
    if (!kernel) {
        std::fprintf(stderr, "kadrum-recognise: %s has no kernel file\n", home.c_str());
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "kadrum-recognise-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("kadrum-recognise");
        return 2;
    }
    const fs::path work = pattern;
    ListingFileRecognition outcome;
    ListingFileImport import;
    int status = 0;
    if (database.empty()) {
        const std::unique_ptr<CKdBase> base = MakeBaseOfAllChannels(*kernel);
        ListingResults results;
        outcome = RecogniseListingFiles(home, files, *base, *kernel, results, work);
        for (const std::string& line : ProgrammeTsvLines(results))
            std::printf("%s\n", line.c_str());
    } else {
        import = ImportListingFiles(home, files, database, *kernel, work);
        outcome = import.recognition;
        if (!import.error.empty()) {
            std::fprintf(stderr, "kadrum-recognise: %s\n", import.error.c_str());
            status = 2;
        } else {
            std::printf("%s: %zu new programmes, %zu folded into stored ones, %zu new films, %zu programmes in all%s\n",
                        database.c_str(), import.added, import.folded, import.newFilms, import.programmes,
                        import.created ? " (new database)" : "");
        }
    }
    for (const std::string& line : outcome.logLines)
        std::fprintf(stderr, "log: %s\n", line.c_str());
    for (const std::string& name : outcome.unknownChannels)
        std::fprintf(stderr, "unknown channel: %s\n", kd::Cp1251ToUtf8(name).c_str());
    for (std::size_t i = 0; i < outcome.recognised.size(); ++i)
        if (!outcome.recognised[i]) {
            std::fprintf(stderr, "not recognised: %s\n", files[i].c_str());
            status = status == 0 ? 1 : status;
        }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    // The system takes back the database, the encyclopedia and the kernel at
    // once, which freeing them object by object only delays.
    std::fflush(nullptr);
    std::exit(status);
}
