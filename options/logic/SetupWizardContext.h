#pragma once
// What the pages of the first-run setup wizard (introduction, connection
// type, categories and genres) share.

#include <cstdint>
#include <vector>

class CKdKernel;

// One run's record; the kernel is not owned.
struct SetupWizardContext {
    CKdKernel* kernel = nullptr;
    // Chosen category ids and genre codes.
    std::vector<std::uint8_t> categories;
    std::vector<std::uint8_t> genres;
    std::uint16_t connectionType = 0;
};
