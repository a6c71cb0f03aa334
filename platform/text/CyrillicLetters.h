#pragma once
// The Russian letters (А to я, Ё and ё) in the Cyrillic code pages that
// listings arrive in. Only the 66 letters are mapped; every other byte,
// pseudo-graphics included, stays as it is.

#include <string>
#include <string_view>

namespace kd {

enum class CyrillicCodePage {
    Dos866,
    Windows1251,
    Koi8R,
    Iso8859_5,
};

// The letters of the code page as Windows-1251 letters.
void LettersToCp1251(std::string& text, CyrillicCodePage page);
// The Windows-1251 letters in the code page.
std::string LettersFromCp1251(std::string_view text, CyrillicCodePage page);

} // namespace kd
