#pragma once
// The choice of a disc cover's template as the cover wizard's template page
// offers it: one line per cover template of the folder, "DVD - title" (its
// disc type in upper case), sorted by text, the chosen one's modes sorted by
// title, and the number of discs, which only a cover of one film may change
// (1 to 10). Its preview is the first disc made in memory. Taking the choice
// moves the chosen template into the record; the others go with it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/CKdCoverTemplate.h"
#include "printing/PrintChoiceRefusal.h"
#include "printing/TemplateModes.h"

struct CoverParams;

class CoverTemplateChoice {
public:
    static constexpr int kCombo = 1205;
    static constexpr int kMinDiscs = 1;
    static constexpr int kMaxDiscs = 10;

    // The templates of the folder (Windows-1251 path) that load; the record's
    // line (the first for -1) with its mode line.
    CoverTemplateChoice(const std::string& folder, const CoverParams& params);

    std::size_t Size() const { return templates_.size(); }
    std::string LineText(std::size_t line) const;
    int GetSelection() const { return selection_; }
    void Select(int line, int wantedMode);
    const std::vector<TemplateMode>& GetModes() const { return modes_; }
    int GetModeSelection() const { return modeSelection_; }
    void SelectMode(int line) { modeSelection_ = line >= 0 && static_cast<std::size_t>(line) < modes_.size() ? line : -1; }

    static bool CanChangeDiscs(const CoverParams& params);

    // The record takes the mode and the discs, then the selected template
    // makes the first disc; nothing without a selection or on failure.
    std::optional<std::string> Preview(CoverParams& params, int discs);
    // Without a selection the refusal; otherwise the record takes the
    // template, its line, the mode and the discs.
    std::optional<PrintChoiceRefusal> Apply(CoverParams& params, int discs);

private:
    void TakeModeAndDiscs(CoverParams& params, int discs) const;

    std::vector<std::unique_ptr<CKdCoverTemplate>> templates_;
    int selection_ = -1;
    std::vector<TemplateMode> modes_;
    int modeSelection_ = -1;
};
