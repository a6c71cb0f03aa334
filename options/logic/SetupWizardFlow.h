#pragma once
// The first-run setup wizard without its windows: the button sets of its
// four pages, the connection page's choice and the type it stands for, the
// categories and genres offered, the questions asked when too many are
// chosen, and what Finish writes: the connection type, the sources' auto-
// load flags that follow from it, and the default view filters of the chosen
// genres and categories. Texts are Windows-1251.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/settings/SettingsStore.h"

class CKdKernel;
struct SetupWizardContext;

class SetupWizardFlow {
public:
    enum Page { kIntro = 212, kConnection = 263, kCategories = 252, kGenres = 250 };

    // An item of the categories or genres list.
    struct Item {
        std::uint8_t id = 0;
        std::string text;
        bool checked = false;
    };

    static unsigned Buttons(int page);

    // The connection page's radio (0 minimal, 1 standard, 2 redundant; -1
    // none) when shown: standard at first, then the context's type decides.
    static int RadioShown(int radio, int connectionType);
    // The type stored when the page is left; none chosen keeps it.
    static int TypeLeft(int radio, int connectionType);

    // The kernel's categories that have keywords, by title; those of the
    // chosen ids checked.
    static std::vector<Item> Categories(const CKdKernel* kernel, const std::vector<std::uint8_t>& chosen);
    // The genres offered (all but animation and detective), by name.
    static std::vector<Item> Genres(const std::vector<std::uint8_t>& chosen);
    // The ids of the checked items in list order.
    static std::vector<std::uint8_t> CheckedIds(const std::vector<Item>& items);

    // Asked when more than five categories or more than three genres are
    // chosen; Yes keeps the page.
    static bool TooManyCategories(const std::vector<std::uint8_t>& ids) { return ids.size() > 5; }
    static bool TooManyGenres(const std::vector<std::uint8_t>& ids) { return ids.size() > 3; }
    static std::string CategoriesQuestion();
    static std::string GenresQuestion();

    struct FinishServices {
        kd::SettingsStore* settings = nullptr;
        // Writes the sources' settings after their flags changed.
        std::function<void()> saveExpertSettings;
    };
    // Writes the connection type (unless 0) and the flags it gives the
    // sources, then replaces the view filters by the default set.
    static void Finish(const SetupWizardContext& context, const FinishServices& services);
};
