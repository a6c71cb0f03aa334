#pragma once
// The modeless window of one alert until the alert windows are built: the
// alert's text and a button. Closing it by the button, the close box or Esc
// tells the frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "shell/AlertQueue.h"

class CKdUpdate;
class wxStaticText;

class StandInAlertWindow : public wxDialog {
public:
    using ClosedHandler = std::function<void(wxWindow*)>;

    StandInAlertWindow(wxWindow* parent, AlertQueue::Window kind, ClosedHandler closed);
    ~StandInAlertWindow() override;

    AlertQueue::Window GetKind() const { return kind_; }
    // The new-programme notices, which the window takes over.
    void TakeNotices(std::vector<std::unique_ptr<CKdUpdate>> notices);
    std::size_t GetNoticeCount() const { return notices_.size(); }
    // A second line (the new version's text), Windows-1251.
    void SetDetail(const std::string& text);

private:
    void Close();

    AlertQueue::Window kind_;
    ClosedHandler closed_;
    std::vector<std::unique_ptr<CKdUpdate>> notices_;
    wxStaticText* detail_ = nullptr;
    bool told_ = false;
};
