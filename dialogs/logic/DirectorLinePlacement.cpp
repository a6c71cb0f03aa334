/*
 * Compares a new director line with the listed ones, ignoring case, through the short form each
 * two-form line has. Find only reports a match; changing the list is left to its caller.
 */
#include "dialogs/logic/DirectorLinePlacement.h"

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

std::optional<std::string> DirectorLinePlacement::ShortForm(std::string_view line)
{
    const int slash = kd::Find(line, '/');
    if (slash < 0)
        return std::nullopt;
    std::string form = kd::Trimmed(line.substr(0, static_cast<std::size_t>(slash)));
    if (form.empty())
        return std::nullopt;
    return form;
}

DirectorLinePlacement::Match DirectorLinePlacement::Find(const std::vector<std::string>& lines, std::string_view line)
{
    const std::optional<std::string> shortOfNew = ShortForm(line);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& listed = lines[i];
        if (kd::EqualsNoCase(listed, line))
            return {Kind::AlreadyListed, i};
        // With "A" listed, the new line "A / B" replaces it; with "A / B" listed, "A" is already
        // there. "A / B" and "A / C" do not match, as short forms are not compared with each
        // other.
        if (shortOfNew && kd::EqualsNoCase(listed, *shortOfNew))
            return {Kind::ReplacesShort, i};
        const std::optional<std::string> shortOfListed = ShortForm(listed);
        if (shortOfListed && kd::EqualsNoCase(line, *shortOfListed))
            return {Kind::AlreadyListed, i};
    }
    return {};
}
