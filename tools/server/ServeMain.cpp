// The local stand-in of the maker's server, and with a site description and
// listing sources the demo television site as well:
//   kadrum-test-server FOLDER [PORT] [--site SITE.kds --listings SOURCE.tsv...]
//                      [--reviews FOLDER]
// Prints its server root ("http://127.0.0.1:PORT/") and serves until
// interrupted.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "tools/database/DemoDatabaseSourceReader.h"
#include "tools/server/DemoListingSite.h"
#include "tools/server/DemoReviewSites.h"
#include "tools/server/LocalMakerServer.h"

namespace {

// Set by the signal handler and handed to Serve, which is how an interrupt reaches the serving
// loop.
std::atomic<bool> stopRequested{false};

// Only stores the flag; closing the server down is left to the normal return path of main.
void OnSignal(int) { stopRequested = true; }

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s FOLDER [PORT] [--site SITE.kds --listings SOURCE.tsv] [--reviews FOLDER]\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    std::string siteFile;
    std::vector<std::string> listingFiles;
    std::string reviewsFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option counts only with a value after it. A trailing "--site" fails this test and
        // falls through to the "--" branch, which prints the usage.
        if (argument == "--site" && i + 1 < argc)
            siteFile = argv[++i];
        else if (argument == "--reviews" && i + 1 < argc)
            reviewsFolder = argv[++i];
        else if (argument == "--listings" && i + 1 < argc)
            listingFiles.push_back(argv[++i]);
        else if (argument.starts_with("--"))
            return Usage(argv[0]);
        else
            positional.push_back(argument);
    }
    // A site description and listing sources come together or not at all, so one without the other
    // is a usage error.
    if (positional.empty() || positional.size() > 2 || siteFile.empty() != listingFiles.empty())
        return Usage(argv[0]);
    // Without a second positional argument the server is given port 0.
    const int port = positional.size() == 2 ? std::atoi(positional[1].c_str()) : 0;
    // positional[1] exists here, since the default 0 passes the check.
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "bad port: %s\n", positional[1].c_str());
        return 2;
    }
    // Installed before the sources load, so that an early interrupt sets the flag instead of
    // killing the process.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        // The server gets bare pointers to site and reviews, so both are declared before it and
        // destroyed after it.
        std::unique_ptr<DemoListingSite> site;
        if (!siteFile.empty()) {
            DemoDatabaseSource listings;
            // Sources are joined in command line order, and duplicates between files are kept.
            for (const std::string& file : listingFiles) {
                DemoDatabaseSource source = DemoDatabaseSourceReader::ReadFile(file);
                listings.channels.insert(listings.channels.end(), source.channels.begin(), source.channels.end());
                listings.showings.insert(listings.showings.end(), source.showings.begin(), source.showings.end());
            }
            site = std::make_unique<DemoListingSite>(std::move(listings), DemoListingSite::ReadChannelNames(siteFile));
        }
        std::unique_ptr<DemoReviewSites> reviews;
        if (!reviewsFolder.empty())
            reviews = std::make_unique<DemoReviewSites>(reviewsFolder);
        LocalMakerServer server(positional[0], port, site.get(), reviews.get());
        std::printf("%s\n", server.RootUrl().c_str());
        // Standard output into a pipe is block buffered; without the flush a waiting parent
        // process would not see the address while the server runs.
        std::fflush(stdout);
        server.Serve(stopRequested);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
