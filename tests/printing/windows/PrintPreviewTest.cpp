// The print preview in place of a frame's views: the run laid out and shown,
// another page format chosen in the template dialog laid out again from
// page 1, the views given back on closing; and the printer's side of the
// print view printing the run into a PDF file whose first page shows the
// day heading.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <wx/graphics.h>
#include <wx/dcgraph.h>
#include <wx/image.h>

#include "printing/windows/CKdPreviewView.h"
#include "printing/windows/CKdPrintTemplateDialog.h"
#include "printing/windows/CKdPrintout.h"
#include "printing/windows/PreviewCanvas.h"
#include "printing/windows/PrintPreparation.h"
#include "printing/windows/PrintRun.h"
#include "tests/printing/windows/PrintWindowsFixture.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/WindowScreenshot.h"

// The PDF surface of the drawing library the toolkit draws with.
extern "C" {
// Declared by hand, without the library's header. The structures stay incomplete because only
// pointers to them are passed. The signatures must match cairo's exactly, since C linkage compares
// names and not parameter types.
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
cairo_surface_t* cairo_pdf_surface_create(const char* filename, double width, double height);
cairo_t* cairo_create(cairo_surface_t* surface);
void cairo_show_page(cairo_t* context);
void cairo_destroy(cairo_t* context);
void cairo_surface_finish(cairo_surface_t* surface);
void cairo_surface_destroy(cairo_surface_t* surface);
}

namespace {

using namespace printing_test;
using kd::test::DialogScript;

const std::filesystem::path kOutput = KADRUM_TEST_OUTPUT;

// Holds pointers to the database's settings and to the script, so both must outlive the preview
// that uses the services. With a null script runDialog stays unset, and a caller expecting dialogs
// has to supply it.
PrintServices Services(PrintedDatabase& database, DialogScript* script)
{
    PrintServices services;
    services.settings = &database.settings;
    services.templateFolder = ShippedTemplates();
    if (script != nullptr)
        services.runDialog = [script](wxDialog& dialog) { return script->Run(dialog); };
    return services;
}

TEST(PrintPreviewTest, ShowsTheRunInPlaceOfTheViewsAndLaysItOutAgainAfterAChoice)
{
    PrintedDatabase database;
    ViewsFrame frame;
    DialogScript script;
    // Only prepared here; it runs when OnChooseTemplate opens its dialog through runDialog. Entry
    // 1 is the page format read back as LayoutIndex.
    script.Choose("ID_1169", 1).Press("wxID_OK");
    // The run is handed over to the preview, so from here on it is reached through GetParams.
    CKdPreviewView* preview = CKdPreviewView::StartPreview(frame, database.Run(), Services(database, &script));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(CKdPreviewView::Find(frame), preview);
    EXPECT_FALSE(frame.Panes().GetPane("client").IsShown());
    EXPECT_EQ(frame.GetMenuBar(), nullptr) << "the menus go with the views";
    ASSERT_TRUE(preview->GetView().IsLaidOut());
    const int onePerPage = preview->GetView().GetPageCount();
    EXPECT_GE(onePerPage, 2) << "two days, each on its own page";
    EXPECT_TRUE(preview->CanTogglePages());
    EXPECT_EQ(preview->PagesButtonText().utf8_string(), "2 Страницы");
    kd::test::WriteWindowScreenshot(frame, "print-preview");
    {
        // The progress window repaints the preview while the run is laid
        // out; the layout is still the printer's.
        std::unique_ptr<ExportParams> same = database.Run();
        // Lays out an equal run in a view that no window shows, then compares it with the preview
        // item by item. The parameters are passed as a bare pointer, so they are declared first
        // and destroyed last.
        CKdPrintView quiet;
        quiet.SetParams(same.get());
        PrintPreparation::LayOut(quiet, false);
        EXPECT_EQ(quiet.GetPageCount(), onePerPage);
        // Stops the test on a different count, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(quiet.GetItems().size(), preview->GetView().GetItems().size());
        for (std::size_t i = 0; i < quiet.GetItems().size(); ++i)
            EXPECT_EQ(quiet.GetItems()[i].nameBox, preview->GetView().GetItems()[i].nameBox) << "item " << i;
    }

    preview->OnTogglePages();
    EXPECT_EQ(preview->PagesButtonText().utf8_string(), "1 Страница");
    preview->OnZoomIn();
    EXPECT_FALSE(preview->CanTogglePages()) << "zoomed in";
    // Undoes the zoom before the template is chosen, so the second layout starts from the unzoomed
    // view.
    preview->OnZoomOut();

    preview->OnChooseTemplate();
    EXPECT_EQ(preview->GetParams().LayoutIndex, 1);
    ASSERT_TRUE(preview->GetView().IsLaidOut());
    // The other format may save pages but must not need more, hence no exact count.
    EXPECT_LE(preview->GetView().GetPageCount(), onePerPage);
    EXPECT_EQ(preview->GetCanvas().GetViewStart(), wxPoint(0, 0)) << "back at page 1";
    kd::test::WriteWindowScreenshot(frame, "print-preview-two-columns");

    preview->OnPreviewClose();
    EXPECT_TRUE(frame.Panes().GetPane("client").IsShown());
    EXPECT_NE(frame.GetMenuBar(), nullptr);
    EXPECT_EQ(CKdPreviewView::Find(frame), nullptr);
    // An idle pass handles pending events and deletes windows whose destruction was put off, while
    // the frame and the database still exist.
    wxTheApp->ProcessIdle();
}

// Runs the scripts in turn, one per dialog shown.
class ScriptQueue {
public:
    // Scripts are held by pointer, so the reference returned stays valid when later calls make the
    // vector grow.
    DialogScript& Next()
    {
        scripts_.push_back(std::make_unique<DialogScript>());
        return *scripts_.back();
    }
    // The function returned captures this, so the queue must outlive the services it is given to.
    std::function<int(wxDialog&)> Runner()
    {
        return [this](wxDialog& dialog) {
            // A dialog beyond the last script fails the test and is cancelled at once; showing it
            // would leave the test waiting for a user.
            if (run_ >= scripts_.size()) {
                ADD_FAILURE() << "a dialog nobody expected";
                return static_cast<int>(wxID_CANCEL);
            }
            // The counter moves on before the script runs, so Run() already counts the dialog
            // being shown.
            return scripts_[run_++]->Run(dialog);
        };
    }
    // The number of scripts started, not of those queued.
    std::size_t Run() const { return run_; }

private:
    std::vector<std::unique_ptr<DialogScript>> scripts_;
    std::size_t run_ = 0;
};

TEST(PrintPreviewTest, TheWizardsChoicesComeBeforeThePreviewAndACancelledDialogKeepsTheLayout)
{
    PrintedDatabase database(2, 2, 3);
    ViewsFrame frame;
    ScriptQueue scripts;
    // One script presses through all the wizard's pages, because the wizard counts as a single
    // dialog; that is why Run() is 1 after the start.
    scripts.Next()
        .Press("ID_12324")  // one day: today, 12 March
        .Press("ID_12324")  // the whole day
        .Press("ID_12324")  // every programme
        .Press("ID_12325"); // the shipped template
    // Makes the same choice as the next script and differs only in the button, so any change to
    // the run after it would come from the cancelled dialog.
    scripts.Next().SetCheck("ID_1202", true).Press("wxID_CANCEL"); // days, cancelled
    scripts.Next().SetCheck("ID_1202", true).Press("wxID_OK");     // the database's days
    PrintServices services = Services(database, nullptr);
    services.runDialog = scripts.Runner();
    // Days, programmes and template are left unset here, as the wizard has to supply them.
    auto run = std::make_unique<ExportParams>();
    run->Base = &database.base;
    run->Kernel = &database.kernel;
    run->Print = true;
    ASSERT_TRUE(PrintRun::Start(frame, std::move(run), std::move(services)));
    EXPECT_EQ(scripts.Run(), 1u) << "the wizard";
    CKdPreviewView* preview = CKdPreviewView::Find(frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetParams().FirstDay, kd::test::DayOf(2024, 3, 12));
    EXPECT_EQ(preview->GetView().GetPageCount(), 1);
    EXPECT_FALSE(preview->CanTogglePages()) << "a one-page run";

    preview->OnChooseDays();
    EXPECT_EQ(preview->GetParams().FirstDay, kd::test::DayOf(2024, 3, 12)) << "cancelled";
    EXPECT_TRUE(preview->GetView().IsLaidOut());
    preview->OnChooseDays();
    // With OK the run covers the database's days, which begin on 11 March, a day before the one
    // the wizard chose. The heading read next shows that the pages were laid out again too.
    EXPECT_EQ(preview->GetParams().FirstDay, kd::test::DayOf(2024, 3, 11));
    EXPECT_EQ(kd::test::U(preview->GetView().GetItems().front().name), "Понедельник, 11 марта 2024");

    // Closing the main window gives its views back before it stores its
    // bars.
    frame.Close();
    EXPECT_TRUE(frame.closeAsked);
    EXPECT_TRUE(frame.Panes().GetPane("client").IsShown());
    EXPECT_EQ(CKdPreviewView::Find(frame), nullptr);
}

TEST(PrintPreviewTest, AFrameWithoutPanesGetsNoPreview)
{
    PrintedDatabase database;
    // A bare wxFrame instead of the fixture's ViewsFrame, so there are no panes whose place the
    // preview could take.
    wxFrame plain(nullptr, wxID_ANY, "plain");
    // The run is freed with the failed start; the sanitizer build checks
    // that it is freed once.
    EXPECT_EQ(CKdPreviewView::StartPreview(plain, database.Run(), Services(database, nullptr)), nullptr);
}

TEST(PrintPreviewTest, PrintsTheRunIntoAPdfFileWhoseFirstPageShowsTheDayHeading)
{
    PrintedDatabase database;
    std::unique_ptr<ExportParams> run = database.Run();
    CKdPrintView view;
    view.SetParams(run.get());
    PrintPreparation::LayOut(view, false);
    ASSERT_FALSE(view.GetItems().empty());
    // Refers into the view's own items and is read again at the end for its box, so the view must
    // live until then.
    const CKdPrintItem& heading = view.GetItems().front();
    ASSERT_EQ(heading.kind, CKdPrintItem::kDayHeading);
    EXPECT_EQ(kd::test::U(heading.name), "Понедельник, 11 марта 2024");

    // A4 in points, as the printer's context of a PDF file has it.
    constexpr int kWidth = 595;
    constexpr int kHeight = 842;
    std::filesystem::create_directories(kOutput);
    const std::filesystem::path pdf = kOutput / "print-first-pages.pdf";
    // Removes the file of an earlier run, so that the existence check further down cannot pass on
    // a leftover.
    std::filesystem::remove(pdf);
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), kWidth, kHeight);
    cairo_t* context = cairo_create(surface);
    {
        // The inner block ends the drawing context's life before the cairo context under it is
        // destroyed.
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context));
        CKdPrintout printout(view);
        printout.SetDC(&dc);
        // At 72 pixels per inch one pixel is one point, which agrees with the page size of 595 by
        // 842 given below.
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(kWidth, kHeight);
        printout.SetPaperRectPixels(wxRect(0, 0, kWidth, kHeight));
        printout.OnPreparePrinting();
        int first = 0, last = 0, from = 0, to = 0;
        printout.GetPageInfo(&first, &last, &from, &to);
        EXPECT_EQ(last, view.GetPageCount());
        // Plays the part of the print framework, which would otherwise ask for the pages. Two
        // pages at most are enough for the file.
        for (int page = from; page <= std::min(to, 2); ++page) {
            ASSERT_TRUE(printout.OnPrintPage(page));
            // Hands over pending drawing before cairo_show_page ends the page; the other way round
            // it could land on the wrong one.
            dc.GetGraphicsContext()->Flush();
            cairo_show_page(context);
        }
    }
    cairo_destroy(context);
    // Finishing the surface completes the PDF file, so it has to come before the file is read.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    // The first page at 100 pixels per inch.
    const std::filesystem::path stem = kOutput / "print-first-page";
    // The -singlefile option keeps the page number out of the name, so the picture is the stem
    // plus ".png". The quotes allow spaces in the paths.
    const std::string command =
        "pdftoppm -png -r 100 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + stem.string() + "'";
    // Needs pdftoppm on the machine; without it the shell returns a non-zero status and the test
    // fails here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage page;
    ASSERT_TRUE(page.LoadFile(stem.string() + ".png", wxBITMAP_TYPE_PNG));
    // Dark pixels where the layout put the day heading.
    const double scale = 100 / 2540.0;
    // Layout heights grow upwards from the top of the page, so positions on it are negative and
    // the sign is turned: a top of -1270 and a bottom of -1778 give y = 50 and a height of 20.
    const wxRect box(static_cast<int>(heading.nameBox.left * scale), static_cast<int>(-heading.nameBox.top * scale),
                     static_cast<int>((heading.nameBox.right - heading.nameBox.left) * scale),
                     static_cast<int>((heading.nameBox.top - heading.nameBox.bottom) * scale));
    // Guards the loop below, which reads pixels without checking the picture's bounds.
    ASSERT_TRUE(wxRect(0, 0, page.GetWidth(), page.GetHeight()).Contains(box));
    int dark = 0;
    for (int y = box.y; y < box.GetBottom(); ++y)
        for (int x = box.x; x < box.GetRight(); ++x)
            dark += page.GetRed(x, y) < 100 ? 1 : 0;
    // More than a twentieth of the box must be dark: for 300 by 20 pixels, over 300 of 6000. Stray
    // specks do not reach that, and thin letters need not fill the box.
    EXPECT_GT(dark, box.width * box.height / 20) << "the heading's box is blank";
}

} // namespace
