/*
 * Keeps only the four known flags of a button set.
 */
#include "options/logic/WizardButtons.h"

WizardButtons::WizardButtons(unsigned set) : set_(set & (kBack | kNext | kFinish | kDisabledFinish)) {}
