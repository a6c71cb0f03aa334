// Builds a kernel file from a kernel ini file:
//   kadrum-make-kernel kadrum.ini Kadrum.krn

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "loading/KernelIniReader.h"
#include "loading/UpdaterLineSink.h"
#include "platform/text/Cp1251.h"
#include "tools/kernel/OfflineIniHost.h"

namespace {

// Prints the reader's lines; an error line fails the build.
class PrintingSink : public UpdaterLineSink {
public:
    void Post(std::string text) override
    {
        std::fprintf(stderr, "%s\n", kd::Cp1251ToUtf8(text).c_str());
        // An exclamation mark anywhere in the line marks it as an error. The flag is never reset,
        // so one such line is enough however many follow.
        if (text.find("!") != std::string::npos)
            failed = true;
    }
    void PostEmpty() override {}
    bool failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s kadrum.ini Kadrum.krn\n", argv[0]);
        return 2;
    }
    // The same sink serves Check and Read, so an error line posted during the check also fails the
    // build at the later test.
    PrintingSink sink;
    if (!KernelIniReader::Check(argv[1], 0, sink)) {
        std::fprintf(stderr, "%s: not a complete kernel ini file\n", argv[1]);
        return 1;
    }
    // The kernel is filled only after the whole file has passed the check.
    CKdKernel kernel;
    std::vector<std::shared_ptr<CKdExpert>> handled;
    OfflineIniHost host;
    KernelIniReader reader(kernel, handled, sink, host);
    // Read can succeed and still have posted error lines, hence the second condition.
    if (!reader.Read(argv[1]) || sink.failed) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    // Reached only when no error was found, so a failed reading leaves an existing kernel file
    // untouched.
    if (!kernel.WriteFile(argv[2])) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    // The summary goes to standard output, apart from the messages on standard error.
    std::printf("%zu zones, %zu categories, %zu channels, %zu advisers, %zu experts\n", kernel.GetZones().size(),
                kernel.GetCategories().size(), kernel.GetChannels().size(), kernel.GetAdvisers().size(),
                kernel.GetExperts().size());
    return 0;
}
