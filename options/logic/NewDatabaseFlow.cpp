/*
 * Decides from the page number and the wizard's context which buttons a page shows and where Next
 * and Back lead. In the brief form Next goes 209, 228, 254, 213.
 */
#include "options/logic/NewDatabaseFlow.h"

#include "options/logic/WizardButtons.h"

namespace {

constexpr unsigned kBackNext = WizardButtons::kBack | WizardButtons::kNext;

} // namespace

unsigned NewDatabaseFlow::Buttons(int page)
{
    switch (page) {
    case kFile: return WizardButtons::kNext;
    // These pages are entered from a neighbour that shows Back and Next, so those buttons stay.
    case kHits:
    case kEpochs:
    case kCultures: return kUnchanged;
    case kLast: return WizardButtons::kBack | WizardButtons::kFinish;
    default: return kBackNext;
    }
}

int NewDatabaseFlow::Next(int page, const CreateWizardContext& context)
{
    switch (page) {
    case kFile: return context.openExisting ? kLast : kChannels;
    case kBrief: return context.briefMode ? kLast : kHits;
    default: return 0;
    }
}

int NewDatabaseFlow::Back(int page, CreateWizardContext& context)
{
    switch (page) {
    case kHits:
        // The presets own the preferences again.
        context.presetsApply = true;
        return kBrief;
    case kLast:
        // Tested before the brief form, which has no say when an existing file is opened.
        if (context.openExisting)
            return kFile;
        return context.briefMode ? kBrief : kTopics;
    default: return 0;
    }
}
