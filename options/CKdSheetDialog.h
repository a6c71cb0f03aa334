#pragma once
// What the wizard sheet and the options sheet share: the dialog shape with
// the program's window icon and help (the Help button enabled only with a
// topic; F1 opens the contents without one), the pages in the order added,
// the page shown, presses of the buttons from code, and cancelling, which
// the page shown may refuse (also for Escape and the close box).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "options/CKdPropertyPage.h"
#include "options/PageSheet.h"
#include "ui/CKdDialog.h"

class CKdSheetDialog : public CKdDialog, public PageSheet {
public:
    ~CKdSheetDialog() override;

    std::size_t GetPageCount() const { return pages_.size(); }
    CKdPropertyPage& GetPage(std::size_t index) const { return *pages_.at(index); }
    // Null until the sheet runs.
    CKdPropertyPage* GetActivePage() const { return active_; }

    void PressButton(Button button) override;
    const std::string& GetCancelQuestion() const override { return cancelQuestion_; }

protected:
    // The sheet's layout in the options layouts; the title is UTF-8.
    CKdSheetDialog(wxWindow* parent, const char* resource, std::string_view title, std::string helpTopic,
                   std::size_t startPage);

    // Creates the page's window in the book and keeps the page; the book's
    // window owns it from then on.
    CKdPropertyPage& Keep(std::unique_ptr<CKdPropertyPage> page, wxWindow& book);
    std::size_t IndexOf(const CKdPropertyPage& page) const;
    std::size_t GetStartPage() const { return startPage_; }

    // A button pressed, by the user or from code.
    virtual void Press(Button button) = 0;
    // Ends the sheet unless the page shown refuses.
    void Cancel();

    std::vector<CKdPropertyPage*> pages_;
    CKdPropertyPage* active_ = nullptr;
    std::string cancelQuestion_;

private:
    std::size_t startPage_;
};
