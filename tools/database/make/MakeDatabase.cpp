// kadrum-make-database [--week YYYY-MM-DD] [--no-review-queue] KERNEL SOURCE
// OUT: builds the demo programme database of the kernel file's channels from
// a database source.

#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "tools/database/DemoDatabaseBuilder.h"
#include "tools/database/DemoDatabaseSourceReader.h"
#include "tools/source/DayText.h"

namespace {

constexpr const char* kUsage =
    "usage: kadrum-make-database [--week YYYY-MM-DD] [--no-review-queue] Kadrum.krn SOURCE OUT.kdm\n"
    "\n"
    "The source places each showing by weekday (0 Monday to 6 Sunday) and local\n"
    "time of day. The tool puts that week at the Monday of the week of the date\n"
    "given with --week, or else of the current television week (the day the tool\n"
    "runs; before 05:00, the day before), so that a freshly built demo shows the\n"
    "current week. Times are taken in the local time zone (TZ). With\n"
    "--no-review-queue no film waits for reviews (the films marked for them do\n"
    "otherwise).\n";

// Splits the day value as UTC, as the builder does, so the date printed does not shift with the
// local time zone.
std::string DateText(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &fields);
    return text;
}

} // namespace

// Returns 2 for wrong arguments and 1 when reading, building, saving or the check afterwards
// fails.
int main(int argc, char** argv)
{
    std::optional<std::time_t> week;
    bool queueReviews = true;
    int first = 1;
    // Options must stand before the files: the first argument that is not a known option ends the
    // loop. A "--week" with nothing after it ends it too and is then counted as a file, so the
    // count below leads to the usage text.
    for (; first < argc; ++first) {
        const std::string_view option = argv[first];
        if (option == "--week" && first + 1 < argc) {
            week = ParseDayText(argv[++first]);
            if (!week) {
                std::fprintf(stderr, "kadrum-make-database: not a date: %s\n\n%s", argv[first], kUsage);
                return 2;
            }
        } else if (option == "--no-review-queue") {
            queueReviews = false;
        } else {
            break;
        }
    }
    if (argc - first != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const char* kernelFile = argv[first];
    const char* sourceFile = argv[first + 1];
    const char* outFile = argv[first + 2];

    try {
        const std::unique_ptr<CKdKernel> kernel = CKdKernel::ReadFile(kernelFile);
        if (!kernel) {
            std::fprintf(stderr, "kadrum-make-database: %s is not a kernel file\n", kernelFile);
            return 1;
        }
        const DemoDatabaseSource source = DemoDatabaseSourceReader::ReadFile(sourceFile);
        // The date may be any day of the week wanted: a Thursday goes back three days to its
        // Monday.
        const std::time_t monday = week ? DemoDatabaseBuilder::MondayOf(*week) : DemoDatabaseBuilder::CurrentMonday();
        const std::unique_ptr<CKdBase> base = DemoDatabaseBuilder::Build(source, *kernel, monday, queueReviews);
        DatabaseFile(kernel.get()).Save(outFile, *base, {});

        // The program opens it as it opens any database of this kernel.
        DatabaseFile::Times times;
        // Reads the file back into a second base, which tests what was written and not what is in
        // memory. A failure here gives exit code 1, but the file stays on disk.
        const std::unique_ptr<CKdBase> check = DatabaseFile(kernel.get()).Load(outFile, times);
        if (!check->KnowsAllChannels(kernel->GetChannels())) {
            std::fprintf(stderr, "kadrum-make-database: %s uses channels the kernel lacks\n", outFile);
            return 1;
        }
        // A film shown twice counts as two programmes and one film. The channels are those the
        // source subscribes, not all the entries made from the kernel.
        std::printf("%zu channels subscribed, %zu programmes, %zu films, week of %s\n", source.channels.size(),
                    base->Topics().size(), base->Movies().size(), DateText(monday).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kadrum-make-database: %s\n", error.what());
        return 1;
    }
    return 0;
}
