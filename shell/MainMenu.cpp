/*
 * Builds the menu bar, the ratings menu and the tray menu as trees of plain values and hands out
 * read-only references to them. Small helpers turn UTF-8 literals into Windows-1251 items, and the
 * nested initialiser lists give the order on screen. Each public function keeps its table in a
 * function-local static, so it is built on the first call and the reference stays good until the
 * program shuts down. Nothing here handles a command or binds a key: an item carries an id and a
 * label, and the reader of the tables does the rest.
 */
#include "shell/MainMenu.h"

#include <utility>

#include "platform/text/Cp1251.h"
#include "ui/CommandIds.h"

namespace {

// The label stays one string, tab and accelerator text included. The accelerator part is display
// text, so changing it here does not change which key triggers the command.
MenuItem Item(int id, const char* utf8) { return {id, kd::Utf8ToCp1251(utf8), MenuItem::Kind::Normal, {}}; }
// Kind::Check says that the item can carry a mark, not that it has one. MenuItem has no field for
// the state, so the mark must be set on the menu made from this data.
MenuItem Check(int id, const char* utf8) { return {id, kd::Utf8ToCp1251(utf8), MenuItem::Kind::Check, {}}; }
// Id 0 and an empty text: a separator is recognised by its kind, and its id must not be taken for
// a command.
MenuItem Separator() { return {0, {}, MenuItem::Kind::Separator, {}}; }
// Takes the items by value and moves them on, so a temporary list is not copied again, while a
// shared one such as RatingsMenu() is copied at the call and stays intact.
MenuItem Submenu(const char* utf8, std::vector<MenuItem> items)
{
    return {0, kd::Utf8ToCp1251(utf8), MenuItem::Kind::Submenu, std::move(items)};
}
// A top-level title has no id and no kind, hence the separate type; the items below it are the
// same MenuItem values that submenus hold.
MenuDefinition Menu(const char* utf8, std::vector<MenuItem> items)
{
    return {kd::Utf8ToCp1251(utf8), std::move(items)};
}

} // namespace

// Serves two readers, so a change to the items shows both in the menu bar and in the toolbar's
// drop-down. The bar takes its copy when MainMenu() is first called; the table is const, so the
// two cannot drift apart later.
const std::vector<MenuItem>& RatingsMenu()
{
    // The five ratings commands and the clearing command are told apart by kind: the four ratings
    // are Check items, while clearing and automatic rating are one-time actions and stay Normal.
    static const std::vector<MenuItem> menu = {
        Item(kCmdClearMark, "Снять отметку\tAlt+0"),
        Check(kCmdMustSee, "Обязательно &посмотреть!\tAlt+1"),
        Check(kCmdGoodProgramme, "&Хорошая передача\tAlt+2"),
        Check(kCmdFairProgramme, "&Неплохая передача\tAlt+3"),
        Check(kCmdSoSoProgramme, "&Такая себе передача\tAlt+4"),
        Separator(),
        Item(kCmdRateAutomatically, "Определить автоматически...\tAlt+5"),
    };
    return menu;
}

namespace {

// Runs once, for the static in MainMenu(). An initialiser list has const elements, so the nested
// vectors are copied rather than moved on the way out; that cost is paid a single time.
std::vector<MenuDefinition> BuildMainMenu()
{
    // In a label the "&" stands before the mnemonic letter, which need not be the first:
    // "Спр&ятать\tAlt+C" reads "Спрятать" with the mnemonic "я" and "Alt+C" as its accelerator
    // text. Neighbours with the same beginning use this to differ, as "След&ующая" and
    // "Пред&ыдущая" do.
    return {
        Menu("&Файл",
             {
                 Item(kCmdFileNew, "&Новая\tCtrl+N"),
                 Item(kCmdFileOpen, "&Открыть...\tCtrl+O"),
                 Item(kCmdFileSave, "&Сохранить\tCtrl+S"),
                 Item(kCmdFileSaveAs, "Сохранить &как..."),
                 Separator(),
                 Item(kCmdImportFiles, "Импорт...\tCtrl+I"),
                 Item(kCmdExport, "Экспорт...\tCtrl+E"),
                 Separator(),
                 Item(kCmdFilePrint, "Печатать...\tCtrl+P"),
                 Item(kCmdPrintSetup, "Установки принтера..."),
                 Separator(),
                 Item(kCmdRecentFile1, "Последний файл"),
                 Separator(),
                 Item(kCmdHideWindow, "Спр&ятать\tAlt+C"),
                 Item(kCmdExit, "&Выход"),
             }),
        Menu("&Правка",
             {
                 Item(kCmdFind, "&Поиск...\tCtrl+F"),
                 Item(kCmdFindNext, "Поиск &следующей\tF3"),
                 Item(kCmdFindPrevious, "Поиск пр&едыдущей\tShift-F3"),
             }),
        Menu("&Вид",
             {
                 Check(kCmdExpandedProgramme, "&Развёрнутая программа\tF7"),
                 Check(kCmdCompactProgramme, "&Компактная программа\tF8"),
                 Separator(),
                 Item(kCmdNextProgramme, "След&ующая\tCtrl+>"),
                 Item(kCmdPreviousProgramme, "Пред&ыдущая\tCtrl+<"),
                 Separator(),
                 Item(kCmdDossier, "&Досье...\tF9"),
             }),
        Menu("&Передачи",
             {
                 Submenu("&Отметить", RatingsMenu()),
                 Separator(),
                 Item(kCmdFindRepeats, "Поиск п&овторных трансляций...\tF4"),
                 Item(kCmdShiftBroadcast, "Сдвинуть время трансляции...\tCtrl+M"),
                 Item(kCmdDeleteDubious, "Удалить сомнительные..."),
                 Separator(),
                 Item(kCmdLoadReviews, "&Загрузить рецензии\tF5"),
                 Item(kCmdStopReviewSearch, "Пр&екратить поиск рецензий"),
                 Item(kCmdDeleteAnnouncements, "&Удалить анонсы и рецензии..."),
                 Separator(),
                 Item(kCmdAutoSelectDirector, "Автоматически выбирать ре&жиссёра..."),
                 Item(kCmdAutoSelectFilm, "Автоматически выбирать &фильм..."),
                 Item(kCmdAutoSelectTitle, "Автоматически выбирать переда&чу..."),
             }),
        Menu("&Энциклопедия",
             {
                 Check(kCmdFilmsEncyclopedia, "Энциклопедия &фильмов\tF10"),
                 Check(kCmdPersonsEncyclopedia, "Энциклопедия пер&соналий\tF11"),
                 Check(kCmdFestivalsEncyclopedia, "Энциклопедия ф&естивалей\tF12"),
                 Check(kCmdCompaniesEncyclopedia, "Энциклопедия &компаний"),
                 Separator(),
                 Item(kCmdFindInEncyclopedia, "П&оиск в Энциклопедии...\tCtrl+Shift+F"),
                 Item(kCmdNextArticle, "След&ующая статья\tShift+>"),
                 Item(kCmdPreviousArticle, "Пред&ыдущая статья\tShift+<"),
                 Separator(),
                 Item(kCmdAddBookmark, "Сделать закладку\tCtrl+Shift+G"),
                 Item(kCmdBookmarks, "&Закладки...\tCtrl+G"),
                 Separator(),
                 Item(kCmdAddToCover, "Добавить к обложке диска\tCtrl+Shift+V"),
                 Item(kCmdCoverWizard, "Создать об&ложку диска...\tCtrl+V"),
                 Separator(),
                 Item(kCmdCatalogueStatistics, "Статистика Энциклопедии..."),
             }),
        Menu("&Сервис",
             {
                 Item(kCmdChannels, "Теле&каналы..."),
                 Item(kCmdSources, "&Источники информации..."),
                 Item(kCmdFilters, "&Фильтры..."),
                 Item(kCmdAutoSelection, "&Автоматическое выделение..."),
                 Item(kCmdExportPlanner, "Планировщик &экспорта..."),
                 Separator(),
                 Item(kCmdUpdatePrograms, "Обновить &телепрограммы..."),
                 Item(kCmdUpdateModules, "Обновить &модули..."),
                 Separator(),
                 Item(kCmdStartAllProcesses, "З&апустить все процессы"),
                 Item(kCmdStopAllProcesses, "&Остановить все процессы"),
                 Item(kCmdProcessManager, "Менедже&р процессов...\tCtrl+R"),
                 Separator(),
                 Item(kCmdStatistics, "Статистика базы..."),
                 Submenu("&Установки",
                         {
                             Item(kCmdImportSettings, "&Импорт..."),
                             Item(kCmdExportSettings, "&Экспорт..."),
                         }),
                 Separator(),
                 Item(kCmdOptions, "&Опции..."),
             }),
        Menu("&Справка",
             {
                 Item(kCmdHelpContents, "&Содержание"),
                 Item(kCmdHelpSearch, "По&иск в справке..."),
                 Separator(),
                 Item(kCmdMakerWebSite, "Сайт Kadrum..."),
                 Separator(),
                 Item(kCmdAbout, "&О программе..."),
             }),
    };
}

} // namespace

const std::vector<MenuDefinition>& MainMenu()
{
    // The language guarantees that this initialisation happens once even with several threads
    // calling. It calls RatingsMenu() on the way, which does not call back, so the two statics
    // cannot wait for each other.
    static const std::vector<MenuDefinition> menu = BuildMainMenu();
    return menu;
}

const std::vector<MenuItem>& TrayMenu()
{
    // These items reuse command ids of the menu bar, apart from the one that opens the window, so
    // one handler can serve both places. Labels are written anew because mnemonics depend on the
    // neighbours: "&Запустить" here, "З&апустить" in the service menu.
    static const std::vector<MenuItem> menu = {
        Item(kCmdOpenWindow, "&Открыть Kadrum"),
        Separator(),
        Item(kCmdStartAllProcesses, "&Запустить все процессы"),
        Item(kCmdStopAllProcesses, "О&становить все процессы"),
        Separator(),
        Item(kCmdExit, "&Выход"),
    };
    return menu;
}
