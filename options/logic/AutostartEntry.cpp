/*
 * Write builds the whole text in memory through Contents and ExecValue, then replaces the file in
 * one step; Remove deletes the same file. Disk failures come back as false from both.
 */
#include "options/logic/AutostartEntry.h"

#include <span>
#include <system_error>

#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/settings/UserConfigFolder.h"

namespace {

// Inside double quotes these four characters take a backslash.
std::string QuotedArgument(const std::string& path)
{
    std::string quoted = "\"";
    for (const char c : path) {
        // The backslash must itself be escaped, or one in the path would swallow the character
        // after it.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A literal "%" is no field code.
std::string WithoutFieldCodes(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        // Doubling keeps the percent sign literal: "50%" becomes "50%%".
        if (c == '%')
            escaped += '%';
    }
    return escaped;
}

// The escapes of a string value, which readers undo before the quoting.
std::string StringValue(const std::string& text)
{
    std::string value;
    for (const char c : text) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\r': value += "\\r"; break;
        case '\t': value += "\\t"; break;
        default: value += c;
        }
    }
    return value;
}

} // namespace

std::filesystem::path AutostartEntry::DefaultPath() { return kd::UserConfigFolder() / "autostart" / "kadrum.desktop"; }

AutostartEntry::AutostartEntry(std::filesystem::path file) : file_(std::move(file)) {}

bool AutostartEntry::Write(const std::filesystem::path& program) const
{
    const std::string text = Contents(program);
    std::error_code error;
    // A folder that exists already sets no error here, so a repeated Write goes on to the file.
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        return false;
    try {
        kd::DiskFile::WriteAtomically(
            file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0644);
    } catch (const kd::FileException&) {
        return false;
    }
    return true;
}

bool AutostartEntry::Remove() const
{
    std::error_code error;
    std::filesystem::remove(file_, error);
    // remove returns false for an absent file without setting an error, so the code is tested and
    // not the result.
    return !error;
}

std::string AutostartEntry::Contents(const std::filesystem::path& program)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kadrum\n"
           "Exec=" + ExecValue(program) + "\n"
           "Terminal=false\n";
}

std::string AutostartEntry::ExecValue(const std::filesystem::path& program)
{
    // A reader undoes the layers from the outside in, so the string escapes must come last. The
    // path /a$b is quoted as "/a\$b" and stored as "/a\\$b"; in another order the added
    // backslashes would not survive the reading.
    return StringValue(WithoutFieldCodes(QuotedArgument(program.string())));
}
