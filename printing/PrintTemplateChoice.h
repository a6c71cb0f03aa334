#pragma once
// The choice of a print run's template as the template dialog of the print
// preview and the print wizard's template page offer it: the print
// templates of the folder sorted by title, the chosen one's output modes
// (sorted by title) and page formats (in the template's order), and the
// grouping, by time or by channels. Taking the choice moves the chosen
// template into the run; the others go with the choice.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/CKdPrintTemplate.h"
#include "printing/PrintChoiceRefusal.h"
#include "printing/TemplateModes.h"

struct ExportParams;

class PrintTemplateChoice {
public:
    static constexpr int kListControl = 1205;

    using Mode = TemplateMode;

    // The templates of the folder (Windows-1251 path) that load. The line of
    // the run's template index is selected (the first for -1) with the run's
    // mode (the first when its index names none) and page format (the first
    // for -1, none when the index names none).
    PrintTemplateChoice(const std::string& folder, const ExportParams& params);

    std::size_t Size() const { return templates_.size(); }
    const CKdPrintTemplate& At(std::size_t line) const { return *templates_[line]; }
    int GetSelection() const { return selection_; }
    // Another template: its first mode and page format.
    void Select(int line);

    // The selected template's modes; empty without a selection.
    const std::vector<Mode>& GetModes() const { return modes_; }
    int GetModeSelection() const { return modeSelection_; }
    void SelectMode(int index) { modeSelection_ = index; }
    // The selected template's page formats.
    std::vector<std::string> GetLayoutNames() const;
    int GetLayoutSelection() const { return layoutSelection_; }
    void SelectLayout(int index) { layoutSelection_ = index; }

    // The grouping chooser's entries, "По времени" first: their values of
    // GroupByTime.
    static constexpr bool kGroupings[] = {true, false};
    static int GroupingLine(bool groupByTime) { return groupByTime ? 0 : 1; }

    // Without a selected template the refusal; otherwise the run takes the
    // template, its line, mode and page format and the grouping.
    std::optional<PrintChoiceRefusal> Apply(ExportParams& params, bool groupByTime);

private:
    void FillModes(int wanted);

    std::vector<std::unique_ptr<CKdPrintTemplate>> templates_;
    int selection_ = -1;
    std::vector<Mode> modes_;
    int modeSelection_ = -1;
    int layoutSelection_ = -1;
};
