#pragma once
// A director as the dossier lists one, "Фамилия, Имя /Surname, Name/", taken
// apart into the four boxes of the director dialog and put together again.
// Texts are Windows-1251.

#include <string>
#include <string_view>

struct DirectorName {
    std::string russianSurname;
    std::string russianName;
    std::string nativeSurname;
    std::string nativeName;

    // The part before the first "/" is the Russian name, the part after it
    // (less one closing "/") the native one; each splits at a comma after
    // its first character into surname and first name.
    static DirectorName Parse(std::string_view text);
    // The four parts with their leading and trailing blanks removed.
    DirectorName Trimmed() const;
    // Refused when both surnames are empty.
    bool HasSurname() const { return !russianSurname.empty() || !nativeSurname.empty(); }
    // "Russian /native/", or the Russian part alone without a native one.
    std::string Text() const;
};
