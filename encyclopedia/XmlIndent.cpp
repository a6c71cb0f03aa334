/*
 * Copies the fragment with blanks in front and after each line feed, a final one included.
 */
#include "encyclopedia/XmlIndent.h"

std::string IndentXml(const std::string& fragment, int blanks)
{
    const std::string pad(static_cast<std::size_t>(blanks), ' ');
    std::string out = pad;
    out.reserve(fragment.size() + pad.size() * 4);
    for (char c : fragment) {
        out += c;
        if (c == '\n')
            out += pad;
    }
    return out;
}
