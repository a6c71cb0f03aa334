#pragma once
// The kernel ini file "kadrum.ini" of the maker's server: its check and its
// reading into the kernel that the update job builds. The file is
// Windows-1251 text: comment lines ("#"), the header "[Kadrum IniFile]" with
// its section up to the first empty line, then entries ("[Zone]",
// "[Channel]", ...), each a body of "Key=value" lines up to an empty line,
// and "[End]".

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CKdExpert;
class CKdKernel;
class KernelIniHost;
class UpdaterLineSink;

class KernelIniReader {
public:
    static constexpr const char* kFileName = "kadrum.ini";
    static constexpr const char* kHeaderLine = "[Kadrum IniFile]";
    // A larger file is refused unread: the server's ini holds some hundred
    // kilobytes, and a packed archive may unfold into far more.
    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

    // The values of one entry's keys; a key the body did not set is missing.
    using Fields = std::map<std::string, std::string, std::less<>>;

    // The experts of the kernel that the reader updates or creates are put
    // into handled. Known experts are shared with the current kernel and get
    // their new values as the kernel's expert updates.
    KernelIniReader(CKdKernel& kernel, std::vector<std::shared_ptr<CKdExpert>>& handled, UpdaterLineSink& sink,
                    KernelIniHost& host);

    // True when the file has its header and ends its entries with "[End]";
    // once past the header it posts "NUM_ENRTIES=" with 1 + the expert
    // entries + takenOver.
    static bool Check(const std::filesystem::path& file, long takenOver, UpdaterLineSink& sink);

    // Fills the kernel from the file; false when the file is unreadable or
    // its header is wrong. Rejected entries are dropped (an expert entry
    // with "...произошла ошибка!"). Zones and channels end up ordered by
    // title. Throws CKdException once the host is cancelled.
    bool Read(const std::filesystem::path& file);

    // Each takes the fields of one entry; true when the entry was taken.
    // Zones and channels are appended; Read orders them at its end.
    bool ReadBanner(const Fields& fields);
    bool ReadZone(const Fields& fields);
    bool ReadCategory(const Fields& fields);
    bool ReadChannel(const Fields& fields);
    bool ReadAdviser(const Fields& fields);
    bool ReadExpert(const Fields& fields);

    // "major.minor", two decimal numbers.
    struct Version {
        long major = 0;
        long minor = 0;
        auto operator<=>(const Version&) const = default;
    };
    static std::optional<Version> ParseVersion(std::string_view text);

private:
    CKdKernel& kernel_;
    std::vector<std::shared_ptr<CKdExpert>>& handled_;
    UpdaterLineSink& sink_;
    KernelIniHost& host_;
    int categoryOrder_ = 0;
};
