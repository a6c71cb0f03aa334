/*
 * Fills a combo box with stored patterns and hands back the one entered, adding it to the history
 * on the way.
 */
#include "dialogs/SearchPatternField.h"

#include <utility>

#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

SearchPatternField::SearchPatternField(wxComboBox& box, kd::SettingsStore& settings, std::string section,
                                       const std::string& initial)
    : box_(box), history_(settings, std::move(section)), listed_(history_.Load())
{
    // listed_ is loaded from history_, so history_ must stay declared before it.
    for (const std::string& entry : listed_)
        box_.Append(ToWx(entry));
    // ChangeValue sets the text without sending a text event.
    box_.ChangeValue(ToWx(initial));
}

std::optional<std::string> SearchPatternField::Confirm()
{
    const std::string pattern = FromWx(box_.GetValue());
    if (pattern.empty()) {
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNoPattern), kMbIconExclamation);
        box_.SetFocus();
        return std::nullopt;
    }
    history_.Add(pattern, listed_);
    return pattern;
}
