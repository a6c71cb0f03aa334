#pragma once
// A local stand-in of the maker's server for tests and the demo, on the
// loopback address only. It serves the files of one folder:
// GET "/downloads/3.0/NAME" answers ROOT/downloads/3.0/NAME with its
// modification time as Last-Modified; POST "/cgi-bin/advices.pl" answers
// ROOT/cgi-bin/advices.txt, or an empty recommendation list; with a demo
// site, GET "/listings/..." answers its listing pages; with demo review
// sites, their sample pages answer the requests they know. One request per
// connection, one connection at a time, every wait bounded.

#include <atomic>
#include <filesystem>
#include <string>

class DemoListingSite;
class DemoReviewSites;

class LocalMakerServer {
public:
    // Listens on 127.0.0.1 at the port (0 for any free one); throws
    // std::runtime_error when it cannot. The sites, when given, outlive the
    // server.
    LocalMakerServer(std::filesystem::path root, int port, const DemoListingSite* site = nullptr,
                     const DemoReviewSites* reviews = nullptr);
    ~LocalMakerServer();
    LocalMakerServer(const LocalMakerServer&) = delete;
    LocalMakerServer& operator=(const LocalMakerServer&) = delete;

    int Port() const { return port_; }
    // "http://ADDRESS:PORT/" of the address actually bound.
    const std::string& RootUrl() const { return rootUrl_; }
    // Serves until the flag is raised.
    void Serve(const std::atomic<bool>& stop);

private:
    void Answer(int client) const;
    std::string Respond(const std::string& method, const std::string& target, const std::string& form) const;

    std::filesystem::path root_;
    const DemoListingSite* site_;
    const DemoReviewSites* reviews_;
    int listener_ = -1;
    int port_ = 0;
    std::string rootUrl_;
};
