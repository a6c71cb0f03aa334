/*
 * Picks one of three plural forms by the last digits of the count and formats the number into it.
 */
#include "views/logic/ShownCountText.h"

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

std::string ShownCountText(std::size_t rows, bool films)
{
    if (rows == 0)
        return {};
    static const char* const kProgrammes[] = {"Показана %ld передача", "Показано %ld передачи",
                                              "Показано %ld передач"};
    static const char* const kFilms[] = {"Показан %ld фильм", "Показано %ld фильма", "Показано %ld фильмов"};
    const std::size_t tens = rows % 100;
    const std::size_t units = rows % 10;
    // Endings 5 to 20 are settled before the last digit is looked at: 11 gives form 2, while 21
    // gives 0, 22 gives 1 and 25 gives 2.
    const int form = tens >= 5 && tens <= 20 ? 2 : units == 1 ? 0 : units >= 2 && units <= 4 ? 1 : 2;
    const std::string format = kd::Utf8ToCp1251((films ? kFilms : kProgrammes)[form]);
    return kd::Format(format.c_str(), static_cast<long>(rows));
}
