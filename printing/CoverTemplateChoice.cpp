/*
 * Loads the cover templates of a folder, keeps one template and one of its modes selected, and
 * passes the choice to the cover record. Select rebuilds the modes for each new template, so the
 * mode line has meaning only for the current one. Preview leaves the templates here and may be
 * repeated, whereas a successful Apply gives the chosen one away and empties the lists.
 */
#include "printing/CoverTemplateChoice.h"

#include <algorithm>
#include <sstream>

#include "platform/text/Cp1251.h"
#include "printing/CoverParams.h"
#include "printing/PrintTexts.h"
#include "printing/TemplateFolder.h"

CoverTemplateChoice::CoverTemplateChoice(const std::string& folder, const CoverParams& params)
    : templates_(TemplateFolder::Load<CKdCoverTemplate>(folder, TemplateFolder::kCoverExtension))
{
    // The key is the text that LineText shows, so the two must change together. TemplateIndex in
    // the record counts lines in this order.
    std::stable_sort(templates_.begin(), templates_.end(), [](const auto& a, const auto& b) {
        return kd::CompareNoCase(kd::ToUpper(a->GetDiscType()) + " - " + a->GetTitle(),
                                 kd::ToUpper(b->GetDiscType()) + " - " + b->GetTitle()) < 0;
    });
    // A negative stored line falls back to the first template; one past the end leaves nothing
    // selected.
    if (!templates_.empty())
        Select(params.TemplateIndex < 0 ? 0 : params.TemplateIndex, params.ModeIndex);
}

std::string CoverTemplateChoice::LineText(std::size_t line) const
{
    return kd::ToUpper(templates_[line]->GetDiscType()) + " - " + templates_[line]->GetTitle();
}

void CoverTemplateChoice::Select(int line, int wantedMode)
{
    selection_ = line >= 0 && static_cast<std::size_t>(line) < templates_.size() ? line : -1;
    modes_.clear();
    if (selection_ >= 0)
        modes_ = TemplateModes::Sorted(*templates_[static_cast<std::size_t>(selection_)]);
    modeSelection_ = TemplateModes::Line(modes_, wantedMode);
}

bool CoverTemplateChoice::CanChangeDiscs(const CoverParams& params) { return params.Films.size() == 1; }

void CoverTemplateChoice::TakeModeAndDiscs(CoverParams& params, int discs) const
{
    params.ModeIndex = modeSelection_;
    // Without a mode line the record gets code 0, and modes_ is not indexed with -1.
    params.ModeCode = modeSelection_ < 0 ? 0 : modes_[static_cast<std::size_t>(modeSelection_)].id;
    // With one film, 15 discs become 10 and 0 becomes 1; with any other number of films the record
    // keeps its own count.
    if (CanChangeDiscs(params))
        params.NumDiscs = std::clamp(discs, kMinDiscs, kMaxDiscs);
}

std::optional<std::string> CoverTemplateChoice::Preview(CoverParams& params, int discs)
{
    TakeModeAndDiscs(params, discs);
    if (selection_ < 0)
        return std::nullopt;
    std::ostringstream text;
    if (!templates_[static_cast<std::size_t>(selection_)]->Generate(text, params, true, nullptr))
        return std::nullopt;
    return std::move(text).str();
}

std::optional<PrintChoiceRefusal> CoverTemplateChoice::Apply(CoverParams& params, int discs)
{
    // Tested before anything is taken, so a refusal leaves the record unchanged.
    if (selection_ < 0)
        return PrintChoiceRefusal {print_texts::kNoTemplate, kCombo};
    TakeModeAndDiscs(params, discs);
    params.Template = std::move(templates_[static_cast<std::size_t>(selection_)]);
    params.TemplateIndex = selection_;
    // The move left a null pointer in the list, so the list and the selections that index it are
    // dropped together.
    templates_.clear();
    modes_.clear();
    selection_ = modeSelection_ = -1;
    return std::nullopt;
}
