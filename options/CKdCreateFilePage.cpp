/*
 * Lets the user pick the kind of database and its path, and turns the pick into the context the
 * later steps read. The radios drive radio_, which in turn enables the path field and the browse
 * button. The path is judged only on Next, where the page may be held for a missing path or a
 * refused overwrite; the setting and the context's path are written only once that is passed.
 */
#include "options/CKdCreateFilePage.h"

#include <filesystem>

#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "options/RadioDescription.h"
#include "options/logic/DatabaseFileChoice.h"
#include "options/logic/NewDatabaseFlow.h"
#include "options/logic/WizardNavigation.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

CKdCreateFilePage::CKdCreateFilePage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateWizardPage(kId,
                          {"Выберите тип базы данных и имя файла.",
                           "Какой тип базы Вы предпочитаете? В каком файле её предполагается хранить?", 42},
                          context, services)
{
}

void CKdCreateFilePage::OnInitDialog()
{
    for (const auto* radio : {&kPersonal, &kCorporate, &kExisting})
        Control(*radio).Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChoice(); });
    RadioDescription::Bind(Control(kPersonal), Control(kPersonalText));
    RadioDescription::Bind(Control(kCorporate), Control(kCorporateText));
    RadioDescription::Bind(Control(kExisting), Control(kExistingText));
    Control(kBrowse).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
}

bool CKdCreateFilePage::OnSetActive()
{
    CKdCreateWizardPage::OnSetActive();
    Control(kCorporate).Enable(context_.kernel != nullptr && context_.kernel->GetCommonDbEnable() != 0);
    // The value -1 marks the first visit; later ones keep the user's choice. Setting a
    // wxRadioButton from code sends no event, so OnChoice is called by hand to bring the path
    // controls in line.
    if (radio_ == -1) {
        radio_ = CreateWizardContext::kCorporate;
        Control(kCorporate).SetValue(true);
        OnChoice();
    }
    return true;
}

// Corporate is the fallback: it is returned when neither of the other two radios is set.
int CKdCreateFilePage::Radio() const
{
    if (Control(kPersonal).GetValue())
        return CreateWizardContext::kPersonal;
    if (Control(kExisting).GetValue())
        return CreateWizardContext::kExisting;
    return CreateWizardContext::kCorporate;
}

void CKdCreateFilePage::OnChoice()
{
    radio_ = Radio();
    // The corporate database takes its file name from the kernel, so there is nothing to type or
    // browse for.
    const bool typed = radio_ != CreateWizardContext::kCorporate;
    Control(kPath).Enable(typed);
    Control(kBrowse).Enable(typed);
}

void CKdCreateFilePage::OnBrowse()
{
    if (!services_.chooseFile)
        return;
    const std::optional<std::string> path =
        services_.chooseFile(radio_ == CreateWizardContext::kExisting, FromWx(Control(kPath).GetValue()));
    // Without a path from the dialog, both the field and the remembered confirmation stay as they
    // were.
    if (!path)
        return;
    Control(kPath).ChangeValue(ToWx(*path));
    // Only the choice of a new file counts as a confirmed replacement. Picking an existing file to
    // open clears it, so that switching to a new database with the same path still asks.
    confirmed_ = radio_ == CreateWizardContext::kExisting ? std::string() : *path;
}

bool CKdCreateFilePage::OnKillActive()
{
    context_.fileChoice = radio_;
    return true;
}

int CKdCreateFilePage::OnWizardNext()
{
    // The error_code overload makes a path that can't be examined count as no regular file instead
    // of throwing.
    const DatabaseFileChoice choice(services_.databasesFolder, [](const std::string& path) {
        std::error_code ignored;
        return std::filesystem::is_regular_file(std::filesystem::path(kd::Cp1251ToUtf8(path)), ignored);
    });
    const std::string common = context_.kernel != nullptr ? context_.kernel->GetCommonDbFileName() : std::string();
    const DatabaseFileChoice::Outcome outcome = choice.Decide(radio_, FromWx(Control(kPath).GetValue()), common);
    switch (outcome.verdict) {
    case DatabaseFileChoice::Verdict::NeedPath:
        ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNeedFullPath), kMbIconExclamation);
        Control(kPath).SetFocus();
        return WizardNavigation::kStay;
    case DatabaseFileChoice::Verdict::AskOverwrite:
        // Confirmation holds for one exact path: if the dialog returned D:\a and the user then
        // types D:\b over it, the two differ and the question is asked for D:\b when that file
        // exists.
        if (outcome.path != confirmed_
            && ShowMessageBox(DatabaseFileChoice::OverwriteQuestion(outcome.path), kMbYesNo | kMbIconQuestion) != kIdYes) {
            Control(kPath).SetFocus();
            return WizardNavigation::kStay;
        }
        break;
    case DatabaseFileChoice::Verdict::Go: break;
    }
    if (services_.settings != nullptr)
        RegistrySettings::UseCommonDb.Write(*services_.settings, outcome.useCommonDb ? 1 : 0);
    // The context has to be filled before the flow is asked, since the next page depends on
    // whether a file is being opened.
    context_.path = outcome.path;
    context_.openExisting = outcome.openExisting;
    return NewDatabaseFlow::Next(kId, context_);
}
