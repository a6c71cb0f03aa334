// The local stand-in of the maker's server:
//   kadrum-test-server FOLDER [PORT]
// Prints its server root ("http://127.0.0.1:PORT/") and serves until
// interrupted.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <exception>

#include "tools/server/LocalMakerServer.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [PORT]\n", argv[0]);
        return 2;
    }
    const int port = argc == 3 ? std::atoi(argv[2]) : 0;
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "bad port: %s\n", argv[2]);
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        LocalMakerServer server(argv[1], port);
        std::printf("%s\n", server.RootUrl().c_str());
        std::fflush(stdout);
        server.Serve(stopRequested);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
