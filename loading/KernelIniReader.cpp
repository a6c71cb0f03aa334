/*
 * Reads the server's ini file in two independent passes over its lines. Check tests the framing
 * and posts the number of entries for progress; Read fills the kernel and should run after Check,
 * as it does not itself insist on "[End]". Both walk the file with a LineCursor, whose Body
 * gathers the lines up to the next empty one. ReadFields turns such a body into a key map, and one
 * Read method per entry type validates the map before it changes the kernel. Expert entries also
 * go back through the host to download modules, so reading can take long and can be cancelled
 * between entries.
 */
#include "loading/KernelIniReader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "core/CKdAdviser.h"
#include "core/CKdBinaryExpert.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdScriptExpert.h"
#include "core/CKdZone.h"
#include "loading/ConnectionPolicy.h"
#include "loading/KernelIniHost.h"
#include "loading/UpdaterLineSink.h"
#include "platform/jobs/CKdException.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

namespace {

// The file's lines without their line ends; nullopt when it cannot be read
// or is larger than an ini file may be.
std::optional<std::vector<std::string>> ReadLines(const fs::path& file)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    // The size is tested before the file is opened, so an oversized one is not loaded into memory.
    if (error || size > KernelIniReader::kMaxFileBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    const std::string text = bytes.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A last line without a line feed still counts, and a final line feed adds no empty line.
    // "a\r\n\r\nb" gives "a", "" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Without this the blank lines of a file with "\r\n" ends would hold a "\r" and would not
        // end a body.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Walks the lines of the file from its first line.
class LineCursor {
public:
    // Keeps a reference, so the lines must outlive the cursor. What Next returns points into them
    // and stays valid while the cursor moves on.
    explicit LineCursor(const std::vector<std::string>& lines) : lines_(lines) {}

    bool AtEnd() const { return next_ >= lines_.size(); }
    // Must not be called at the end; callers test AtEnd first.
    const std::string& Next() { return lines_[next_++]; }

    void SkipComments()
    {
        // Stops at an empty line as well, so a blank line ahead of the header makes the callers'
        // header test fail.
        while (!AtEnd() && !lines_[next_].empty() && lines_[next_].front() == '#')
            ++next_;
    }

    // The lines up to the next empty line (consumed) or the end.
    std::vector<std::string> Body()
    {
        std::vector<std::string> body;
        while (!AtEnd()) {
            const std::string& line = Next();
            if (line.empty())
                break;
            // Comment lines are kept here and skipped by ReadFields.
            body.push_back(line);
        }
        return body;
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

// A decimal number of the target type; nullopt for anything else.
template <class Number>
std::optional<Number> ParseDecimal(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    Number value{};
    // from_chars skips no blanks, takes no plus sign and reports values that do not fit: as a
    // 16-bit number "65535" passes and "65536" fails. "12a" fails because parsing stops before the
    // end of the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The fields of a body for the keys of its entry; a later line wins.
KernelIniReader::Fields ReadFields(const std::vector<std::string>& body, std::initializer_list<const char*> keys)
{
    KernelIniReader::Fields fields;
    for (const std::string& line : body) {
        // front() needs a non-empty line, which Body guarantees.
        if (line.front() == '#')
            continue;
        for (const char* key : keys) {
            const std::size_t length = std::char_traits<char>::length(key);
            // The key must be followed directly by "=", so "Titles=x" does not set "Title". Case
            // matters, and the value is kept verbatim with its blanks and further "=" signs.
            if (line.size() > length && line.compare(0, length, key) == 0 && line[length] == '=') {
                fields[key] = line.substr(length + 1);
                break;
            }
        }
    }
    return fields;
}

const std::string* Field(const KernelIniReader::Fields& fields, std::string_view key)
{
    // std::less<> lets the map be searched by string_view without building a string. The returned
    // pointer lives as long as the map.
    const auto found = fields.find(key);
    return found == fields.end() ? nullptr : &found->second;
}

// The field's text, empty when missing.
std::string Text(const KernelIniReader::Fields& fields, std::string_view key)
{
    const std::string* value = Field(fields, key);
    return value ? *value : std::string();
}

bool Present(const KernelIniReader::Fields& fields, std::initializer_list<std::string_view> keys)
{
    // A key with an empty value counts as missing, so "Title=" fails like no title at all.
    return std::all_of(keys.begin(), keys.end(), [&](std::string_view key) { return !Text(fields, key).empty(); });
}

// "", "Yes" or "No": true unless "No".
std::optional<std::int32_t> ParseYesNo(const std::string& text)
{
    // A missing key defaults to 1. Other spellings, such as "yes", give nullopt and make
    // ReadExpert reject its entry.
    if (text.empty() || text == "Yes")
        return 1;
    if (text == "No")
        return 0;
    return std::nullopt;
}

// Orders the records by title, byte by byte; equal titles keep their order.
template <class Record>
void SortByTitle(std::vector<std::unique_ptr<Record>>& records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->GetTitle() < b->GetTitle(); });
}

std::string ErrorText() { return kd::Utf8ToCp1251("...произошла ошибка!"); }

} // namespace

KernelIniReader::KernelIniReader(CKdKernel& kernel, std::vector<std::shared_ptr<CKdExpert>>& handled,
                                 UpdaterLineSink& sink, KernelIniHost& host)
    : kernel_(kernel), handled_(handled), sink_(sink), host_(host)
{
}

std::optional<KernelIniReader::Version> KernelIniReader::ParseVersion(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return std::nullopt;
    const auto major = ParseDecimal<long>(text.substr(0, point));
    const auto minor = ParseDecimal<long>(text.substr(point + 1));
    // The characters are tested too because "-0" parses as 0. Both parts have parsed by then, so
    // neither index falls outside the text. "4.10" gives {4, 10}, which ranks above {4, 9};
    // "1.2.3" fails on its minor part.
    if (!major || !minor || *major < 0 || *minor < 0 || text[0] == '-' || text[point + 1] == '-')
        return std::nullopt;
    return Version{*major, *minor};
}

bool KernelIniReader::Check(const fs::path& file, long takenOver, UpdaterLineSink& sink)
{
    const auto lines = ReadLines(file);
    if (!lines)
        return false;
    LineCursor cursor(*lines);
    cursor.SkipComments();
    if (cursor.AtEnd() || cursor.Next() != kHeaderLine)
        return false;
    // The header's own section does not matter here; it is consumed so that the loop starts at the
    // first entry.
    cursor.Body();

    long experts = 0;
    bool ended = false;
    while (!cursor.AtEnd()) {
        const std::string& line = cursor.Next();
        // Recognised only where an entry could begin. A "[End]" that follows a body without an
        // empty line between is swallowed by Body, and the file then counts as not ended.
        if (line == "[End]") {
            ended = true;
            break;
        }
        // Repeated empty lines between entries are no entry of their own.
        if (line.empty())
            continue;
        // Counts entries by their heading alone, including those that ReadExpert may later reject.
        if (line == "[Expert]")
            ++experts;
        cursor.Body();
    }
    // 12 expert entries and 30 experts taken over give 43. This is posted even when "[End]" was
    // not found.
    sink.Post(kd::Format("NUM_ENRTIES=%ld", 1 + experts + takenOver));
    return ended;
}

bool KernelIniReader::Read(const fs::path& file)
{
    const auto lines = ReadLines(file);
    if (!lines)
        return false;
    LineCursor cursor(*lines);
    cursor.SkipComments();
    if (cursor.AtEnd() || cursor.Next() != kHeaderLine)
        return false;
    // Category order numbers start at 0 for each file read.
    categoryOrder_ = 0;

    std::optional<std::string> iniVersion;
    std::optional<std::string> appVersion;
    for (const std::string& line : cursor.Body()) {
        // Both prefixes are 11 characters long, hence the same offset for the two values. A
        // repeated line replaces the earlier one.
        if (line.starts_with("IniVersion="))
            iniVersion = line.substr(11);
        else if (line.starts_with("AppVersion="))
            appVersion = line.substr(11);
    }
    // A refused version is reported, but the entries are read all the same.
    if (!host_.CheckAppVersion(iniVersion, appVersion))
        sink_.Post(ErrorText());

    while (!cursor.AtEnd()) {
        // The exception leaves the reader at once, with the kernel partly filled; the caller has
        // to discard it.
        if (host_.Cancelled())
            throw kd::CKdException();
        const std::string& line = cursor.Next();
        // The body is consumed before the entry is judged, so a rejected entry leaves the cursor
        // at the next one. A heading that matches no branch is passed over alone, and the lines
        // after it are tested as headings in turn.
        if (line == "[Banner]")
            ReadBanner(ReadFields(cursor.Body(), {"Placement", "Body"}));
        else if (line == "[Zone]")
            ReadZone(ReadFields(cursor.Body(), {"ZNID", "Title"}));
        else if (line == "[Category]")
            ReadCategory(ReadFields(cursor.Body(), {"CTID", "Title", "FullTitle", "Include", "Exclude"}));
        else if (line == "[Channel]")
            ReadChannel(ReadFields(cursor.Body(), {"CHID", "Title", "Zone", "Category", "Available", "Children"}));
        else if (line == "[Adviser]")
            ReadAdviser(ReadFields(cursor.Body(), {"ADID", "Name", "Email", "URL", "Title", "Description"}));
        else if (line == "[Expert]") {
            // The one entry type whose rejection is reported to the user; the results of the
            // others are ignored.
            if (!ReadExpert(ReadFields(cursor.Body(), {"Title", "Comment", "Rating", "Reliable", "File", "Common",
                                                       "Connection"})))
                sink_.Post(ErrorText());
        }
    }

    SortByTitle(kernel_.GetZones());
    SortByTitle(kernel_.GetChannels());

    // This category does not come from the file. It is added after the file's own categories and
    // so takes the number following theirs.
    auto undefined = std::make_unique<CKdCategory>(CKdCategory::kUndefinedId, kd::Utf8ToCp1251("(неопределённая)"),
                                                   std::string(), std::string_view(), std::string_view());
    undefined->SetOrder(static_cast<std::uint8_t>(categoryOrder_++));
    kernel_.GetCategories().push_back(std::move(undefined));

    auto& experts = kernel_.GetExperts();
    // Highest rating first. The kernel is asked instead of the expert because a known expert's new
    // rating is held in the kernel's update.
    const auto byRating = [this](const auto& a, const auto& b) {
        return kernel_.RatingOf(*a) > kernel_.RatingOf(*b);
    };
    // A list already in order is left alone; otherwise experts of equal rating keep their order.
    if (!std::is_sorted(experts.begin(), experts.end(), byRating))
        std::stable_sort(experts.begin(), experts.end(), byRating);
    return true;
}

bool KernelIniReader::ReadBanner(const Fields& fields)
{
    if (!Present(fields, {"Placement", "Body"}))
        return false;
    // Placement values ignore case, unlike keys and headings.
    const std::string placement = kd::ToLower(Text(fields, "Placement"));
    CKdKernel::Banner banner;
    if (placement == "overview")
        banner = CKdKernel::Banner::Overview;
    else if (placement == "catalogue")
        banner = CKdKernel::Banner::Catalogue;
    else if (placement == "announce")
        banner = CKdKernel::Banner::Announce;
    else if (placement == "advice")
        banner = CKdKernel::Banner::Advice;
    else
        return false;
    kernel_.SetBanner(banner, Text(fields, "Body"));
    return true;
}

bool KernelIniReader::ReadZone(const Fields& fields)
{
    if (!Present(fields, {"ZNID", "Title"}))
        return false;
    const auto id = ParseDecimal<std::uint16_t>(Text(fields, "ZNID"));
    if (!id)
        return false;
    kernel_.GetZones().push_back(std::make_unique<CKdZone>(*id, Text(fields, "Title")));
    return true;
}

bool KernelIniReader::ReadCategory(const Fields& fields)
{
    // Exclude may be missing and is then passed on as an empty text.
    if (!Present(fields, {"CTID", "Title", "FullTitle", "Include"}))
        return false;
    const auto id = ParseDecimal<std::uint8_t>(Text(fields, "CTID"));
    if (!id)
        return false;
    auto category = std::make_unique<CKdCategory>(*id, Text(fields, "Title"), Text(fields, "FullTitle"),
                                                  Text(fields, "Include"), Text(fields, "Exclude"));
    // The number is taken after the checks, so rejected categories leave no gaps.
    category->SetOrder(static_cast<std::uint8_t>(categoryOrder_++));
    kernel_.GetCategories().push_back(std::move(category));
    return true;
}

bool KernelIniReader::ReadChannel(const Fields& fields)
{
    if (!Present(fields, {"CHID", "Title", "Zone"}))
        return false;
    // Channel ids index tables of kIdLimit slots.
    const auto isChannelId = [](std::optional<std::uint16_t> id) { return id && *id < CKdChannel::kIdLimit; };
    const auto id = ParseDecimal<std::uint16_t>(Text(fields, "CHID"));
    const auto zone = ParseDecimal<std::uint16_t>(Text(fields, "Zone"));
    // Id 0 passes for the channel itself but is refused for a child below.
    if (!isChannelId(id) || !zone)
        return false;
    // A missing category means 0, while one that is not a number from 0 to 255 rejects the
    // channel.
    std::uint8_t category = 0;
    if (const std::string text = Text(fields, "Category"); !text.empty()) {
        const auto parsed = ParseDecimal<std::uint8_t>(text);
        if (!parsed)
            return false;
        category = *parsed;
    }
    // Only the exact text "0" makes a channel unavailable; a missing key or another value gives 1.
    const std::uint32_t available = Text(fields, "Available") == "0" ? 0 : 1;
    std::vector<std::uint16_t> children;
    if (const std::string text = Text(fields, "Children"); !text.empty()) {
        std::size_t start = 0;
        // With "<=" a trailing comma still yields a last, empty piece: "3,7," gives "3", "7" and
        // "", and the empty one rejects the channel. "3,7" ends after two pieces, as start is then
        // 4 and the size 3.
        while (start <= text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos)
                comma = text.size();
            const auto child = ParseDecimal<std::uint16_t>(std::string_view(text).substr(start, comma - start));
            if (!isChannelId(child) || *child == 0)
                return false;
            children.push_back(*child);
            start = comma + 1;
        }
    }
    // Appended as the last step, so a bad child id leaves no half-built channel in the kernel.
    kernel_.GetChannels().push_back(
        std::make_unique<CKdChannel>(*id, *zone, Text(fields, "Title"), std::move(children), category, available));
    return true;
}

bool KernelIniReader::ReadAdviser(const Fields& fields)
{
    // Email and URL are optional.
    if (!Present(fields, {"ADID", "Name", "Title", "Description"}))
        return false;
    const auto id = ParseDecimal<std::uint32_t>(Text(fields, "ADID"));
    if (!id)
        return false;
    kernel_.GetAdvisers().push_back(std::make_unique<CKdAdviser>(*id, Text(fields, "Name"), Text(fields, "Email"),
                                                                 Text(fields, "URL"), Text(fields, "Title"),
                                                                 Text(fields, "Description")));
    return true;
}

bool KernelIniReader::ReadExpert(const Fields& fields)
{
    if (!Present(fields, {"Title", "Rating", "File", "Connection"}))
        return false;
    const auto rating = ParseDecimal<std::uint16_t>(Text(fields, "Rating"));
    // Reliable and Common may be missing and then count as "Yes"; a value other than "Yes" or "No"
    // rejects the entry.
    const auto reliable = ParseYesNo(Text(fields, "Reliable"));
    const auto common = ParseYesNo(Text(fields, "Common"));
    std::uint16_t policy = 0;
    const std::string file = Text(fields, "File");
    // The file name becomes an archive name and a module file name.
    if (!rating || !reliable || !common || !ParseConnectionPolicy(Text(fields, "Connection"), policy) ||
        !kd::IsPlainFileName(file))
        return false;
    const std::string title = Text(fields, "Title");
    const std::string comment = Text(fields, "Comment");

    auto& experts = kernel_.GetExperts();
    const auto known = std::find_if(experts.begin(), experts.end(),
                                    [&](const auto& expert) { return expert->IsModule(file, false); });
    if (known != experts.end()) {
        const std::shared_ptr<CKdExpert> expert = *known;
        // Other threads read this object; the values wait for the hand-over.
        CKdKernel::ExpertUpdate& update = kernel_.UpdateOf(expert);
        // These values are stored before the download and stay pending if it fails. The expert is
        // then not in handled_, so a later module check by the update job can try it again.
        update.rating = *rating;
        update.reliable = *reliable;
        update.common = *common;
        update.connectionPolicy = policy;
        update.comment = comment;
        // Rating 0 stops the download but still updates the known expert. Experts other than
        // binary ones have no module archive to fetch.
        if (*rating != 0 && dynamic_cast<CKdBinaryExpert*>(expert.get()) != nullptr) {
            sink_.Post(kd::Format(kd::Utf8ToCp1251("Загружаем модуль %s...").c_str(), kd::ToUpper(title).c_str()));
            const std::time_t before = kernel_.ModuleTimeOf(*expert);
            // The host changes this copy; comparing it with before tells whether there is a new
            // module time to store.
            std::time_t time = before;
            if (!host_.DownloadExpertModule(file, time))
                return false;
            sink_.PostEmpty();
            if (time == before)
                sink_.Post(kd::Utf8ToCp1251("...модуль в обновлении не нуждается!"));
            else
                update.serverModuleTime = time;
        }
        handled_.push_back(expert);
        return true;
    }
    // An unknown expert rated 0 is not created, yet its entry counts as taken and no error is
    // posted.
    if (*rating == 0)
        return true;

    const std::string lower = kd::ToLower(file);
    std::shared_ptr<CKdExpert> created;
    // The file's extension decides which kind of expert is created.
    if (lower.ends_with(".zip")) {
        sink_.Post(kd::Format(kd::Utf8ToCp1251("Загружаем модуль %s...").c_str(), kd::ToUpper(title).c_str()));
        // With no module held yet, time 0 lets a server file of any later date count as newer.
        std::time_t time = 0;
        if (!host_.DownloadExpertModule(file, time))
            return false;
        // Dropping the last 3 characters keeps the dot: "abc.zip" becomes "abc." and then
        // "abc.dll".
        auto binary = std::make_shared<CKdBinaryExpert>(file.substr(0, file.size() - 3) + "dll", comment, *rating,
                                                        *reliable, *common, policy);
        // The new expert is not shared with the current kernel, so its time is set directly
        // instead of through an update.
        binary->SetServerModuleTime(time);
        created = std::move(binary);
    } else if (lower.ends_with(".kds")) {
        created = std::make_shared<CKdScriptExpert>(file, comment, *rating, *reliable, *common, policy);
    } else {
        // An entry with another extension is ignored without an error text.
        return true;
    }
    // Both lists hold the same object; the second call may move the pointer because it is not used
    // afterwards.
    experts.push_back(created);
    handled_.push_back(std::move(created));
    return true;
}
