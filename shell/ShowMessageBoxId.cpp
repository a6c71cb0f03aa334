/*
 * Joins the string table's lookup and the message box in one call.
 */
#include "shell/ShowMessageBoxId.h"

#include "core/ShowMessageBox.h"
#include "shell/StringTable.h"

int ShowMessageBoxId(unsigned stringId, unsigned style)
{
    return ShowMessageBox(StringTable::Program().Find(stringId).value_or(std::string()), style);
}
