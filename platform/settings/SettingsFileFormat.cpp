/*
 * Turns a settings tree into its text form and back. Both directions work on Windows-1251 bytes
 * inside: Write builds the whole text in that code page and converts it to UTF-8 at the end, while
 * Read converts each line before taking it apart. Writing walks the tree with an explicit stack,
 * and reading keeps a pointer to the section opened last, to which value lines are added. The
 * first bad line ends the reading, and the tree built so far is dropped. The escapes written here
 * and those understood by the readers have to stay matched, or a round trip breaks.
 */
#include "platform/settings/SettingsFileFormat.h"

#include <cstdint>

#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"

namespace kd {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// With \r among the blanks, files with CRLF line ends read like those with plain LF.
constexpr std::string_view kLineBlanks = " \t\r";

// Bytes that would break a line or vanish in an editor: the controls and 0x98,
// which the code page leaves unassigned (it reads as the C1 control U+0098).
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == 0x98;
}

void AppendHex(std::string& out, unsigned char c)
{
    // High half first: 0x98 gives "98", 0x0A gives "0a".
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0x0F];
}

// Two hex digits at the position, or -1.
int HexByte(std::string_view text, std::size_t at)
{
    // Both digits must lie inside the text, so a lone digit at the end counts as malformed.
    if (at + 2 > text.size())
        return -1;
    const int high = HexDigitValue(text[at]);
    const int low = HexDigitValue(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// "%" is escaped itself, so that a "%" in a header can only start an escape. "]" needs none: the
// reader takes the last character of the line as the closing bracket, so "[a]b]" names the section
// "a]b".
void AppendSectionName(std::string& out, std::string_view name)
{
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte) || c == '%') {
            out += '%';
            AppendHex(out, byte);
        } else {
            out += c;
        }
    }
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (IsControl(static_cast<unsigned char>(c))) {
                out += "\\x";
                AppendHex(out, static_cast<unsigned char>(c));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Numbers are written signed, so one read as 4294967295 is written back as -1. An empty block
// gives "hex:" with nothing after it.
void AppendValue(std::string& out, const SettingsValue& value)
{
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        out += "dword:";
        out += std::to_string(*number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        out += "str:";
        AppendQuoted(out, *text);
    } else {
        out += "hex:";
        for (const std::uint8_t byte : std::get<std::vector<std::uint8_t>>(value))
            AppendHex(out, byte);
    }
}

// Every section below the root in depth-first order, parents first and
// children by name, each with its header and values.
void AppendSections(std::string& out, const SettingsSection& root)
{
    // One entry for each section whose children are being walked; the stack of them stands in for
    // recursion, so depth costs heap and not call stack.
    struct Level {
        SettingsSection::Children::const_iterator next;
        SettingsSection::Children::const_iterator end;
        std::size_t pathLength; // of the parent's path in `path`
    };
    std::string path;
    std::vector<Level> levels {{root.children().begin(), root.children().end(), 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        // Advances the stored iterator before the child's own level goes on the stack, so the walk
        // resumes at the next sibling.
        const auto& [name, child] = *level.next++;
        // Cuts off what an earlier sibling and its descendants left. After "Settings\General", a
        // level with pathLength 8 goes back to "Settings" before the next name is joined on; at
        // the top the length is 0 and no backslash is added.
        path.resize(level.pathLength);
        if (!path.empty())
            path += '\\';
        AppendSectionName(path, name);
        out += '[';
        out += path;
        out += "]\n";
        for (const auto& [valueName, value] : child->values()) {
            AppendQuoted(out, valueName);
            out += '=';
            AppendValue(out, value);
            out += '\n';
        }
        // Has to come last: push_back may move the levels and leave the reference `level`
        // dangling.
        levels.push_back({child->children().begin(), child->children().end(), path.size()});
    }
}

// Reads one line of Windows-1251 text; each method leaves the reason in error
// when it fails.
class LineReader {
public:
    // Keeps only a view, so the line must outlive the reader.
    explicit LineReader(std::string_view line) : line_(line) {}

    bool AtEnd() const { return at_ == line_.size(); }

    // Moves on only when the text matches, so a failed call leaves the position for trying another
    // prefix.
    bool Skip(std::string_view expected)
    {
        if (line_.substr(at_, expected.size()) != expected)
            return false;
        at_ += expected.size();
        return true;
    }

    // Undoes AppendQuoted and stops just behind the closing quote, where the caller goes on with
    // "=" or the end of the line.
    std::optional<std::string> Quoted(std::string& error)
    {
        if (!Skip("\"")) {
            error = "a quoted text was expected";
            return std::nullopt;
        }
        std::string text;
        while (at_ < line_.size()) {
            const char c = line_[at_++];
            if (c == '"')
                return text;
            if (c != '\\') {
                text += c;
                continue;
            }
            // A backslash as the last character has nothing to escape; it is reported as a text
            // that does not end.
            if (at_ == line_.size())
                break;
            switch (const char escaped = line_[at_++]) {
            case '\\': case '"': text += escaped; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'x': {
                // HexByte only looks, so the position is moved past the two digits afterwards.
                const int byte = HexByte(line_, at_);
                if (byte < 0) {
                    error = "\\x needs two hex digits";
                    return std::nullopt;
                }
                text += static_cast<char>(byte);
                at_ += 2;
                break;
            }
            default:
                error = std::string("unknown escape \\") + escaped;
                return std::nullopt;
            }
        }
        error = "the quoted text does not end";
        return std::nullopt;
    }

    std::optional<SettingsValue> Value(std::string& error)
    {
        if (Skip("dword:"))
            return Number(error);
        if (Skip("str:")) {
            auto text = Quoted(error);
            if (!text)
                return std::nullopt;
            return SettingsValue(std::move(*text));
        }
        if (Skip("hex:"))
            return Bytes(error);
        error = "unknown kind of value";
        return std::nullopt;
    }

private:
    std::optional<SettingsValue> Number(std::string& error)
    {
        const bool negative = Skip("-");
        // The digits are gathered without their sign, hence a limit for each sign: -2147483648 and
        // 4294967295 are both accepted.
        const std::int64_t limit = negative ? 2147483648LL : 4294967295LL;
        std::int64_t value = 0;
        const std::size_t first = at_;
        while (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9') {
            value = value * 10 + (line_[at_++] - '0');
            // Checked after each digit, so value never exceeds 42949672959 and a long run of
            // digits cannot overflow the 64 bits.
            if (value > limit) {
                error = "the number does not fit in 32 bits";
                return std::nullopt;
            }
        }
        // Catches "dword:" and "dword:-", which have no digit at all.
        if (at_ == first) {
            error = "a decimal number was expected";
            return std::nullopt;
        }
        // Going through uint32_t takes the number modulo 2^32: 4294967295 becomes -1, and
        // -2147483648 stays as it is.
        return SettingsValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(negative ? -value : value)));
    }

    // Runs to the end of the line, since a block has no closing mark; an odd number of digits
    // fails at the last one.
    std::optional<SettingsValue> Bytes(std::string& error)
    {
        std::vector<std::uint8_t> bytes;
        while (at_ < line_.size()) {
            const int byte = HexByte(line_, at_);
            if (byte < 0) {
                error = "hex bytes are two hex digits each";
                return std::nullopt;
            }
            bytes.push_back(static_cast<std::uint8_t>(byte));
            at_ += 2;
        }
        return SettingsValue(std::move(bytes));
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

std::optional<std::vector<std::string>> ReadSectionPath(std::string_view path, std::string& error)
{
    // Starts with one empty name for the characters to go into, so an empty path is refused below
    // like any other empty part.
    std::vector<std::string> names(1);
    for (std::size_t at = 0; at < path.size(); ++at) {
        const char c = path[at];
        if (c == '\\') {
            names.emplace_back();
        } else if (c == '%') {
            const int byte = HexByte(path, at + 1);
            // An escaped backslash is refused because a name holding one could not be told from
            // two names in a store path.
            if (byte < 0 || byte == '\\') {
                error = "% needs two hex digits other than 5c";
                return std::nullopt;
            }
            names.back() += static_cast<char>(byte);
            // Skips the two digits; the loop itself steps over the "%".
            at += 2;
        } else {
            names.back() += c;
        }
    }
    // Checked once at the end, which covers a leading, a trailing and a doubled backslash alike.
    for (const std::string& name : names) {
        if (name.empty()) {
            error = "a section name is empty";
            return std::nullopt;
        }
    }
    return names;
}

std::string_view TrimmedLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(kLineBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = line.find_last_not_of(kLineBlanks);
    return line.substr(first, last - first + 1);
}

} // namespace

// The root gets no header, so only the sections below it and their values are written.
std::string SettingsFileFormat::Write(const SettingsSection& root)
{
    std::string text = "# Kadrum settings\n";
    AppendSections(text, root);
    return Cp1251ToUtf8(text);
}

std::optional<SettingsSection> SettingsFileFormat::Read(std::string_view text, std::string& error)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    SettingsSection root;
    // Points into root. Sections are held by unique_ptr, so adding others does not move the one it
    // points to.
    SettingsSection* current = nullptr;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = TrimmedLine(text.substr(0, end));
        // The last line may lack its newline; the rest of the text is then used up and the loop
        // ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++lineNumber;
        if (raw.empty() || raw.front() == '#')
            continue;

        const auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        };
        // Only text the code page holds can come back the same.
        const std::string line = Utf8ToCp1251(raw);
        if (Cp1251ToUtf8(line) != raw)
            return fail("not UTF-8 text of Windows-1251 characters");

        if (line.front() == '[') {
            // Two characters at least, so that size() - 2 below cannot wrap around. "[]" passes
            // here and fails as an empty name.
            if (line.size() < 2 || line.back() != ']')
                return fail("a section header ends with ]");
            std::string reason;
            const auto names = ReadSectionPath(std::string_view(line).substr(1, line.size() - 2), reason);
            if (!names)
                return fail(reason);
            if (names->size() > kMaxDepth)
                return fail("the section path is deeper than " + std::to_string(kMaxDepth) + " names");
            // Make returns the existing section for a repeated header, so its earlier values stay.
            current = &root.Make(std::vector<std::string_view>(names->begin(), names->end()));
            continue;
        }
        if (!current)
            return fail("a value comes before the first section");
        LineReader reader(line);
        std::string reason;
        auto name = reader.Quoted(reason);
        if (!name)
            return fail(reason);
        if (!reader.Skip("="))
            return fail("= was expected after the name");
        auto value = reader.Value(reason);
        if (!value)
            return fail(reason);
        // Refuses leftovers such as the " 2" in "dword:1 2".
        if (!reader.AtEnd())
            return fail("text after the value");
        current->SetValue(*name, std::move(*value));
    }
    return root;
}

} // namespace kd
