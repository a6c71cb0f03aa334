#pragma once
// What the pages of one new-database wizard share: the choices of the file
// page, the database being prepared (the channels, the criteria word and the
// topics go straight into it), the exchange files and festivals chosen and
// the brief page's presets. The opener fills it, runs the wizard and reads it
// afterwards; the pages never own it. Texts are Windows-1251.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKdBase;
class CKdKernel;

// An encyclopedia festival as the wizard offers it.
struct WizardFestival {
    std::uint16_t id = 0;
    std::uint8_t group = 0;
    std::string fullTitle;
    std::string placement;
};

// An encyclopedia keyword as the topics page offers it.
struct WizardKeyword {
    std::string name;
    std::string group;
};

struct CreateWizardContext {
    enum FileChoice { kNone = -1, kPersonal = 0, kCorporate = 1, kExisting = 2 };
    // The brief page's presets in their order.
    enum Preset { kAmerican, kEuropeanAsian, kSoviet, kClassics };

    CKdKernel* kernel = nullptr;
    // The encyclopedia's festivals in table order and its keywords.
    std::vector<WizardFestival> festivals;
    std::vector<WizardKeyword> keywords;

    int fileChoice = kNone;
    std::string path;
    bool openExisting = false;
    // Owned by the opener.
    CKdBase* base = nullptr;
    std::vector<std::string> catalogueFiles;
    std::vector<std::uint16_t> festivalIds;
    bool briefMode = true;
    bool presetsApply = true;
    std::array<bool, 4> presets {true, true, true, true};
    // The categories switched on at Finish (besides category 1).
    std::vector<std::uint8_t> categoryIds;
};
