#pragma once
// The new-database wizard on the wizard sheet: its ten pages in order on
// the opener's context, its Finish caption, help topic and cancel question.
// It runs modally and says whether it was finished; the opener then saves
// the prepared database under the chosen path or opens the chosen file.

#include <vector>

#include "options/NewDatabaseWizardServices.h"
#include "options/logic/CreateWizardContext.h"
#include "ui/XrcLayout.h"

class wxWindow;

class NewDatabaseWizard {
public:
    static constexpr const char* kCancelQuestion = "Процесс формирования базы телепередач будет прерван. Прерывать?";

    static bool Run(wxWindow* parent, CreateWizardContext& context, const NewDatabaseWizardServices& services);

    // The layouts of every page with the controls the pages look up.
    static std::vector<XrcLayout> LayoutLookups();
};
