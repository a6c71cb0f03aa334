#include "dialogs/logic/ProgressStep.h"

bool ProgressStep::Advance(int permille)
{
    // Integer division truncates toward zero, so -1 and 0..49 share a step.
    if (permille / kStep == last_ / kStep)
        return false;
    last_ = permille;
    return true;
}
