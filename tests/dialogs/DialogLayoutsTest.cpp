#include <gtest/gtest.h>

#include "dialogs/CKdAnalysisProgressDialog.h"
#include "dialogs/CKdAutoStatusProgressDialog.h"
#include "dialogs/CKdCatalogueFindDialog.h"
#include "dialogs/CKdChannelDialog.h"
#include "dialogs/CKdChannelsDialog.h"
#include "dialogs/CKdCheckProgressDialog.h"
#include "dialogs/CKdExpertsDialog.h"
#include "dialogs/CKdInputDialog.h"
#include "dialogs/CKdLoadProgramsDialog.h"
#include "dialogs/CKdPrintProgressDialog.h"
#include "dialogs/CKdSplashDialog.h"
#include "dialogs/CKdStartTimeProgressDialog.h"
#include "dialogs/CKdTopicFindDialog.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/XrcLayoutCheck.h"

namespace {

TEST(DialogLayoutsTest, EveryLayoutHasTheControlsItsWindowLooksUp)
{
    kd::test::CheckXrcLayouts(KADRUM_SOURCE_DIR "/dialogs/xrc",
                              {CKdInputDialog::LayoutLookups(), CKdSplashDialog::LayoutLookups(),
                               CKdAutoStatusProgressDialog::LayoutLookups(), CKdAnalysisProgressDialog::LayoutLookups(),
                               CKdCheckProgressDialog::LayoutLookups(), CKdStartTimeProgressDialog::LayoutLookups(),
                               CKdPrintProgressDialog::LayoutLookups(), CKdChannelsDialog::LayoutLookups(),
                               CKdChannelDialog::LayoutLookups(), CKdExpertsDialog::LayoutLookups(),
                               CKdTopicFindDialog::LayoutLookups(), CKdCatalogueFindDialog::LayoutLookups(),
                               CKdLoadProgramsDialog::LayoutLookups()});
}

} // namespace
