/*
 * Gathers the Russian wording of the dialogs as compile-time constants in one namespace, so that
 * windows asking the same thing share one string. Being inline, the constants can be included in
 * many source files and still link as one definition. The literals are UTF-8, so a caller facing a
 * Windows-1251 interface converts them first, as SearchPatternField::Confirm does with kNoPattern.
 * Besides plain messages there are a printf format, fragments to be joined with names, and the
 * names of help pages.
 */
#pragma once
// The fixed texts of this folder's windows that the code sets or formats
// (UTF-8): banner lines, formats and messages, with the few the options and
// print windows ask in the same words. Texts that only stand in a layout
// live in its XRC file.

namespace dialog_texts {

// ---- progress windows: banner lines ----
inline constexpr const char* kAutoStatusTitle = "Идёт автоматический выбор передач!";
// This title and the three after it match the four waiting lines below in the same order:
// analysis, check, start-time update, print.
inline constexpr const char* kAnalysisTitle = "Идёт анализ выбранных передач!";
inline constexpr const char* kCheckTitle = "Идёт проверка времени начала передач!";
inline constexpr const char* kStartTimeTitle = "Идёт обновление времени начала передач!";
inline constexpr const char* kPrintTitle = "Идёт подготовка данных для печати!";
inline constexpr const char* kWaitForAnalysis = "Дождитесь завершения анализа передач...";
inline constexpr const char* kWaitForCheck = "Дождитесь завершения процесса проверки программы...";
inline constexpr const char* kWaitForUpdate = "Дождитесь завершения процесса обновления программы...";
inline constexpr const char* kWaitForPrint = "Подождите завершения процесса подготовки данных..";

// The counter of the automatic choice.
inline constexpr const char* kSelectedCount = "Отобрано: %ld";

// ---- time fields of the options, print and export windows ----
inline constexpr const char* kBadTime = "Необходимо указать корректное время!";

// ---- file fields of the wizards ----
inline constexpr const char* kNeedFullPath = "Необходимо указать полный путь к файлу!";

// ---- lists of lines: the auto-selection settings and the film editor ----
inline constexpr const char* kDuplicateLine = "Такая строка уже находится в списке!";
// Ends in a question, as the other removal texts do, so it needs a box that returns an answer, and
// the removal has to depend on that answer.
inline constexpr const char* kRemoveLine = "Строка будет удалена из списка. Продолжать?";

// ---- director editors ----
inline constexpr const char* kNoDirectorSurname = "Необходимо указать фамилию режиссёра!";

// ---- input dialog ----
inline constexpr const char* kEmptyLine = "Необходимо ввести строку!";

// What the callers of the input dialog ask.
struct InputTexts {
    // The three members are plain pointers to literals, which live as long as the program, so
    // copies of the struct stay valid.
    const char* caption;
    const char* prompt;
    const char* button;
};
// The values follow the member order caption, prompt, button. All three have the same type, so a
// swapped pair would still compile and only show up in the window.
inline constexpr InputTexts kFindChannel {"Поиск телеканала", "Введите полное название или его часть:", "Найти"};
// The adding and editing variants, for patterns here and for lines below, differ only in their
// caption; a changed prompt or button has to be changed in both.
inline constexpr InputTexts kAddPattern {"Добавление образца", "Введите образец:", "Запомнить"};
inline constexpr InputTexts kEditPattern {"Редактирование образца", "Введите образец:", "Запомнить"};
inline constexpr InputTexts kAddLine {"Добавление строки", "Введите строку:", "Запомнить"};
inline constexpr InputTexts kEditLine {"Редактирование строки", "Введите строку:", "Запомнить"};
inline constexpr InputTexts kEditTitle {"Редактирование названия передачи", "Измените название передачи:",
                                        "Запомнить"};

// ---- channel subscription ----
inline constexpr const char* kAllChannelsTab = "Все каналы";
inline constexpr const char* kSubscribedTab = "Подписаные";
inline constexpr const char* kAlphabeticalNode = "Все каналы по алфавиту";
inline constexpr const char* kSubscribedNode = "Все подписанные каналы";
// A fragment, not a whole line: the leading break starts a new line and the trailing space expects
// the name right after it. With kInfoOriginal, whose two leading spaces part it from that name,
// the result reads "Название: A  Оригинально: B" on one line.
inline constexpr const char* kInfoName = "\nНазвание: ";
inline constexpr const char* kInfoOriginal = "  Оригинально: ";
inline constexpr const char* kNoChannelFound = "Канал с подходящим названием найден не был!";
inline constexpr const char* kChannelsHelp = "usage_settings_channels.htm";

// ---- channel parameters ----
inline constexpr const char* kSourceBlocked = " [блокирован]";
inline constexpr const char* kNotAWholeNumber = "Введите целое число.";

// ---- information sources ----
inline constexpr const char* kProgrammesCategory = "Программы и анонсы";
inline constexpr const char* kReviewsCategory = "Рецензии и описания";
inline constexpr const char* kAdvicesCategory = "Рекомендации";
// The brackets set this entry apart from the three named modes that follow.
inline constexpr const char* kOwnChoiceMode = "(свой выбор)";
inline constexpr const char* kMinimalMode = "Минимальный";
inline constexpr const char* kStandardMode = "Стандартный";
inline constexpr const char* kRedundantMode = "Избыточный";
// The three loading captions keep the order of the three categories above: programmes, reviews,
// advices.
inline constexpr const char* kLoadData = "Автоматически загружать данные из Интернет";
inline constexpr const char* kLoadReviews = "Автоматически загружать рецензии из Интернет";
inline constexpr const char* kLoadAdvices = "Автоматически загружать рекомендации из Интернет";
inline constexpr const char* kSummaryTitle = "Список активных источников";
// Lower-case values, unlike the capitalised categories. This one already names programmes and
// announcements together; the next two name one of them alone.
inline constexpr const char* kValueBoth = "программы и анонсы";
inline constexpr const char* kValueProgrammes = "программы";
inline constexpr const char* kValueAnnouncements = "анонсы";
inline constexpr const char* kValueAdvices = "рекомендации";
inline constexpr const char* kValueReviews = "рецензии и описания";
// Adjacent literals are joined by the compiler, so a line ends only where \n stands, which here
// puts the question on a line of its own.
inline constexpr const char* kNotNeededProgrammes =
    "Kadrum не рекомендует загружать программы или анонсы выбранных Вами телеканалов с данного источника.\n"
    "Всё равно загружать данные?";
// The longer variant also gives the likely reason: the source belongs to another region or lacks
// the subscribed channels. The first two pieces meet without a break, so the space before the
// closing quote is needed.
inline constexpr const char* kNotNeededAnnouncements =
    "Kadrum не рекомендует загружать программы или анонсы выбранных Вами телеканалов с данного источника! "
    "Вероятнее всего это связано с тем, что выбранный Вами источник находится в другом регионе либо не "
    "содержит программы подписанных каналов.\nВсё равно загружать данные?";
inline constexpr const char* kModeChange = "Режим поиска программ и анонсов будет изменён. Продолжать?";
inline constexpr const char* kSourcesHelp = "usage_settings_experts.htm";

// ---- view filters (and the export filters of the print windows) ----
inline constexpr const char* kDeleteFilter = "Фильтр будет удалён из списка. Продолжать?";
// A bare page name without a folder, like the other constants ending in Help; it is not a text to
// show.
inline constexpr const char* kFiltersHelp = "usage_settings_filters.htm";

// ---- searches ----
inline constexpr const char* kNoScope = "Необходимо указать область поиска!";
// SearchPatternField::Confirm shows this one when the pattern field is empty.
inline constexpr const char* kNoPattern = "Необходимо указать образец поиска!";
inline constexpr const char* kFilmsScope = "Энциклопедии фильмов";
inline constexpr const char* kPersonsScope = "Энциклопедии персоналий";
inline constexpr const char* kCompaniesScope = "Энциклопедии компаний";
inline constexpr const char* kTopicFindHelp = "usage_topic_find.htm";
inline constexpr const char* kCatalogueFindHelp = "usage_catalogue_find.htm";

// ---- bookmarks ----
inline constexpr const char* kBookmarksHelp = "usage_catalogue_bookmarks.htm";
inline constexpr const char* kConfirmDeleteBookmark = "Закладка будет удалена из списка. Продолжать?";

// ---- load programmes ----
inline constexpr const char* kNoSiteChosen = "Необходимо выбрать сайт из списка!";
inline constexpr const char* kLoadProgramsHelp = "usage_process_programs.htm";

} // namespace dialog_texts
