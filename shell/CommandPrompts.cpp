/*
 * Gives each menu or toolbar command its two texts: a longer prompt and a short name. They are
 * written together in one UTF-8 table, with a line feed between them. On the first lookup Split
 * converts the whole table to Windows-1251 and cuts each string in two, and Of then answers from
 * that ready map. Nothing changes after this, so lookups are cheap and the references handed out
 * stay good.
 */
#include "shell/CommandPrompts.h"

#include <map>

#include "platform/text/Cp1251.h"
#include "ui/CommandIds.h"

namespace {

// The strings as the resources hold them: the prompt, a line feed, the name.
const std::map<int, const char*>& Strings()
{
    // The table is built on the first call and kept. A new entry needs the prompt, one line feed
    // and the name, in that order, since whatever follows the first line feed becomes the name.
    // Each id may appear once only: a map built from a list ignores a repeated key without any
    // error and keeps one entry. The recent-file entries take four consecutive ids from
    // kCmdRecentFile1, so no other command here may use the three that follow it.
    static const std::map<int, const char*> strings {
        // The tree's commands and the dates bar.
        {kCmdNow, "Программа передач на ближайшее время\nСейчас"},
        {kCmdToday, "Программа передач на сегодня\nСегодня"},
        {kCmdWeekBox, "Программа передач на неделю\nНеделя"},
        {kCmdMonday, "Программа передач на понедельник\nПонедельник"},
        {kCmdTuesday, "Программа передач на вторник\nВторник"},
        {kCmdWednesday, "Программа передач на среду\nСреда"},
        {kCmdThursday, "Программа передач на четверг\nЧетверг"},
        {kCmdFriday, "Программа передач на пятницу\nПятница"},
        {kCmdSaturday, "Программа передач на субботу\nСуббота"},
        {kCmdSunday, "Программа передач на воскресенье\nВоскресенье"},
        {kCmdChannelBox, "Список телеканалов\nТелеканалы"},

        // File.
        {kCmdFileNew, "Создание новой базы телепередач\nНовая"},
        {kCmdFileOpen, "Открытие существующей базы телепередач\nОткрыть"},
        {kCmdFileSave, "Сохранение базы телепередач\nСохранить"},
        {kCmdFileSaveAs, "Сохранение базы телепередач под другим именем\nСохранить как"},
        {kCmdImportFiles, "Загрузка телепрограмм из файлов\nИмпорт"},
        {kCmdExport, "Экспорт телепрограммы в файлы\nЭкспорт"},
        {kCmdFilePrint, "Печать телепрограммы\nПечать"},
        {kCmdPrintSetup, "Выбор принтера и его настройка\nУстановки принтера"},
        {kCmdRecentFile1, "Открытие этой базы телепередач\nПоследний файл"},
        {kCmdRecentFile1 + 1, "Открытие этой базы телепередач\nПоследний файл"},
        {kCmdRecentFile1 + 2, "Открытие этой базы телепередач\nПоследний файл"},
        {kCmdRecentFile1 + 3, "Открытие этой базы телепередач\nПоследний файл"},
        {kCmdHideWindow, "Скрытие окна программы\nСпрятать"},
        {kCmdExit, "Завершение работы программы\nВыход"},
        {kCmdOpenWindow, "Открытие окна программы\nОткрыть Kadrum"},

        // Edit and view.
        {kCmdFind, "Поиск передачи по образцу\nПоиск"},
        {kCmdFindNext, "Поиск следующей передачи по тому же образцу\nПоиск следующей"},
        {kCmdFindPrevious, "Поиск предыдущей передачи по тому же образцу\nПоиск предыдущей"},
        {kCmdExpandedProgramme, "Программа передач с деревом дней и телеканалов\nРазвёрнутая программа"},
        {kCmdCompactProgramme, "Программа передач с панелью дат вместо дерева\nКомпактная программа"},
        {kCmdNextProgramme, "Переход к следующей передаче\nСледующая"},
        {kCmdPreviousProgramme, "Переход к предыдущей передаче\nПредыдущая"},
        {kCmdDossier, "Просмотр и правка досье передачи\nДосье"},

        // Programmes.
        {kCmdClearMark, "Снятие отметки с выбранных передач\nСнять отметку"},
        {kCmdMustSee, "Отметка выбранных передач для напоминания\nОтметить"},
        {kCmdGoodProgramme, "Отметка выбранных передач как хороших\nХорошая передача"},
        {kCmdFairProgramme, "Отметка выбранных передач как неплохих\nНеплохая передача"},
        {kCmdSoSoProgramme, "Отметка выбранных передач как посредственных\nТакая себе передача"},
        {kCmdRateAutomatically, "Автоматическое определение рейтинга выбранных передач\nОпределить автоматически"},
        {kCmdFindRepeats, "Поиск повторных трансляций выбранной передачи\nПоиск повторных трансляций"},
        {kCmdShiftBroadcast, "Сдвиг времени трансляции передач телеканала\nСдвинуть время трансляции"},
        {kCmdDeleteDubious, "Удаление сомнительных передач телеканала\nУдалить сомнительные"},
        {kCmdLoadReviews, "Загрузка рецензий на выбранные фильмы\nЗагрузить рецензии"},
        {kCmdStopReviewSearch, "Прекращение поиска рецензий на выбранные фильмы\nПрекратить поиск рецензий"},
        {kCmdDeleteAnnouncements, "Удаление анонсов и рецензий выбранных фильмов\nУдалить анонсы и рецензии"},
        {kCmdAutoSelectDirector,
         "Занесение режиссёра в список автоматического выделения\nАвтоматически выбирать режиссёра"},
        {kCmdAutoSelectFilm, "Занесение фильма в список автоматического выделения\nАвтоматически выбирать фильм"},
        {kCmdAutoSelectTitle,
         "Занесение названия передачи в список автоматического выделения\nАвтоматически выбирать передачу"},

        // Encyclopedia.
        {kCmdFilmsEncyclopedia, "Просмотр Энциклопедии фильмов\nЭнциклопедия фильмов"},
        {kCmdPersonsEncyclopedia, "Просмотр Энциклопедии персоналий\nЭнциклопедия персоналий"},
        {kCmdFestivalsEncyclopedia, "Просмотр Энциклопедии фестивалей\nЭнциклопедия фестивалей"},
        {kCmdCompaniesEncyclopedia, "Просмотр Энциклопедии компаний\nЭнциклопедия компаний"},
        {kCmdFindInEncyclopedia, "Поиск фильмов и персоналий в Энциклопедии\nПоиск в Энциклопедии"},
        {kCmdNextArticle, "Переход к следующей просмотренной статье\nСледующая статья"},
        {kCmdPreviousArticle, "Возврат к предыдущей просмотренной статье\nПредыдущая статья"},
        {kCmdAddBookmark, "Закладка на показанную статью Энциклопедии\nСделать закладку"},
        {kCmdBookmarks, "Список закладок Энциклопедии\nЗакладки"},
        {kCmdAddToCover, "Добавление фильма к списку для обложки диска\nДобавить к обложке диска"},
        {kCmdCoverWizard, "Создание обложки диска\nСоздать обложку диска"},
        {kCmdCatalogueStatistics, "Сведения о содержании Энциклопедии\nСтатистика Энциклопедии"},

        // Service.
        {kCmdChannels, "Подписка на телеканалы\nТелеканалы"},
        {kCmdSources, "Выбор источников информации о телепрограммах\nИсточники информации"},
        {kCmdFilters, "Правка фильтров для просмотра передач\nФильтры"},
        {kCmdAutoSelection, "Настройка автоматического выделения передач\nАвтоматическое выделение"},
        {kCmdExportPlanner, "Расписание экспорта телепрограммы\nПланировщик экспорта"},
        {kCmdUpdatePrograms, "Загрузка свежих телепрограмм\nОбновить телепрограммы"},
        {kCmdUpdateModules, "Загрузка новых версий модулей программы\nОбновить модули"},
        {kCmdStartAllProcesses, "Запуск всех процессов загрузки\nЗапустить все процессы"},
        {kCmdStopAllProcesses, "Остановка всех процессов загрузки\nОстановить все процессы"},
        {kCmdProcessManager, "Окно со списком процессов загрузки\nПроцессы"},
        {kCmdStatistics, "Сведения о содержании базы телепередач\nСтатистика базы"},
        {kCmdImportSettings, "Загрузка установок программы из файла\nИмпорт установок"},
        {kCmdExportSettings, "Сохранение установок программы в файл\nЭкспорт установок"},
        {kCmdOptions, "Настройка программы\nОпции"},

        // Help.
        {kCmdHelpContents, "Содержание справки\nСправка"},
        {kCmdHelpSearch, "Поиск в справке\nПоиск в справке"},
        {kCmdMakerWebSite, "Переход на сайт Kadrum\nСайт Kadrum"},
        {kCmdAbout, "Сведения о программе и её версии\nО программе"},
    };
    return strings;
}

// Builds the finished map in one pass. The entry for kCmdFilePrint, for instance, becomes the pair
// "Печать телепрограммы" and "Печать", and the line feed itself belongs to neither half.
std::map<int, CommandPrompts::Prompt> Split()
{
    std::map<int, CommandPrompts::Prompt> prompts;
    for (const auto& [command, utf8] : Strings()) {
        // Converting before cutting is harmless, because the line feed is the same single byte in
        // UTF-8 and in Windows-1251. One conversion then serves both halves.
        const std::string text = kd::Utf8ToCp1251(utf8);
        const std::size_t cut = text.find('\n');
        // A string without a line feed is all prompt and has an empty name. The test for npos is
        // needed because npos + 1 wraps round to 0, and substr(0) would then repeat the whole
        // prompt as the name. The first substr needs no such test: a length of npos simply means
        // up to the end.
        prompts[command] = {text.substr(0, cut), cut == std::string::npos ? std::string() : text.substr(cut + 1)};
    }
    return prompts;
}

} // namespace

// The result refers to a static object, so callers may keep the reference for as long as the
// program runs its normal course. A command with no entry is not an error: it gives a prompt with
// both texts empty, so callers need no check of their own before using it.
const CommandPrompts::Prompt& CommandPrompts::Of(int command)
{
    // The language runs this initialisation once, at the first call, even if several threads
    // arrive together. Later calls only search the map.
    static const std::map<int, Prompt> prompts = Split();
    // One shared empty prompt serves all unknown commands; returning a temporary instead would
    // leave the caller with a dangling reference.
    static const Prompt none;
    // The search uses find because the map is const, and operator[] would have to insert an entry
    // for an unknown command.
    const auto found = prompts.find(command);
    return found == prompts.end() ? none : found->second;
}
