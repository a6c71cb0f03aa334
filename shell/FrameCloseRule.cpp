/*
 * Decides from five flags; hiding is tested first, so it wins over a due save.
 */
#include "shell/FrameCloseRule.h"

CloseAction DecideClose(bool exitChosen, bool hideOnExit, bool trayAvailable, bool modified, bool autoSaveDue)
{
    if (!exitChosen && hideOnExit && trayAvailable)
        return CloseAction::Hide;
    return modified && autoSaveDue ? CloseAction::SaveThenClose : CloseAction::Close;
}
