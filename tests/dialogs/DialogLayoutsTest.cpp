/*
 * Checks the dialogs' XRC layouts against the controls their classes look up. Each dialog class
 * reports its lookups through a static LayoutLookups(), so the test creates no dialog to collect
 * them, and the whole list goes to CheckXrcLayouts in one call together with the layout folder.
 * This covers what the compiler cannot see: a control renamed or removed in an XRC file while the
 * C++ code still asks for it.
 */
#include <gtest/gtest.h>

#include "dialogs/CKdAdvicesAlertDialog.h"
#include "dialogs/CKdAnalysisProgressDialog.h"
#include "dialogs/CKdAusChoiceDialog.h"
#include "dialogs/CKdAusDirectorDialog.h"
#include "dialogs/CKdAusMovieDialog.h"
#include "dialogs/CKdAutoSelectDialog.h"
#include "dialogs/CKdAutoSelectExchangeDialog.h"
#include "dialogs/CKdAutoStatusProgressDialog.h"
#include "dialogs/CKdCatalogueBookmarksDialog.h"
#include "dialogs/CKdCatalogueFindDialog.h"
#include "dialogs/CKdCatalogueStatisticsDialog.h"
#include "dialogs/CKdChannelDialog.h"
#include "dialogs/CKdChannelsAlertDialog.h"
#include "dialogs/CKdChannelsDialog.h"
#include "dialogs/CKdCheckProgressDialog.h"
#include "dialogs/CKdDirectorDialog.h"
#include "dialogs/CKdExpertsDialog.h"
#include "dialogs/CKdFileStatisticsDialog.h"
#include "dialogs/CKdFilterDialog.h"
#include "dialogs/CKdFiltersDialog.h"
#include "dialogs/CKdImportProgressDialog.h"
#include "dialogs/CKdInputDialog.h"
#include "dialogs/CKdLoadProgramsDialog.h"
#include "dialogs/CKdPrintProgressDialog.h"
#include "dialogs/CKdProcessManagerDialog.h"
#include "dialogs/CKdProgramsAlertDialog.h"
#include "dialogs/CKdSplashDialog.h"
#include "dialogs/CKdStartTimeProgressDialog.h"
#include "dialogs/CKdTopicFindDialog.h"
#include "dialogs/CKdTopicKillDialog.h"
#include "dialogs/CKdTopicMoveDialog.h"
#include "dialogs/CKdTopicPropertyDialog.h"
#include "dialogs/CKdTopicsAlertDialog.h"
#include "dialogs/CKdVersionAlertDialog.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/XrcLayoutCheck.h"

namespace {

// The list is kept by hand. A new dialog needs its header included above and its LayoutLookups()
// added here; without that entry the code still builds, but the dialog's lookups are not handed to
// the check. A dialog that is removed has to leave both places, or the test no longer compiles.
TEST(DialogLayoutsTest, EveryLayoutHasTheControlsItsWindowLooksUp)
{
    // The folder macro has to be a string literal, since it is joined to the rest of the path at
    // compile time. The path leads into the source tree, so an edited layout is tested as it
    // stands, with no copy to refresh. CKdAusChoiceDialog appears once for each of Films,
    // Directors and Titles, because its lookups are asked for by kind.
    kd::test::CheckXrcLayouts(KADRUM_SOURCE_DIR "/dialogs/xrc",
                              {CKdInputDialog::LayoutLookups(), CKdSplashDialog::LayoutLookups(),
                               CKdAutoStatusProgressDialog::LayoutLookups(), CKdAnalysisProgressDialog::LayoutLookups(),
                               CKdCheckProgressDialog::LayoutLookups(), CKdStartTimeProgressDialog::LayoutLookups(),
                               CKdPrintProgressDialog::LayoutLookups(), CKdChannelsDialog::LayoutLookups(),
                               CKdChannelDialog::LayoutLookups(), CKdExpertsDialog::LayoutLookups(),
                               CKdTopicFindDialog::LayoutLookups(), CKdCatalogueFindDialog::LayoutLookups(),
                               CKdLoadProgramsDialog::LayoutLookups(), CKdAdvicesAlertDialog::LayoutLookups(),
                               CKdProgramsAlertDialog::LayoutLookups(), CKdImportProgressDialog::LayoutLookups(),
                               CKdVersionAlertDialog::LayoutLookups(), CKdChannelsAlertDialog::LayoutLookups(),
                               CKdTopicsAlertDialog::LayoutLookups(), CKdProcessManagerDialog::LayoutLookups(),
                               CKdTopicMoveDialog::LayoutLookups(), CKdTopicKillDialog::LayoutLookups(),
                               CKdTopicPropertyDialog::LayoutLookups(), CKdDirectorDialog::LayoutLookups(),
                               CKdFileStatisticsDialog::LayoutLookups(), CKdCatalogueStatisticsDialog::LayoutLookups(),
                               CKdFiltersDialog::LayoutLookups(), CKdAusDirectorDialog::LayoutLookups(),
                               CKdAusMovieDialog::LayoutLookups(), CKdAutoSelectExchangeDialog::LayoutLookups(),
                               CKdFilterDialog::LayoutLookups(), CKdCatalogueBookmarksDialog::LayoutLookups(),
                               CKdAusChoiceDialog::LayoutLookups(CKdAusChoiceDialog::Kind::Films),
                               CKdAusChoiceDialog::LayoutLookups(CKdAusChoiceDialog::Kind::Directors),
                               CKdAusChoiceDialog::LayoutLookups(CKdAusChoiceDialog::Kind::Titles),
                               CKdAutoSelectDialog::LayoutLookups()});
}

} // namespace
