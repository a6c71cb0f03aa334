#pragma once
// One page format of a print template: the paper, its margins, the columns
// and the spacing of the lines of one text. Measures are whole millimetres
// as the description gives them; the line spacing is in half line heights,
// so that successive lines of a text stand (1 + Line / 2) line heights
// apart.

#include <cstdint>
#include <string>

namespace kd {
class XmlNode;
}

struct CKdPrintLayout {
    std::string Name; // shown in the page-format chooser
    std::int32_t PageWidth = 0;
    std::int32_t PageHeight = 0;
    std::int32_t Columns = 0;
    std::int32_t FromHeader = 0; // between the header rule and the content
    std::int32_t FromFooter = 0; // between the content and the footer rule
    std::int32_t MarginLeft = 0;
    std::int32_t MarginTop = 0;
    std::int32_t MarginRight = 0;
    std::int32_t MarginBottom = 0;
    std::int32_t MarginColumn = 0; // between columns
    double Line = 0;

    // A Layout element: its text is the name; each attribute present and not
    // empty is read, numbers by their leading digits.
    static CKdPrintLayout FromXml(const kd::XmlNode& element);

    // What a template without page formats prints on: A4 in one column with
    // margins of 15 mm.
    static const CKdPrintLayout& BuiltInA4();
};
