#pragma once
// The fixed texts of this folder's windows that the code sets or formats
// (UTF-8): banner lines, formats and messages. Texts that only stand in a
// layout live in its XRC file.

namespace dialog_texts {

// ---- progress windows: banner lines ----
inline constexpr const char* kAutoStatusTitle = "Идёт автоматический выбор передач!";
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

// ---- input dialog ----
inline constexpr const char* kEmptyLine = "Необходимо ввести строку!";

// What the callers of the input dialog ask.
struct InputTexts {
    const char* caption;
    const char* prompt;
    const char* button;
};
inline constexpr InputTexts kFindChannel {"Поиск телеканала", "Введите полное название или его часть:", "Найти"};
inline constexpr InputTexts kAddPattern {"Добавление образца", "Введите образец:", "Запомнить"};
inline constexpr InputTexts kEditPattern {"Редактирование образца", "Введите образец:", "Запомнить"};
inline constexpr InputTexts kAddLine {"Добавление строки", "Введите строку:", "Запомнить"};
inline constexpr InputTexts kEditLine {"Редактирование строки", "Введите строку:", "Запомнить"};
inline constexpr InputTexts kEditTitle {"Редактирование названия передачи", "Измените название передачи:",
                                        "Запомнить"};

} // namespace dialog_texts
