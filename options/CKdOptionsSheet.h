#pragma once
// The options dialog: the options sheet "Опции" with its ten pages in their
// order, which the captions arrange as the tree "Общие" (Базы, Экран),
// "Сеть" (Прокси-сервер, Планировщик), "События" (Звуки) and "Список
// передач" (Цвета). The caller pauses the jobs around it and reloads the
// settings afterwards, whatever it ended with.

#include <wx/window.h>

#include "options/CKdTreePropertySheet.h"
#include "options/OptionsServices.h"

class CKdOptionsSheet : public CKdTreePropertySheet {
public:
    // The services outlive the sheet.
    CKdOptionsSheet(wxWindow* parent, OptionsServices& services);

    // The layouts of the ten pages.
    static std::vector<XrcLayout> PageLayouts();
};
