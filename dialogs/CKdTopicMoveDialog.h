#pragma once
// Window 289, "Смещение времени трансляции": moves every programme of the
// picked programme's listing by the minutes entered, after a preview of its
// channel-day, and can make the source's later deliveries for the channel
// move the same way. The preview follows the minutes box key by key; the
// shift the caller applies is the one checked and confirmed on "Выполнить",
// read from the box then, whatever the preview showed last.

#include <memory>
#include <optional>

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "dialogs/CKdBlockMoveEdit.h"
#include "dialogs/logic/TimeShiftModel.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"
#include "views/logic/GridModel.h"

class CKdBase;
class CKdKernel;
class CKdTopic;
class GridTable;
class wxImageList;

class CKdTopicMoveDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTextCtrl> kChannel {"ID_1486"};
    static inline const XrcControl<wxTextCtrl> kDate {"ID_1484"};
    static inline const XrcControl<wxTextCtrl> kSource {"ID_1025"};
    static inline const XrcControl<CKdBlockMoveEdit> kMinutes {"ID_1487"};
    static inline const XrcControl<wxGrid> kPreview {"ID_1004"};
    static inline const XrcControl<wxCheckBox> kAlways {"ID_1485"};

    // The condition of "Всегда смещать..." goes into the database on OK.
    CKdTopicMoveDialog(const CKdKernel& kernel, CKdBase& database, const CKdTopic& topic, wxWindow* parent);
    ~CKdTopicMoveDialog() override;

    // The minutes confirmed on OK.
    int GetShiftMinutes() const { return shift_; }
    const GridModel& GetPreview() const { return grid_; }

    // The minutes box's key release.
    void OnShiftKeyUp();

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    TimeShiftModel model_;
    GridModel grid_;
    std::unique_ptr<GridTable> table_;
    std::unique_ptr<wxImageList> images_;
    int shift_ = 0;
};
