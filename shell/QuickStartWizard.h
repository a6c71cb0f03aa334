#pragma once
// The quick-start wizard of the first start: introduction, connection type,
// categories and genres, all pages sharing one context.

#include <cstdint>
#include <vector>

class CKdKernel;

// What the pages of one run share. The kernel is not owned.
struct SetupWizardContext {
    CKdKernel* kernel = nullptr;
    // Chosen category ids and genre codes.
    std::vector<std::uint8_t> categories;
    std::vector<std::uint8_t> genres;
    std::uint16_t connectionType = 0;
};

class QuickStartWizard {
public:
    virtual ~QuickStartWizard() = default;

    // True when the wizard ended with Finish; the pages leave their choices
    // in the context.
    virtual bool Run(SetupWizardContext& context) = 0;
};
