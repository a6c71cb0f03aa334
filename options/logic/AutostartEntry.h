#pragma once
// The entry that starts the program with the user's session: a desktop entry
// file in the XDG autostart folder, present while the program is to start
// with the session. Its Exec line quotes the program file by the Desktop
// Entry rules, so that no blank, quote, "$", "`", "\" or "%" in the path
// changes the command that runs.

#include <filesystem>
#include <string>

class AutostartEntry {
public:
    // $XDG_CONFIG_HOME/autostart/kadrum.desktop (~/.config without the
    // variable).
    static std::filesystem::path DefaultPath();

    explicit AutostartEntry(std::filesystem::path file = DefaultPath());

    const std::filesystem::path& GetPath() const { return file_; }

    // Writes the entry for the program file (with its folders); false when
    // that fails.
    bool Write(const std::filesystem::path& program) const;
    // Removes the entry; an absent one is no failure.
    bool Remove() const;

    // The file's text for the program file.
    static std::string Contents(const std::filesystem::path& program);
    // The value of the Exec key: the path as one quoted argument, escaped for
    // the quoting, the field codes and the string value in that order.
    static std::string ExecValue(const std::filesystem::path& program);

private:
    std::filesystem::path file_;
};
