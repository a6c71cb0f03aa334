#include "shell/FrameCloseRule.h"

CloseAction DecideClose(bool exitChosen, bool hideOnExit, bool modified, bool autoSaveDue)
{
    if (!exitChosen && hideOnExit)
        return CloseAction::Hide;
    return modified && autoSaveDue ? CloseAction::SaveThenClose : CloseAction::Close;
}
