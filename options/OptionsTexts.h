#pragma once
// The fixed texts of the property sheets that the code sets (UTF-8): what
// each wizard's sheet is opened with. The button captions stand in the
// sheets' layouts.

namespace options_texts {

struct WizardSheetTexts {
    const char* title;
    const char* finish;
    const char* helpTopic;
};

inline constexpr WizardSheetTexts kSetupWizard {"", "Запустить", "quickstart_run.htm"};
inline constexpr WizardSheetTexts kUpdateWizard {"", "Открыть", "usage_file_open.htm"};
inline constexpr WizardSheetTexts kDuplicatesWizard {"", "Показать", "usage_topic_duplicates.htm"};
inline constexpr WizardSheetTexts kNewDatabaseWizard {"", "Открыть", "usage_file_new.htm"};
inline constexpr WizardSheetTexts kPrintWizard {"Печать", "Показать", "usage_file_print.htm"};
inline constexpr WizardSheetTexts kExportWizard {"Экспорт", "Закрыть", "usage_file_export.htm"};
inline constexpr WizardSheetTexts kCoverWizard {"", "Показать", "usage_catalogue_covers.htm"};

} // namespace options_texts
