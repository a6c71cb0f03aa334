#pragma once
// The print view: lays out the print items of a run into columns and pages
// and draws any page, for the preview and for the printer alike, so that
// paper and preview agree. The first layout collects the run's items
// through its print template (Print document, style sheet, items), measures
// and word-wraps every text in the template's fonts, keeps headings with
// what follows them, moves short programmes whole to the next column and
// splits long ones into continuation items. A page is drawn from the laid
// out items with the header and footer texts the template gives for it.
//
// It works in hundredths of a millimetre with y growing upwards from the
// page's top at 0 (every position on the page has y at or below 0); template
// measures are millimetres times 100. Measuring and drawing go through
// PrintTextMetrics and PrintCanvas, so the layout runs without windows.
//
// The run's parameters are borrowed: the preview owns them. A layout happens
// once (a failed collection included) until Relayout; changing the
// parameters calls for Relayout.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/CKdPrintItem.h"
#include "printing/CKdPrintTemplate.h"
#include "printing/PrintCanvas.h"
#include "printing/PrintFontSpec.h"

class ProgressSink;
struct ExportParams;

class CKdPrintView {
public:
    // The texts measured for the time column and the line unit.
    static constexpr std::string_view kTimeSample = "88:88";
    static constexpr std::string_view kLineSample = "QWERTYUIOPASDFGHJKLZXCVBNM";

    // Where a page's header and footer go and the content area they leave.
    struct PageFrame {
        CKdPrintTemplate::PageTexts texts;
        bool header = false;
        bool footer = false;
        std::int32_t left = 0;  // the left margin, where the left texts start
        std::int32_t right = 0; // the right margin, where the right texts end
        std::int32_t headerTop = 0;
        std::int32_t headerRightX = 0;
        std::int32_t headerRule = 0;
        std::int32_t footerLeftTop = 0;
        std::int32_t footerRightTop = 0;
        std::int32_t footerRightX = 0;
        std::int32_t footerRule = 0;
        std::int32_t contentTop = 0;
        std::int32_t contentBottom = 0;
    };

    // The run (null: none) whose template, layout index and choices the view
    // follows; discards any layout.
    void SetParams(ExportParams* params);
    ExportParams* GetParams() const { return params_; }
    // The run's print template; null without one.
    CKdPrintTemplate* GetTemplate() const;
    // The page format chosen by the run's layout index (CKdPrintTemplate::
    // ChooseLayout); the built-in A4 without a template.
    const CKdPrintLayout& GetLayout() const;

    // Makes the fonts of the template's sections in the order Day, Channel,
    // Topic, Info, Comment, Time, Header, Footer, stopping at the first
    // description that fails: that font and the later ones stay absent.
    void LoadFonts();
    // Null when absent; text is then measured and drawn in the font
    // selected before.
    const PrintFontSpec* GetFont(CKdPrintTemplate::Section section) const;

    bool IsLaidOut() const { return laidOut_; }
    // 0 before the layout.
    int GetPageCount() const { return pageCount_; }
    const std::vector<CKdPrintItem>& GetItems() const { return items_; }

    // The page's header and footer texts from the template and where they
    // and the content go.
    PageFrame MeasureFrame(PrintTextMetrics& metrics, int page);
    // When not laid out yet: the fonts, then the layout in the content area
    // of that page. Progress, when given, runs from 0 to 1000.
    void LayOut(PrintTextMetrics& metrics, int page, ProgressSink* progress);
    // Collects the run's items and lays them out between the content top a
    // and bottom b; the page count. With a at or below b nothing fits: no
    // item is placed and the run has one empty page.
    int LayoutPages(PrintTextMetrics& metrics, std::int32_t a, std::int32_t b, ProgressSink* progress);
    // The layout of collected items (the fonts loaded); progress, when given,
    // runs from 750 to 1000.
    int LayoutItems(PrintTextMetrics& metrics, std::int32_t a, std::int32_t b, std::vector<CKdPrintItem> items,
                    ProgressSink* progress);
    // Discards the items, so that the next page drawn lays out anew.
    void Relayout();
    // The page's header, footer and items; lays out first when needed.
    void DrawPage(PrintCanvas& canvas, int page);

    // Word-wraps the text in place to the width in the selected font (lines
    // broken at blanks, a word wider than the width kept whole) and gives
    // the widest line and the height of all lines.
    static PrintExtent MeasureText(PrintTextMetrics& metrics, std::string& text, std::int32_t width, double line);
    // Moves the last lines of the text to the front of the rest until their
    // height covers the overflow (never the first line); the height moved.
    static std::int32_t CutText(PrintTextMetrics& metrics, std::string& text, std::string& rest,
                                std::int32_t overflow, double line);
    // The headings at the end of the first count items, of the last one's
    // page, follow into the new column: moved by newX - oldX and to y, onto
    // the page; y becomes their bottom. Items never placed are passed over.
    // False when the last placed item is a programme (or none is there).
    static bool CarryHeadings(std::vector<CKdPrintItem>& items, std::size_t count, std::int32_t oldX,
                              std::int32_t newX, std::int32_t page, std::int32_t& y);
    // The lines of the text at their steps of (1 + Line / 2) line heights
    // from the box's top-left corner, as they are: no clipping, no alignment.
    static void DrawLines(PrintCanvas& canvas, const std::string& text, const PrintBox& box, double line);

private:
    void SelectFont(PrintTextMetrics& metrics, CKdPrintTemplate::Section section) const;

    ExportParams* params_ = nullptr;
    std::vector<CKdPrintItem> items_;
    int pageCount_ = 0;
    bool laidOut_ = false;
    std::array<std::optional<PrintFontSpec>, CKdPrintTemplate::kSectionCount> fonts_;
};
