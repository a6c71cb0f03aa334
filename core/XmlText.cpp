#include "core/XmlText.h"

namespace {

// One pass over the text; the same as replacing "&" first and the others
// after it, so no reference is escaped twice.
std::string EscapeMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

std::string EscapeXmlText(std::string_view text) { return EscapeMarkup(text); }

std::string EscapeXmlAttribute(std::string_view text) { return EscapeMarkup(text); }
