/*
 * Splits at the first comma only and joins the halves in reverse: "A, B, C" becomes "B, C A".
 */
#include "encyclopedia/SwapSurnameAndName.h"

#include "platform/text/StringOps.h"

std::string SwapSurnameAndName(const std::string& text)
{
    const int comma = kd::Find(text, ',');
    if (comma < 0)
        return text;
    std::string before = kd::Left(text, comma);
    std::string after = kd::Mid(text, comma + 1);
    kd::TrimRight(before);
    kd::TrimLeft(after);
    return after + ' ' + before;
}
