#pragma once
// The program's string table: texts addressed by number, as the program's
// resources hold them (Windows-1251). The resources fill it at start-up;
// until then, and in tests, it holds what was set. The program-wide table is
// Program(); its operations may be called from any thread.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class StringTable {
public:
    static StringTable& Program();

    void Set(unsigned id, std::string_view text);
    // nullopt when the table has no text of that number.
    std::optional<std::string> Find(unsigned id) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::map<unsigned, std::string> texts_;
};
