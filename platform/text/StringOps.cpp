/*
 * Searches, cuts, edits and formats byte strings through int positions and counts, with -1 for
 * "not found". Positions and counts outside the text are clamped, so the cutting functions give a
 * shorter or empty result instead of throwing. Searches and cuts leave their input alone; Replace,
 * Remove and the trims other than Trimmed change the caller's string. Sizes are narrowed to int,
 * so texts must stay below 2^31 bytes.
 */
#include "platform/text/StringOps.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace kd {
namespace {

constexpr std::size_t npos = std::string_view::npos;

int Position(std::size_t found) { return found == npos ? -1 : static_cast<int>(found); }

// A start position before the text counts as the beginning.
std::size_t Start(int start) { return start < 0 ? 0 : static_cast<std::size_t>(start); }

int Length(std::string_view text) { return static_cast<int>(text.size()); }

} // namespace

int Find(std::string_view text, std::string_view what, int start) {
    const std::size_t from = Start(start);
    // A start equal to the size passes: an empty what is found at 3 in "abc" from 3, but not from
    // 4.
    if (from > text.size()) return -1;
    return Position(text.find(what, from));
}

int Find(std::string_view text, char what, int start) {
    return Position(text.find(what, Start(start)));
}

int ReverseFind(std::string_view text, char what) { return Position(text.rfind(what)); }

int FindOneOf(std::string_view text, std::string_view set, int start) {
    return Position(text.find_first_of(set, Start(start)));
}

std::string Mid(std::string_view text, int first) {
    // A first past the end makes the count negative, which the other overload clamps to nothing.
    return Mid(text, first, Length(text) - std::max(first, 0));
}

std::string Mid(std::string_view text, int first, int count) {
    const std::int64_t length = Length(text);
    // A negative first moves to 0 without shortening the count: Mid("abcdef", -2, 3) gives "abc".
    const std::int64_t from = std::clamp<std::int64_t>(first, 0, length);
    const std::int64_t taken = std::clamp<std::int64_t>(count, 0, length - from);
    return std::string(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(taken)));
}

std::string Left(std::string_view text, int count) {
    const int taken = std::clamp(count, 0, Length(text));
    return std::string(text.substr(0, static_cast<std::size_t>(taken)));
}

std::string Right(std::string_view text, int count) {
    const int taken = std::clamp(count, 0, Length(text));
    return std::string(text.substr(text.size() - static_cast<std::size_t>(taken)));
}

int Replace(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern would match at done forever, and the loop below would never end.
    if (from.empty()) return 0;
    std::size_t found = text.find(from);
    if (found == npos) return 0;
    // Built apart from text, so from and to may be views into it until the move.
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    int count = 0;
    while (found != npos) {
        out.append(text, done, found - done);
        out.append(to);
        // The search goes on behind the match, never inside inserted text: "aaa" with "aa"
        // replaced by "a" gives "aa", count 1.
        done = found + from.size();
        ++count;
        found = text.find(from, done);
    }
    out.append(text, done, npos);
    text = std::move(out);
    return count;
}

// Replacing a character by itself counts nothing, as the class library does.
int Replace(std::string& text, char from, char to) {
    if (from == to) return 0;
    int count = 0;
    for (char& c : text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int Remove(std::string& text, char what) {
    const auto kept = std::remove(text.begin(), text.end(), what);
    // Counted before the erase, while the leftover tail still shows how many were removed.
    const int count = static_cast<int>(text.end() - kept);
    text.erase(kept, text.end());
    return count;
}

void TrimLeft(std::string& text, std::string_view set) {
    const std::size_t first = text.find_first_not_of(set);
    // A text made up only of set characters is emptied.
    text.erase(0, first == npos ? text.size() : first);
}

void TrimRight(std::string& text, std::string_view set) {
    const std::size_t last = text.find_last_not_of(set);
    text.erase(last == npos ? 0 : last + 1);
}

void Trim(std::string& text, std::string_view set) {
    TrimRight(text, set);
    TrimLeft(text, set);
}

std::string Trimmed(std::string_view text, std::string_view set) {
    const std::size_t first = text.find_first_not_of(set);
    if (first == npos) return {};
    const std::size_t last = text.find_last_not_of(set);
    return std::string(text.substr(first, last - first + 1));
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    // Most texts fit a small buffer: formatted once, not measured first.
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    // The length excludes the terminator: 255 characters still fit, 256 take the second pass. An
    // error gives a negative length and an empty result.
    if (length > 0 && static_cast<std::size_t>(length) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(length));
    } else if (length > 0) {
        out.resize(static_cast<std::size_t>(length));
        // The terminating null lands on the string's own terminator.
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    return out;
}

} // namespace kd
