/*
 * Shows one alert as a modeless dialog with a fixed text, a changeable detail line and an OK
 * button. The button and the close event both lead to Close, which hides the window and reports to
 * the owner once.
 */
#include "shell/frame/StandInAlertWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CKdUpdate.h"
#include "shell/windows/WxText.h"

StandInAlertWindow::StandInAlertWindow(wxWindow* parent, AlertQueue::Window kind, ClosedHandler closed)
    : wxDialog(parent, wxID_ANY, "Kadrum", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      kind_(kind), closed_(std::move(closed))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(AlertQueue::TextOf(kind))), 0, wxALL, 12);
    detail_ = new wxStaticText(this, wxID_ANY, wxString());
    sizer->Add(detail_, 0, wxLEFT | wxRIGHT, 12);
    sizer->Add(new wxButton(this, wxID_OK, wxString::FromUTF8("OK")), 0, wxALIGN_CENTER | wxALL, 12);
    SetSizerAndFit(sizer);
    // Esc acts as a press of the OK button, so it takes the same path to Close.
    SetEscapeId(wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(); });
}

StandInAlertWindow::~StandInAlertWindow() = default;

void StandInAlertWindow::TakeNotices(std::vector<std::unique_ptr<CKdUpdate>> notices)
{
    for (auto& notice : notices)
        notices_.push_back(std::move(notice));
    // Notices add up over calls: two and then three show 5. The line is shared with SetDetail, so
    // the later call replaces the text.
    detail_->SetLabel(wxString::Format(wxString::FromUTF8("Новых дней программы: %zu"), notices_.size()));
    Fit();
}

void StandInAlertWindow::SetDetail(const std::string& text)
{
    detail_->SetLabel(ToWx(text));
    Fit();
}

void StandInAlertWindow::Close()
{
    // A second close before the frame has destroyed the window must not report it twice.
    if (told_)
        return;
    told_ = true;
    Hide();
    // The frame destroys the window; tell it after this handler has returned.
    CallAfter([this] { closed_(this); });
}
