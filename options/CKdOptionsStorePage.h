#pragma once
// An options page whose check boxes and numbers show settings of the store:
// it shows them when first shown and on Apply writes the numbers (refusing
// the first that cannot be kept, before anything is written) and then the
// flags. Pages with more to show or write extend both.

#include <span>

#include "options/CKdOptionsPage.h"
#include "options/OptionsServices.h"
#include "ui/XrcLayout.h"

class CKdOptionsStorePage : public CKdOptionsPage {
public:
    void OnInitDialog() override;
    bool OnApply() override;

protected:
    // The tables outlive the page.
    CKdOptionsStorePage(int pageId, std::string caption, OptionsServices& services, std::span<const Number> numbers,
                        std::span<const Flag> flags);

    // The page's layout with the lookups of its numbers and flags and the
    // other controls given.
    static XrcLayout Layout(const char* resource, std::span<const Number> numbers, std::span<const Flag> flags,
                            std::vector<XrcLookup> others = {});

    OptionsServices& services_;

private:
    std::span<const Number> numbers_;
    std::span<const Flag> flags_;
};
