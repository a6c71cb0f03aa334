/*
 * Splits a director line at its first slash, then each half at its first comma, and joins the
 * parts again with the same separators. Parse and Text are near inverses: blanks around the
 * separators are normalised.
 */
#include "dialogs/logic/DirectorName.h"

#include "platform/text/StringOps.h"

namespace {

void SplitName(std::string_view text, std::string& surname, std::string& name)
{
    const std::string trimmed = kd::Trimmed(text);
    const int comma = kd::Find(trimmed, ',');
    // A comma in first place leaves no surname before it, so such a text stays whole as the
    // surname.
    if (comma >= 1) {
        surname = kd::Left(trimmed, comma);
        kd::TrimRight(surname);
        name = kd::Mid(trimmed, comma + 1);
        kd::TrimLeft(name);
    } else {
        surname = trimmed;
        name.clear();
    }
}

std::string JoinName(const std::string& surname, const std::string& name)
{
    if (name.empty())
        return surname;
    return surname.empty() ? name : surname + ", " + name;
}

} // namespace

DirectorName DirectorName::Parse(std::string_view text)
{
    DirectorName director;
    const int slash = kd::Find(text, '/');
    if (slash < 0) {
        SplitName(text, director.russianSurname, director.russianName);
        return director;
    }
    SplitName(text.substr(0, static_cast<std::size_t>(slash)), director.russianSurname, director.russianName);
    std::string_view native = text.substr(static_cast<std::size_t>(slash) + 1);
    // Only a slash in the very last position is dropped. "Лин, Дэвид /Lean, David/" leaves "Lean,
    // David", split into "Lean" and "David".
    if (!native.empty() && native.back() == '/')
        native.remove_suffix(1);
    SplitName(native, director.nativeSurname, director.nativeName);
    return director;
}

DirectorName DirectorName::Trimmed() const
{
    return {kd::Trimmed(russianSurname), kd::Trimmed(russianName), kd::Trimmed(nativeSurname),
            kd::Trimmed(nativeName)};
}

std::string DirectorName::Text() const
{
    // An empty Russian part still gets the separator, so a lone native name comes out as " /Lean,
    // David/", which Parse reads back correctly.
    const std::string russian = JoinName(russianSurname, russianName);
    const std::string native = JoinName(nativeSurname, nativeName);
    return native.empty() ? russian : russian + " /" + native + "/";
}
