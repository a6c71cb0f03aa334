/*
 * Fills check boxes and number fields from services_.settings through two tables held as spans,
 * and runs the same tables the other way on Apply, so a derived page supplies data and extends the
 * handlers just for controls outside the tables.
 */
#include "options/CKdOptionsStorePage.h"

#include <utility>

#include "options/OptionsXrc.h"

CKdOptionsStorePage::CKdOptionsStorePage(int pageId, std::string caption, OptionsServices& services,
                                         std::span<const Number> numbers, std::span<const Flag> flags)
    : CKdOptionsPage(pageId, &LoadOptionsXrc, std::move(caption)), services_(services), numbers_(numbers),
      flags_(flags)
{
}

void CKdOptionsStorePage::OnInitDialog()
{
    ShowFlags(flags_, services_.settings);
    ShowNumbers(numbers_, services_.settings);
}

bool CKdOptionsStorePage::OnApply()
{
    // A refused number ends the call with the flags still unwritten, so after a false result no
    // flag has changed.
    if (!WriteNumbers(numbers_, services_.settings))
        return false;
    WriteFlags(flags_, services_.settings);
    return true;
}

XrcLayout CKdOptionsStorePage::Layout(const char* resource, std::span<const Number> numbers,
                                      std::span<const Flag> flags, std::vector<XrcLookup> others)
{
    XrcLayout layout {&LoadOptionsXrc, resource, "wxPanel", std::move(others)};
    AddLookups(layout, numbers, flags);
    return layout;
}
