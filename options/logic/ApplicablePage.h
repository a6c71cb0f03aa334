#pragma once
// A page of a property sheet as OK and Apply see it, and the rule by which
// they apply the pages: every page that has been shown at least once, in page
// order, until one refuses. A page never shown writes nothing; the pages
// before a refusal have been written, those after it are not asked.

#include <cstddef>
#include <optional>
#include <vector>

class ApplicablePage {
public:
    virtual ~ApplicablePage() = default;

    virtual bool WasShown() const = 0;
    // Writes the page's values; false when a check refused them.
    virtual bool Apply() = 0;

protected:
    ApplicablePage() = default;
    ApplicablePage(const ApplicablePage&) = default;
    ApplicablePage& operator=(const ApplicablePage&) = default;
};

// The index of the page that refused, nothing when every shown page applied.
std::optional<std::size_t> ApplyShownPages(const std::vector<ApplicablePage*>& pages);
