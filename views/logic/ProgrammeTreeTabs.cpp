/*
 * Builds the tab titles once, on first use, in the index order of the tab constants.
 */
#include "views/logic/ProgrammeTreeTabs.h"

#include "platform/text/Cp1251.h"

const std::vector<std::string>& ProgrammeTreeTabs::Titles()
{
    static const std::vector<std::string> titles {kd::Utf8ToCp1251("Сейчас"), kd::Utf8ToCp1251("Сегодня"),
                                                  kd::Utf8ToCp1251("По дням"), kd::Utf8ToCp1251("По каналам")};
    return titles;
}
