/*
 * Checks a name by its bytes alone, without looking at the disk.
 */
#include "platform/module/PlainFileName.h"

namespace kd {

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20)
            return false;
    }
    // Refuses two dots in a row anywhere, so "a..b" fails too.
    return name.find("..") == std::string_view::npos;
}

} // namespace kd
