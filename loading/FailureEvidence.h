#pragma once
// Copies of an incoming file that nothing recognised, for the author of the
// site description: the file as it arrived ("<stamp>.src") and its text
// as converted ("<stamp>.txt"), in a folder of Sites/ named after the
// downloading module ("<module>.bad", "_undefined.bad" for a file of
// unknown origin). The stamp is the UTC time; two failures never share one.

#include <ctime>
#include <filesystem>
#include <string>

class FailureEvidence {
public:
    explicit FailureEvidence(std::filesystem::path sitesFolder) : sites_(std::move(sitesFolder)) {}

    // module: the downloading expert's module file name, empty for none;
    // converted may not exist. The expert's log (an open file or null)
    // learns where the copies went. The path of the ".src" copy; empty when
    // the folder could not be made.
    std::filesystem::path Keep(const std::filesystem::path& incoming, const std::filesystem::path& converted,
                               const std::string& module, std::FILE* log);

private:
    std::filesystem::path sites_;
    std::time_t lastStamp_ = 0;
};
