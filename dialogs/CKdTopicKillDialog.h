#pragma once
// Window 290, "Удаление сомнительных передач": the removal of the
// programmes of the picked programme's source, for its day, its week or the
// whole database, on its channel or on all of them. The caller removes them
// after OK.

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdBase;
class CKdKernel;
class CKdTopic;

class CKdTopicKillDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTextCtrl> kSource {"ID_1025"};
    static inline const XrcControl<wxRadioButton> kOneDay {"ID_1489"};
    static inline const XrcControl<wxRadioButton> kOneWeek {"ID_1490"};
    static inline const XrcControl<wxRadioButton> kWholeDatabase {"ID_1491"};
    static inline const XrcControl<wxRadioButton> kOneChannel {"ID_1492"};
    static inline const XrcControl<wxRadioButton> kAllChannels {"ID_1493"};

    CKdTopicKillDialog(const CKdKernel& kernel, const CKdBase& database, const CKdTopic& topic, wxWindow* parent);

    // 0 one day, 1 one week, 2 the whole database; -1 before OK.
    int GetDaysScope() const { return days_; }
    // 0 one channel, 1 all channels; -1 before OK.
    int GetChannelsScope() const { return channels_; }

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    int days_ = -1;
    int channels_ = -1;
};
