/*
 * Builds the two pop-up menus of the grid as constant trees of menu items. Texts are written as
 * UTF-8 literals and converted to Windows-1251 while a list is built. Both lists are made on the
 * first call and then shared, so callers receive a reference to the same items each time.
 */
#include "shell/GridContextMenus.h"

#include "platform/text/Cp1251.h"
#include "ui/CommandIds.h"

namespace {

// For plain commands only: the kind is Normal and the list of sub-items empty. Checkable entries
// and submenus are spelled out as a full MenuItem instead.
MenuItem Item(int id, const char* utf8) { return MenuItem {id, kd::Utf8ToCp1251(utf8), MenuItem::Kind::Normal, {}}; }

// Carries command id 0 and no text, as nothing can be chosen here.
MenuItem Separator() { return MenuItem {0, {}, MenuItem::Kind::Separator, {}}; }

} // namespace

const std::vector<MenuItem>& ProgrammeContextMenu()
{
    // The static list is filled once and lives until the program ends, which keeps the returned
    // reference valid. The rating submenu also has id 0, since it only opens its children; its
    // four marks are of kind Check so that the current one can be ticked, while the two commands
    // below them are plain.
    static const std::vector<MenuItem> items {
        Item(kCmdLoadReviews, "&Загрузить рецензии"),
        Item(kCmdStopReviewSearch, "Пр&екратить поиск рецензий"),
        Item(kCmdDeleteAnnouncements, "&Удалить анонсы и рецензии..."),
        Separator(),
        Item(kCmdFindRepeats, "Поиск повторных трансляций..."),
        Item(kCmdShiftBroadcast, "Сдвинуть время трансляции..."),
        Separator(),
        MenuItem {0,
                  kd::Utf8ToCp1251("&Рейтинг"),
                  MenuItem::Kind::Submenu,
                  {
                      MenuItem {kCmdMustSee, kd::Utf8ToCp1251("Обязательно &посмотреть!"), MenuItem::Kind::Check, {}},
                      MenuItem {kCmdGoodProgramme, kd::Utf8ToCp1251("&Хорошая передача"), MenuItem::Kind::Check, {}},
                      MenuItem {kCmdFairProgramme, kd::Utf8ToCp1251("&Неплохая передача"), MenuItem::Kind::Check, {}},
                      MenuItem {kCmdSoSoProgramme, kd::Utf8ToCp1251("&Такая себе передача"), MenuItem::Kind::Check, {}},
                      Separator(),
                      Item(kCmdRateAutomatically, "Определить автоматически..."),
                      Item(kCmdClearMark, "Снять отметку"),
                  }},
        Separator(),
        Item(kCmdAutoSelectFilm, "Автоматически выбирать &фильм..."),
        Item(kCmdAutoSelectTitle, "Автоматически выбирать переда&чу..."),
        Item(kCmdAutoSelectDirector, "Автоматически выбирать &режиссёра..."),
        Separator(),
        Item(kCmdDossier, "&Досье..."),
    };
    return items;
}

const std::vector<MenuItem>& CatalogueContextMenu()
{
    static const std::vector<MenuItem> items {
        Item(kCmdAutoSelectFilm, "Автоматически выбирать &фильм..."),
        Item(kCmdAutoSelectDirector, "Автоматически выбирать &режиссёра..."),
        Separator(),
        Item(kCmdCoverWizard, "Создать об&ложку диска..."),
        Item(kCmdAddToCover, "Добавить к обложке диска"),
        Separator(),
        Item(kCmdAddBookmark, "Сделать закладку"),
    };
    return items;
}
