#pragma once
// The rules of the scheduled-export planner: the export templates and
// filters it loads (the default export filters made first when there is no
// export filter), one line per entry of the list it edits in place, sorted
// by text, a line selected or none, adding, changing and removing entries,
// and the description of the selected entry for the preview.

#include <memory>
#include <string>
#include <vector>

#include "printing/CKdAutoExport.h"
#include "printing/CKdExportTemplate.h"
#include "views/logic/CKdFilter.h"

class AutoExportPlanner {
public:
    using List = std::vector<std::shared_ptr<CKdAutoExport>>;

    static constexpr const char* kDeleteQuestion = "Параметры экспорта будут удалены из списка. Продолжать?";

    // The list is borrowed; the templates come from the folder (Windows-1251).
    AutoExportPlanner(List& list, const std::string& templateFolder, kd::SettingsStore& settings);

    const std::vector<std::unique_ptr<CKdExportTemplate>>& GetTemplates() const { return templates_; }
    const std::vector<CKdFilter>& GetFilters() const { return filters_; }

    std::size_t Size() const { return lines_.size(); }
    const std::string& LineText(std::size_t line) const { return lines_[line].text; }
    int GetSelection() const { return selection_; }
    void Select(int line);
    // Null without a selection.
    CKdAutoExport* GetSelected() const;

    // A new entry at the end of the list, its line selected.
    void Add(std::shared_ptr<CKdAutoExport> entry);
    // The selected entry's line made again after the entry changed.
    void SelectedChanged();
    // The selected entry out of the list; the line before it (or the first)
    // selected.
    void RemoveSelection();

    // The selected entry's pairs for the preview's style sheet, inside a
    // Data element; empty without a selection.
    std::string DescribeSelection(const CKdKernel* kernel, const CKdBase* base) const;

private:
    struct Line {
        std::string text;
        CKdAutoExport* entry;
    };
    // Puts the entry's line in its sorted place and selects it.
    void InsertLine(CKdAutoExport& entry);

    List& list_;
    std::vector<std::unique_ptr<CKdExportTemplate>> templates_;
    std::vector<CKdFilter> filters_;
    std::vector<Line> lines_;
    int selection_ = -1;
};
