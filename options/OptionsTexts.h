#pragma once
// The fixed texts of the property sheets that the code sets (UTF-8): what
// each wizard's sheet and the options dialog are opened with, and the
// messages and file choices of the options pages. The button captions and
// labels stand in the layouts.

namespace options_texts {

struct WizardSheetTexts {
    const char* title;
    const char* finish;
    const char* helpTopic;
};

// The titles are the captions of the wizards' pages, so that the task
// switcher names the window; the cover wizard's pages have none and take
// the name of what it makes.
inline constexpr WizardSheetTexts kSetupWizard {"Первый запуск Kadrum", "Запустить", "quickstart_run.htm"};
inline constexpr WizardSheetTexts kUpdateWizard {"Первый запуск Kadrum", "Открыть", "usage_file_open.htm"};
inline constexpr WizardSheetTexts kDuplicatesWizard {"Поиск повторных трансляций", "Показать",
                                                     "usage_topic_duplicates.htm"};
inline constexpr WizardSheetTexts kNewDatabaseWizard {"Выбор активной базы данных", "Открыть", "usage_file_new.htm"};
inline constexpr WizardSheetTexts kPrintWizard {"Печать", "Показать", "usage_file_print.htm"};
inline constexpr WizardSheetTexts kExportWizard {"Экспорт", "Закрыть", "usage_file_export.htm"};
inline constexpr WizardSheetTexts kCoverWizard {"Создание обложки диска", "Показать", "usage_catalogue_covers.htm"};

// ---- the setup, update and repeat-search wizards ----
// The setup wizard's and the update wizard's.
inline constexpr const char* kSetupCancelQuestion = "Процесс настройки Kadrum будет прерван. Прерывать?";
inline constexpr const char* kUpdateStopQuestion = "Процесс обновления модулей будет прерван. Прерывать?";
inline constexpr const char* kUpdateRetryQuestion = "Произошла ошибка! Процесс обновления был прерван. Повторить?";
inline constexpr const char* kDuplicatesIntroQuestion = "Поиск повторных трансляций будет прерван. Прерывать?";
inline constexpr const char* kDuplicatesQuestion = "Процесс поиска повторных трансляций будет прерван. Прерывать?";
inline constexpr const char* kNothingFound = "Ни одна передача не найдена!";

// ---- the options dialog ----
inline constexpr const char* kOptionsTitle = "Опции";
inline constexpr const char* kOptionsHelpTopic = "usage_settings_options.htm";

// ---- messages of the options pages ----
inline constexpr const char* kNeedConnections = "Необходимо указать положительное количество соединений!";
inline constexpr const char* kNeedProxyServer = "Необходимо указать имя прокси-сервера!";
inline constexpr const char* kNeedProxyPort = "Необходимо указать порт прокси-сервера!";
inline constexpr const char* kNeedProxyUser = "Необходимо указать имя пользователя!";
inline constexpr const char* kNeedStartBeforeEnd = "Необходимо, чтобы начало промежутка не превосходило конец!";
inline constexpr const char* kNeedDesign = "Необходимо выбрать дизайн окон!";
inline constexpr const char* kNewLayoutNotice =
    "Вы указали новую схему расположения окон.\nУказанные установки вступят в силу после перегрузки приложения.";
// Numbers the pages refuse beyond the range their readers work in.
inline constexpr const char* kNeedPositiveMinutes = "Необходимо указать положительное количество минут!";
inline constexpr const char* kNeedMinutes = "Необходимо указать неотрицательное количество минут!";
inline constexpr const char* kNeedWeeks = "Необходимо указать количество недель от 0 до 65535!";
// The password could not be protected, so nothing of the page is written.
inline constexpr const char* kPasswordNotProtected =
    "Не удалось сохранить пароль в защищённом виде: установки прокси-сервера не записаны!";

// ---- file choices ----
inline constexpr const char* kOpenFileTitle = "Открыть";
inline constexpr const char* kDatabaseFilter = "Базы данных Kadrum (*.kdm)|*.kdm|Все файлы (*.*)|*.*";
inline constexpr const char* kSoundFilter = "Звуковые файлы (*.wav)|*.wav|Все файлы (*.*)|*.*";

} // namespace options_texts
