#pragma once
// The choice of an export's template as the export wizard's template page
// and the scheduled-export editor offer it: one line per export template,
// "HTM - title" (its file extension in upper case), and the line of the JTV
// export, all sorted by their text; the chosen line's output modes, sorted
// by title (for JTV titles only or with announcements). Taking the choice
// into a run moves the chosen template into it; the others go with the
// choice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/CKdExportTemplate.h"
#include "printing/PrintChoiceRefusal.h"
#include "printing/TemplateModes.h"

struct ExportParams;

class ExportTemplateChoice {
public:
    static constexpr int kWizardCombo = 1205;

    // The templates of the folder (Windows-1251 path) that load, owned.
    static ExportTemplateChoice FromFolder(const std::string& folder);
    // Templates another owner keeps (the planner's).
    static ExportTemplateChoice Borrowing(const std::vector<std::unique_ptr<CKdExportTemplate>>& templates);

    std::size_t Size() const { return lines_.size(); }
    // Windows-1251.
    const std::string& LineText(std::size_t line) const { return lines_[line].text; }
    // Null for the JTV line.
    CKdExportTemplate* TemplateAt(std::size_t line) const { return lines_[line].shown; }
    // The JTV line's position.
    int JtvLine() const;
    // The line whose template's style sheet is the path (without regard to
    // case); the JTV line when none is.
    int FindStyleSheet(const std::string& xslPath) const;

    int GetSelection() const { return selection_; }
    bool IsJtvSelected() const { return selection_ >= 0 && lines_[static_cast<std::size_t>(selection_)].shown == nullptr; }
    CKdExportTemplate* GetSelectedTemplate() const;
    // Another line (-1 none) with the wanted line of its modes (the first
    // when it names none).
    void Select(int line, int wantedMode);

    const std::vector<TemplateMode>& GetModes() const { return modes_; }
    int GetModeSelection() const { return modeSelection_; }
    void SelectMode(int line) { modeSelection_ = line >= 0 && static_cast<std::size_t>(line) < modes_.size() ? line : -1; }
    // The selected mode's id, 0 none.
    std::int32_t GetModeId() const;

    // Without a selected line the refusal; otherwise the run takes the
    // line, its text, its template (none for JTV), the mode's line and id.
    std::optional<PrintChoiceRefusal> Apply(ExportParams& params);

private:
    struct Line {
        std::string text;
        CKdExportTemplate* shown;
    };
    explicit ExportTemplateChoice(std::vector<CKdExportTemplate*> templates);

    std::vector<std::unique_ptr<CKdExportTemplate>> owned_;
    std::vector<Line> lines_;
    int selection_ = -1;
    std::vector<TemplateMode> modes_;
    int modeSelection_ = -1;
};
