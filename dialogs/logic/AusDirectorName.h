#pragma once
// A favourite director's stored name taken apart into the surname and the
// first name the director editor shows, and put together again: "Surname,
// Name", or the surname alone. Texts are Windows-1251.

#include <string>
#include <string_view>

struct AusDirectorName {
    std::string surname;
    std::string firstName;

    // Splits at the first comma: the surname before it (the whole text
    // without one), the first name after it, each trimmed.
    static AusDirectorName Split(std::string_view stored);
    // Both parts trimmed.
    AusDirectorName Trimmed() const;
    // The surname, with ", " and the first name when there is one.
    std::string Join() const;
};
