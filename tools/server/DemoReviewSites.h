#pragma once
// The review sites of the demo: sample pages of the four review sites for a
// few demo films, answered by the request's method, target and form body.
// The pages and their index lie in one folder; each line of its index.txt
//   METHOD<TAB>TARGET<TAB>BODY<TAB>FILE
// names a file of the folder answered as it is ("-" for no body; a TARGET
// ending in "*" answers every target it begins; the first matching line
// wins). Lines starting with "#" are comments.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DemoReviewSites {
public:
    // Throws std::runtime_error when the index cannot be read.
    explicit DemoReviewSites(std::filesystem::path folder);

    std::optional<std::string> Respond(std::string_view method, std::string_view target,
                                       std::string_view body) const;

private:
    struct Entry {
        std::string method;
        std::string target;
        bool prefix = false;
        std::string body;
        std::string file;
    };

    std::filesystem::path folder_;
    std::vector<Entry> entries_;
};
