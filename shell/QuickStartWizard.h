#pragma once
// The quick-start wizard of the first start as the kernel preparation runs
// it: introduction, connection type, categories and genres, all pages
// sharing one context.

#include "options/logic/SetupWizardContext.h"

class QuickStartWizard {
public:
    virtual ~QuickStartWizard() = default;

    // True when the wizard ended with Finish; the pages leave their choices
    // in the context.
    virtual bool Run(SetupWizardContext& context) = 0;
};
