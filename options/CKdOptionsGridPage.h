#pragma once
// The options page "Список передач": what counts as "now" in the programme
// list, how often that list is refreshed, and how the list shows channels
// and weeks.

#include "options/CKdOptionsStorePage.h"
#include "ui/XrcLayout.h"

class CKdOptionsGridPage : public CKdOptionsStorePage {
public:
    static constexpr int kId = 271;

    explicit CKdOptionsGridPage(OptionsServices& services);

    static XrcLayout LayoutLookups();
};
