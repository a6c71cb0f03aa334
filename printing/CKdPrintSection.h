#pragma once
// The style of one kind of printed text: its font description ("face,
// style, size"), indents from the column's edges and space above and below
// in millimetres, and for the day and channel headings whether they start a
// new column or page and how they are aligned.

#include <cstdint>
#include <string>

namespace kd {
class XmlNode;
}

struct CKdPrintSection {
    enum Break : std::int32_t { kContinuous = 0, kNewColumn = 1, kNewPage = 2 };
    enum Align : std::int32_t { kLeft = 1, kCenter = 2, kRight = 3 };

    std::string Font;
    std::int32_t Left = 0;
    std::int32_t Before = 0;
    std::int32_t Right = 0;
    std::int32_t After = 0;
    std::int32_t BreakMode = kContinuous;
    std::int32_t AlignMode = kCenter;

    // A Section element: its text is the font; the numbers present and not
    // empty are read by their leading digits; Break and Align by their exact
    // words ("Continuos", "NewColumn", "NewPage"; "Left", "Center",
    // "Right"), anything else keeping the default.
    static CKdPrintSection FromXml(const kd::XmlNode& element);
};
