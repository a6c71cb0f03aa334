#pragma once
// The options page "События::Звуки": for each event its switch and the sound
// file played with it, chosen with ">>" and heard with "Тест". A path the
// settings do not hold shows the event's own file in the sounds folder; a
// path left empty is stored empty, and the event then sounds its own file.

#include "options/CKdOptionsStorePage.h"
#include "ui/XrcLayout.h"

class CKdOptionsSoundsPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 297;

    explicit CKdOptionsSoundsPage(OptionsServices& services);

    void OnInitDialog() override;
    bool OnApply() override;

    static XrcLayout LayoutLookups();

private:
    void UpdateControls();
    void Choose(std::size_t row);
    void Test(std::size_t row);

};
