/*
 * Lays the collected print items out into columns and pages and draws one page of the result.
 * LayOut and DrawPage load the fonts, measure a page's frame and let PageLayoutRun give the items
 * their boxes and page numbers, which are kept until SetParams or Relayout drops them. Measuring
 * rewrites the texts with line feeds at the wrap points, and drawing relies on them, so both need
 * the same fonts and line spacing. The content's top and bottom come from the one page measured
 * for the layout and hold for all pages.
 */
#include "printing/CKdPrintView.h"

#include <algorithm>
#include <cmath>

#include "core/ProgressSink.h"
#include "platform/text/StringOps.h"
#include "printing/ExportParams.h"

namespace {

using Section = CKdPrintTemplate::Section;

constexpr std::int32_t kRuleWidth = 3;
constexpr std::int32_t kUnitsPerMillimetre = 100;

std::int32_t Units(std::int32_t millimetres) { return millimetres * kUnitsPerMillimetre; }
std::int32_t Truncate(double value) { return static_cast<std::int32_t>(value); }

// One run of the layout over the collected items: the column and page being
// filled, where the next block goes and the space already left below the
// last one. Items are laid out into a new list in their order, continuation
// items right after the item they continue, so that the item being laid out
// is always the list's last.
class PageLayoutRun {
public:
    PageLayoutRun(const CKdPrintView& view, const CKdPrintTemplate& print, PrintTextMetrics& metrics,
                  std::int32_t a, std::int32_t b)
        : view_(view), print_(print), metrics_(metrics), layout_(view.GetLayout()), a_(a), b_(b),
          line_(layout_.Line)
    {
        // The column width in millimetres. A page of 210 with margins of 15 leaves 180; two
        // columns 10 apart get (180 - 10) / 2 = 85 each, so W_ becomes 8500.
        w_ = layout_.PageWidth - layout_.MarginRight - layout_.MarginLeft;
        if (layout_.Columns >= 1)
            w_ = (w_ - static_cast<double>(layout_.MarginColumn) * (layout_.Columns - 1)) / layout_.Columns;
        W_ = Truncate(w_ * kUnitsPerMillimetre);
        Select(CKdPrintTemplate::kTime);
        const PrintExtent time = metrics_.Extent(CKdPrintView::kTimeSample);
        tw_ = time.width;
        th_ = time.height;
        // The line height of the information font is the measure for the keep-together limits in
        // PlaceProgramme, whatever font the other texts use.
        Select(CKdPrintTemplate::kInfo);
        lh_ = metrics_.Extent(CKdPrintView::kLineSample).height;
        y_ = a_;
        x_ = ColumnX(column_);
    }

    std::vector<CKdPrintItem> Run(std::vector<CKdPrintItem> collected, ProgressSink* progress)
    {
        out_.reserve(collected.size());
        for (std::size_t i = 0; i < collected.size(); ++i) {
            if (progress != nullptr) {
                // Continuations count as done and enlarge the total as well, so the value stays
                // below 1000 here. With 5 items placed and 5 to go it is 750 + 250 * 5 / 10 = 875.
                const std::size_t done = out_.size();
                const std::size_t total = done + collected.size() - i;
                progress->SetProgress(CKdPrintTemplate::kCollectedProgress +
                                      static_cast<int>(250 * done / total));
            }
            // The item enters the list before it is placed, because the placing methods work on
            // out_.back() and may append continuations behind it.
            out_.push_back(std::move(collected[i]));
            if (out_.back().IsHeading())
                PlaceHeading();
            else
                PlaceProgramme();
        }
        return std::move(out_);
    }

    int PageCount() const
    {
        // A last column advance that opened a page and got nothing leaves
        // that page out.
        return page_ - (y_ == a_ && movedToNewPage_ && page_ > 1 ? 1 : 0);
    }

private:
    std::int32_t ColumnX(std::int32_t column) const
    {
        // With columns of 8500, a gap of 10 mm and a left margin of 15 mm, column 1 starts at 1500
        // and column 2 at 9500 + 1500 = 11000.
        return (W_ + Units(layout_.MarginColumn)) * (column - 1) + Units(layout_.MarginLeft);
    }

    void Select(Section section) { metrics_.SelectFont(view_.GetFont(section)); }

    void AdvanceColumn()
    {
        ++column_;
        // With Columns at 0 every advance passes the limit and opens a page, so such a format
        // prints as a single column.
        movedToNewPage_ = column_ > layout_.Columns;
        if (movedToNewPage_) {
            column_ = 1;
            ++page_;
        }
        x_ = ColumnX(column_);
        y_ = a_;
    }

    // Into the next column, taking the headings placed just before along.
    void MoveToNextColumn()
    {
        const std::int32_t oldX = x_;
        AdvanceColumn();
        // The count leaves out the last item, the one being placed. When headings were carried, y
        // stands at their bottom and the space below them is put back; otherwise the block starts
        // at the very top.
        if (CKdPrintView::CarryHeadings(out_, out_.size() - 1, oldX, x_, page_, y_))
            y_ += pending_;
    }

    // Lowers y so that at least `before` millimetres separate the block from
    // the one above.
    void KeepSpaceBefore(std::int32_t before)
    {
        // The larger of the two spaces counts, not their sum. With 1 mm already left (pending_
        // -100) and 3 mm wanted, y drops by another 200; with 5 mm left it stays.
        if (pending_ > -Units(before))
            y_ += -Units(before) - pending_;
    }

    void PlaceHeading()
    {
        CKdPrintItem& item = out_.back();
        const Section kind = item.kind == CKdPrintItem::kDayHeading ? CKdPrintTemplate::kDay
                                                                      : CKdPrintTemplate::kChannel;
        const CKdPrintSection* section = print_.GetSection(kind);
        // Without a style the heading keeps page 0, so it takes no room and is not drawn.
        if (section == nullptr)
            return;
        Select(kind);
        const PrintExtent size = CKdPrintView::MeasureText(
            metrics_, item.name, Truncate((w_ - section->Left - section->Right) * kUnitsPerMillimetre), line_);
        if (section->BreakMode == CKdPrintSection::kContinuous) {
            // At the top of a column neither the space before nor a move is needed; moving on from
            // there would only leave an empty column.
            if (y_ != a_) {
                if (y_ - size.height < b_)
                    MoveToNextColumn();
                else
                    KeepSpaceBefore(section->Before);
            }
        } else if (afterProgramme_) {
            // Breaks happen only after a programme, so the first heading opens no blank page and a
            // channel heading stays below the day heading placed just before it.
            if (section->BreakMode == CKdPrintSection::kNewPage) {
                column_ = 1;
                ++page_;
                movedToNewPage_ = true;
            } else if (y_ != a_) {
                AdvanceColumn();
            }
            x_ = ColumnX(column_);
            y_ = a_;
        }
        std::int32_t left = x_ + Units(section->Left);
        // A text wider than the column, such as one long word, stays at the left edge, since
        // centring it would push it out to the left. A width of 4000 in a column of 18000 is moved
        // in by 7000.
        if (size.width <= W_) {
            if (section->AlignMode == CKdPrintSection::kCenter)
                left += (W_ - size.width) / 2;
            else if (section->AlignMode == CKdPrintSection::kRight)
                left += W_ - size.width;
        }
        CKdPrintItem& placed = out_.back();
        placed.nameBox = {left, y_, left + size.width, y_ - size.height};
        placed.page = page_;
        afterProgramme_ = false;
        // The space below is taken from y at once and noted in pending_, so that the next block
        // adds only what it wants beyond it.
        pending_ = -Units(section->After);
        y_ = y_ - size.height - Units(section->After);
    }

    void PlaceProgramme()
    {
        const CKdPrintSection* time = print_.GetSection(CKdPrintTemplate::kTime);
        const CKdPrintSection* topic = print_.GetSection(CKdPrintTemplate::kTopic);
        const CKdPrintSection* info = print_.GetSection(CKdPrintTemplate::kInfo);
        const CKdPrintSection* comment = print_.GetSection(CKdPrintTemplate::kComment);
        // A programme needs all four styles; otherwise it keeps page 0 and the position does not
        // move.
        if (time == nullptr || topic == nullptr || info == nullptr || comment == nullptr)
            return;

        CKdPrintItem& item = out_.back();
        const std::int32_t nameWidth =
            Truncate((w_ - time->Left - topic->Right - topic->Left) * kUnitsPerMillimetre - tw_);
        const std::int32_t infoWidth = Truncate((w_ - info->Left - info->Right) * kUnitsPerMillimetre - tw_);
        const std::int32_t commentWidth =
            Truncate((w_ - comment->Left - comment->Right) * kUnitsPerMillimetre - tw_);
        // Each text is measured in its own font, so the font has to be selected before every
        // MeasureText call. The call also wraps the text in place.
        Select(CKdPrintTemplate::kTopic);
        const PrintExtent name = CKdPrintView::MeasureText(metrics_, item.name, nameWidth, line_);
        Select(CKdPrintTemplate::kInfo);
        const PrintExtent information = CKdPrintView::MeasureText(metrics_, item.info, infoWidth, line_);
        Select(CKdPrintTemplate::kComment);
        const PrintExtent remark = CKdPrintView::MeasureText(metrics_, item.comment, commentWidth, line_);

        // The height the whole entry would take in one column. The larger space counts between two
        // texts, as KeepSpaceBefore later applies it, and an empty text adds neither height nor
        // space.
        std::int32_t height = std::max(th_, name.height);
        if (!item.info.empty())
            height += Units(std::max(topic->After, info->Before)) + information.height;
        if (!item.comment.empty())
            height += Units(std::max(item.info.empty() ? topic->After : info->After, comment->Before)) + remark.height;

        if (y_ != a_) {
            if (pending_ > -Units(topic->Before)) {
                // pending_ follows y here, so if the headings above are carried to the next
                // column, the same space goes back below them.
                y_ += -Units(topic->Before) - pending_;
                pending_ = -Units(topic->Before);
            }
            const bool shortOne = height <= (1.5 * line_ + 4) * lh_;
            const bool littleRoom = y_ - b_ < (line_ + 3) * lh_;
            if (!first_ && y_ - height < b_ && (shortOne || littleRoom))
                MoveToNextColumn();
        }

        const std::int32_t xt = x_ + Units(time->Left);
        std::int32_t xn = xt + tw_ + Units(topic->Left);
        {
            CKdPrintItem& placed = out_.back();
            placed.timeBox = {xt, y_, xt + tw_, y_ - th_};
            placed.nameBox = {xn, y_, xn + name.width, y_ - name.height};
            placed.page = page_;
        }
        pending_ = -Units(topic->After);
        y_ = y_ - name.height - Units(topic->After);
        // Reads x_ when called, so it gives the new column's text edge only after AdvanceColumn.
        const auto nextX = [&] { return x_ + Units(time->Left + topic->Left) + tw_; };
        while (y_ < b_) {
            std::string rest;
            Select(CKdPrintTemplate::kTopic);
            // CutText returns the height it took off; as y grows upwards, adding it raises the
            // bottom of the box to the last line that stays.
            out_.back().nameBox.bottom += CKdPrintView::CutText(metrics_, out_.back().name, rest, b_ - y_, line_);
            AdvanceColumn();
            xn = nextX();
            if (rest.empty())
                continue;
            const PrintExtent restSize = CKdPrintView::MeasureText(metrics_, rest, nameWidth, line_);
            // The continuation has no time of its own. It takes the information and comment along,
            // because they belong below the end of the name, and it becomes out_.back(), so a rest
            // that is still too tall is cut again on the next turn.
            CKdPrintItem continuation;
            continuation.name = std::move(rest);
            continuation.nameBox = {xn, y_, xn + restSize.width, y_ - restSize.height};
            MoveTexts(continuation, &CKdPrintItem::info, &CKdPrintItem::infoBox);
            MoveTexts(continuation, &CKdPrintItem::comment, &CKdPrintItem::commentBox);
            continuation.page = page_;
            out_.push_back(std::move(continuation));
            y_ = a_ - restSize.height - Units(topic->After);
            pending_ = -Units(topic->After);
        }

        // Read through out_.back() and not through item, since the text may have moved into a
        // continuation and the list may have been reallocated. The size measured above still fits,
        // as the text was moved unchanged.
        if (!out_.back().info.empty()) {
            PlaceText(*info, CKdPrintTemplate::kInfo, &CKdPrintItem::info, &CKdPrintItem::infoBox, information,
                      infoWidth, xn, nextX);
            pending_ = -Units(info->After);
            y_ += pending_;
        }
        if (!out_.back().comment.empty()) {
            PlaceText(*comment, CKdPrintTemplate::kComment, &CKdPrintItem::comment, &CKdPrintItem::commentBox,
                      remark, commentWidth, xn, nextX);
            pending_ = -Units(comment->After);
            y_ += pending_;
        }
        afterProgramme_ = true;
        // Until here the first programme of the run was exempt from moving to the next column
        // whole.
        first_ = false;
    }

    // Moves a text of the list's last item into its continuation; the last
    // item keeps an empty box for it.
    void MoveTexts(CKdPrintItem& continuation, std::string CKdPrintItem::*text, PrintBox CKdPrintItem::*box)
    {
        continuation.*text = std::move(out_.back().*text);
        out_.back().*text = std::string();
        out_.back().*box = PrintBox();
    }

    // The information or the comment of the last item below what is placed,
    // split into continuations while it runs below the content's bottom.
    template <class NextX>
    void PlaceText(const CKdPrintSection& section, Section font, std::string CKdPrintItem::*text,
                   PrintBox CKdPrintItem::*box, PrintExtent size, std::int32_t width, std::int32_t& xn, NextX nextX)
    {
        KeepSpaceBefore(section.Before);
        out_.back().*box = {xn, y_, xn + size.width, y_ - size.height};
        y_ -= size.height;
        // The space after the text is added by the caller only when this loop is done, so that
        // space alone does not split a text. xn is changed for the caller too, which lets a
        // comment start in the column where the information ended.
        while (y_ < b_) {
            std::string rest;
            Select(font);
            (out_.back().*box).bottom += CKdPrintView::CutText(metrics_, out_.back().*text, rest, b_ - y_, line_);
            AdvanceColumn();
            xn = nextX();
            if (rest.empty())
                continue;
            const PrintExtent restSize = CKdPrintView::MeasureText(metrics_, rest, width, line_);
            CKdPrintItem continuation;
            continuation.*text = std::move(rest);
            continuation.*box = {xn, y_, xn + restSize.width, y_ - restSize.height};
            // A comment still to come follows the information into its continuation, to be placed
            // below its end; when the comment itself is split, nothing is left to follow.
            if (text == &CKdPrintItem::info)
                MoveTexts(continuation, &CKdPrintItem::comment, &CKdPrintItem::commentBox);
            continuation.page = page_;
            out_.push_back(std::move(continuation));
            y_ = a_ - restSize.height;
        }
    }

    const CKdPrintView& view_;
    const CKdPrintTemplate& print_;
    PrintTextMetrics& metrics_;
    // Has to be declared before line_, which is initialised from it. It refers to the template's
    // own format, so the formats must not be reloaded during a run.
    const CKdPrintLayout& layout_;
    // Content top and bottom of every column; LayoutItems starts a run only with a_ above b_.
    const std::int32_t a_;
    const std::int32_t b_;
    const double line_;
    double w_ = 0;
    std::int32_t W_ = 0;
    std::int32_t tw_ = 0;
    std::int32_t th_ = 0;
    std::int32_t lh_ = 0;

    std::int32_t y_ = 0;
    std::int32_t x_ = 0;
    std::int32_t column_ = 1;
    std::int32_t page_ = 1;
    // The space already taken from y below the last block, as zero or a negative number of units
    // for spaces that are not negative.
    std::int32_t pending_ = 0;
    bool afterProgramme_ = false;
    bool first_ = true;
    bool movedToNewPage_ = false;
    std::vector<CKdPrintItem> out_;
};

} // namespace

void CKdPrintView::SetParams(ExportParams* params)
{
    // The pointer is kept, not copied, so the parameters have to outlive their use by the view.
    params_ = params;
    Relayout();
}

CKdPrintTemplate* CKdPrintView::GetTemplate() const
{
    // Null also when the run's template is of another kind, such as an export template; the view
    // then falls back to the built-in A4 and collects nothing.
    return params_ != nullptr ? dynamic_cast<CKdPrintTemplate*>(params_->Template.get()) : nullptr;
}

const CKdPrintLayout& CKdPrintView::GetLayout() const
{
    const CKdPrintTemplate* print = GetTemplate();
    return print != nullptr ? print->ChooseLayout(params_->LayoutIndex) : CKdPrintLayout::BuiltInA4();
}

void CKdPrintView::LoadFonts()
{
    fonts_ = {};
    const CKdPrintTemplate* print = GetTemplate();
    if (print == nullptr)
        return;
    for (int section = 0; section < CKdPrintTemplate::kSectionCount; ++section) {
        const CKdPrintSection* found = print->GetSection(static_cast<Section>(section));
        if (found == nullptr)
            continue;
        fonts_[static_cast<std::size_t>(section)] = PrintFontSpec::Parse(found->Font);
        // A font text that cannot be parsed ends the loading, so the sections after it in the
        // enumeration have no font either.
        if (!fonts_[static_cast<std::size_t>(section)])
            return;
    }
}

const PrintFontSpec* CKdPrintView::GetFont(Section section) const
{
    const auto& font = fonts_[section];
    return font ? &*font : nullptr;
}

void CKdPrintView::SelectFont(PrintTextMetrics& metrics, Section section) const
{
    metrics.SelectFont(GetFont(section));
}

CKdPrintView::PageFrame CKdPrintView::MeasureFrame(PrintTextMetrics& metrics, int page)
{
    PageFrame frame;
    const CKdPrintLayout& layout = GetLayout();
    // The result is not looked at: when the sheet fails, the texts stay empty, no header or footer
    // is set up and the content fills the page between its margins.
    if (CKdPrintTemplate* print = GetTemplate(); print != nullptr && params_ != nullptr)
        print->GetPageTexts(*params_, page, frame.texts);
    frame.left = Units(layout.MarginLeft);
    frame.right = Units(layout.PageWidth - layout.MarginRight);
    const auto extent = [&](const std::string& text) { return text.empty() ? PrintExtent() : metrics.Extent(text); };

    const CKdPrintTemplate::PageTexts& texts = frame.texts;
    frame.header = !texts.headerLeft.empty() || !texts.headerRight.empty();
    frame.contentTop = -Units(layout.MarginTop);
    if (frame.header) {
        SelectFont(metrics, CKdPrintTemplate::kHeader);
        const PrintExtent left = extent(texts.headerLeft);
        const PrintExtent right = extent(texts.headerRight);
        frame.headerTop = -Units(layout.MarginTop);
        frame.headerRightX = frame.right - right.width;
        // With a top margin of 15 mm, a text height of 400 and FromHeader 4, the text starts at
        // -1500, the rule lies at -1500 - 600 = -2100 and the content begins at -2500.
        frame.headerRule = frame.headerTop - Truncate(1.5 * std::max(left.height, right.height));
        frame.contentTop = frame.headerRule - Units(layout.FromHeader);
    }
    const std::int32_t bottomLine = -Units(layout.PageHeight - layout.MarginBottom);
    frame.footer = !texts.footerLeft.empty() || !texts.footerRight.empty();
    frame.contentBottom = bottomLine;
    if (frame.footer) {
        SelectFont(metrics, CKdPrintTemplate::kFooter);
        const PrintExtent left = extent(texts.footerLeft);
        const PrintExtent right = extent(texts.footerRight);
        // The footer hangs below the margin line. On a 297 mm page with a margin of 15 mm that
        // line is -28200; a text height of 400 puts the rule at -28400, the text's top at -28600
        // and, with FromFooter 4, the content's bottom at -28000.
        frame.footerLeftTop = bottomLine - left.height;
        frame.footerRightTop = bottomLine - right.height;
        frame.footerRightX = frame.right - right.width;
        frame.footerRule = bottomLine - Truncate(0.5 * std::max(left.height, right.height));
        frame.contentBottom = frame.footerRule + Units(layout.FromFooter);
    }
    return frame;
}

void CKdPrintView::LayOut(PrintTextMetrics& metrics, int page, ProgressSink* progress)
{
    if (laidOut_)
        return;
    // The fonts come first, because measuring the frame already selects those of header and
    // footer.
    LoadFonts();
    const PageFrame frame = MeasureFrame(metrics, page);
    LayoutPages(metrics, frame.contentTop, frame.contentBottom, progress);
}

int CKdPrintView::LayoutPages(PrintTextMetrics& metrics, std::int32_t a, std::int32_t b, ProgressSink* progress)
{
    std::vector<CKdPrintItem> collected;
    if (CKdPrintTemplate* print = GetTemplate(); print != nullptr && params_ != nullptr)
        print->CollectPrograms(collected, *params_, progress);
    // A collection that failed has emptied the list, so it leads to a single page without entries.
    return LayoutItems(metrics, a, b, std::move(collected), progress);
}

int CKdPrintView::LayoutItems(PrintTextMetrics& metrics, std::int32_t a, std::int32_t b,
                              std::vector<CKdPrintItem> items, ProgressSink* progress)
{
    // Set before any placing, so items that could not be placed still count as laid out and are
    // not collected again for each page; they keep page 0 and are not drawn.
    laidOut_ = true;
    pageCount_ = 1;
    const CKdPrintTemplate* print = GetTemplate();
    // Nothing fits between a top at or below the bottom: placing would
    // advance columns for ever.
    if (print == nullptr || a <= b) {
        items_ = std::move(items);
        return pageCount_;
    }
    PageLayoutRun run(*this, *print, metrics, a, b);
    items_ = run.Run(std::move(items), progress);
    pageCount_ = run.PageCount();
    return pageCount_;
}

void CKdPrintView::Relayout()
{
    items_.clear();
    laidOut_ = false;
    // 0 means not laid out yet; a finished layout has at least one page.
    pageCount_ = 0;
}

void CKdPrintView::DrawPage(PrintCanvas& canvas, int page)
{
    if (!laidOut_)
        LoadFonts();
    const PageFrame frame = MeasureFrame(canvas, page);
    const CKdPrintTemplate::PageTexts& texts = frame.texts;
    if (frame.header) {
        SelectFont(canvas, CKdPrintTemplate::kHeader);
        if (!texts.headerLeft.empty())
            canvas.DrawText(texts.headerLeft, frame.left, frame.headerTop);
        if (!texts.headerRight.empty())
            canvas.DrawText(texts.headerRight, frame.headerRightX, frame.headerTop);
        canvas.DrawRule(frame.left, frame.right, frame.headerRule, kRuleWidth);
    }
    if (frame.footer) {
        SelectFont(canvas, CKdPrintTemplate::kFooter);
        if (!texts.footerLeft.empty())
            canvas.DrawText(texts.footerLeft, frame.left, frame.footerLeftTop);
        if (!texts.footerRight.empty())
            canvas.DrawText(texts.footerRight, frame.footerRightX, frame.footerRightTop);
        canvas.DrawRule(frame.left, frame.right, frame.footerRule, kRuleWidth);
    }
    // When LayOut was not called before, the canvas itself serves for measuring, and its page's
    // frame sets the content area for the whole run. Later calls reuse the items.
    if (!laidOut_)
        LayoutPages(canvas, frame.contentTop, frame.contentBottom, nullptr);
    const double line = GetLayout().Line;
    for (const CKdPrintItem& item : items_) {
        if (item.page != page)
            continue;
        if (item.IsHeading()) {
            SelectFont(canvas, item.kind == CKdPrintItem::kDayHeading ? CKdPrintTemplate::kDay
                                                                       : CKdPrintTemplate::kChannel);
            DrawLines(canvas, item.name, item.nameBox, line);
            continue;
        }
        // Continuations pass through here as well; their time and any text moved away are empty,
        // and DrawLines skips them.
        SelectFont(canvas, CKdPrintTemplate::kTime);
        DrawLines(canvas, item.time, item.timeBox, line);
        SelectFont(canvas, CKdPrintTemplate::kTopic);
        DrawLines(canvas, item.name, item.nameBox, line);
        SelectFont(canvas, CKdPrintTemplate::kInfo);
        DrawLines(canvas, item.info, item.infoBox, line);
        SelectFont(canvas, CKdPrintTemplate::kComment);
        DrawLines(canvas, item.comment, item.commentBox, line);
    }
}

PrintExtent CKdPrintView::MeasureText(PrintTextMetrics& metrics, std::string& text, std::int32_t width, double line)
{
    kd::Trim(text);
    const std::int32_t lineHeight = metrics.Extent(kLineSample).height;
    std::string result;
    std::int32_t widest = 0;
    int lines = 0;
    // Each turn makes one line. What did not fit is put before the text after the next line feed,
    // so "aa bb cc" with room for five characters gives "aa bb" and then "cc". An empty text still
    // runs once and counts as one line.
    do {
        std::string carry;
        std::optional<std::string> remainder;
        const int feed = kd::Find(text, '\n');
        if (feed >= 0) {
            remainder = kd::Mid(text, feed + 1);
            kd::TrimLeft(*remainder);
            text.resize(static_cast<std::size_t>(feed));
            kd::TrimRight(text);
        }
        std::string part = std::move(text);
        std::int32_t partWidth = metrics.Extent(part).width;
        // Words are taken off the end and put before those already carried, which keeps their
        // order. A single word wider than the column has no blank to break at and stays whole, so
        // the width returned can exceed the one asked for.
        while (partWidth > width) {
            const int blank = kd::ReverseFind(part, ' ');
            if (blank < 0)
                break;
            std::string word = kd::Mid(part, blank + 1);
            kd::TrimLeft(word);
            if (!word.empty())
                carry = carry.empty() ? word : word + " " + carry;
            part.resize(static_cast<std::size_t>(blank));
            partWidth = metrics.Extent(part).width;
        }
        const std::size_t length = part.size();
        // Blanks left at the end would widen the box and shift centred or right-aligned text,
        // hence the second measurement.
        kd::TrimRight(part);
        if (part.size() != length)
            partWidth = metrics.Extent(part).width;
        widest = std::max(widest, partWidth);
        if (!result.empty())
            result += '\n';
        result += part;
        ++lines;
        text = std::move(carry);
        if (remainder) {
            if (!text.empty())
                text += '\n';
            text += *remainder;
        }
    } while (!text.empty());
    text = std::move(result);
    const std::int32_t height =
        lines < 2 ? lineHeight : Truncate(((lines - 1) * line * 0.5 + lines) * lineHeight);
    return {widest, height};
}

std::int32_t CKdPrintView::CutText(PrintTextMetrics& metrics, std::string& text, std::string& rest,
                                   std::int32_t overflow, double line)
{
    const std::int32_t lineHeight = metrics.Extent(kLineSample).height;
    double removed = 0;
    if (overflow > 0) {
        for (int feed = kd::ReverseFind(text, '\n'); feed >= 0; feed = kd::ReverseFind(text, '\n')) {
            removed += (line * 0.5 + 1) * lineHeight;
            std::string last = kd::Mid(text, feed + 1);
            kd::TrimLeft(last);
            rest = rest.empty() ? last : last + "\n" + rest;
            text.resize(static_cast<std::size_t>(feed));
            kd::TrimRight(text);
            if (removed >= overflow)
                break;
        }
    }
    return Truncate(removed);
}

bool CKdPrintView::CarryHeadings(std::vector<CKdPrintItem>& items, std::size_t count, std::int32_t oldX,
                                 std::int32_t newX, std::int32_t page, std::int32_t& y)
{
    // Items never placed (their sections are missing) stay where they are.
    std::vector<std::size_t> block;
    // Walks back over the headings directly before the item, so block holds the lowest heading
    // first and the topmost last. A programme or a heading on another page ends the walk.
    for (std::size_t i = std::min(count, items.size()); i-- > 0;) {
        const CKdPrintItem& item = items[i];
        if (item.page == 0)
            continue;
        if (!item.IsHeading() || (!block.empty() && item.page != items[block.front()].page))
            break;
        block.push_back(i);
    }
    if (block.empty())
        return false;
    // The group moves as one, keeping its inner spaces. A day heading from -20000 to -20600 and a
    // channel heading from -20800 to -21200, carried to y = -1500, shift by 18500; y then becomes
    // -1500 - 1200 = -2700.
    const std::int32_t top = items[block.back()].nameBox.top;
    const std::int32_t height = top - items[block.front()].nameBox.bottom;
    const std::int32_t dx = newX - oldX;
    const std::int32_t dy = y - top;
    for (const std::size_t i : block) {
        PrintBox& box = items[i].nameBox;
        box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
        items[i].page = page;
    }
    y -= height;
    return true;
}

void CKdPrintView::DrawLines(PrintCanvas& canvas, const std::string& text, const PrintBox& box, double line)
{
    if (text.empty())
        return;
    const double step = (line * 0.5 + 1) * canvas.Extent(kLineSample).height;
    std::size_t start = 0;
    for (int k = 0;; ++k) {
        const std::size_t end = text.find('\n', start);
        const std::string_view piece = std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
        // An empty line draws nothing but still counts in k, so the lines after it keep their
        // places.
        if (!piece.empty())
            canvas.DrawText(piece, box.left, box.top - Truncate(step * k));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}
