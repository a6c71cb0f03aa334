/*
 * Converts three Russian search messages from UTF-8 literals to Windows-1251 once each, on first
 * call, and returns references to function-local statics that stay valid until program exit.
 */
#include "views/logic/ProgrammeSearchTexts.h"

#include "platform/text/Cp1251.h"

const std::string& ProgrammeSearchTexts::WrapToStart()
{
    static const std::string text = kd::Utf8ToCp1251("Достигнут конец списка. Искать с начала?");
    return text;
}

const std::string& ProgrammeSearchTexts::WrapToEnd()
{
    static const std::string text = kd::Utf8ToCp1251("Достигнуто начало списка. Искать с конца?");
    return text;
}

const std::string& ProgrammeSearchTexts::NothingFound()
{
    static const std::string text = kd::Utf8ToCp1251("Ни одна передача не найдена!");
    return text;
}
