#pragma once
// The fixed texts of printing that code sets or checks (UTF-8): the
// refusals of the print parameter choices, shared by their dialogs and the
// wizard pages, and the names of fixed entries. Texts that only stand in a
// layout live in its XRC file.

namespace print_texts {

inline constexpr const char* kNoMonth = "Необходимо указать месяц!";
inline constexpr const char* kBadDate = "Необходимо правильную дату!";
inline constexpr const char* kNoWeek = "Необходимо выбрать неделю!";
inline constexpr const char* kMorningTooEarly = "Начало утра не может приходиться на время до пяти часов!";
inline constexpr const char* kBadTime = "Необходимо указать корректное время!";
inline constexpr const char* kEndBeforeStart = "Конец промежутка не может быть раньше начала!";
inline constexpr const char* kNightTooLate = "Начало утра не может приходиться на время после пяти часов утра!";
inline constexpr const char* kNothingSelected = "В заданную выборку не попадает ни одной передачи!";
inline constexpr const char* kNoTemplate = "Необходимо указать шаблон!";
inline constexpr const char* kDeleteFilter = "Фильтр будет удалён из списка. Продолжать?";

// The export filter every list starts with, which cannot be changed.
inline constexpr const char* kAllProgrammes = "(все передачи)";
// The grouping choices, as the sorted chooser lists them.
inline constexpr const char* kByTime = "По времени";
inline constexpr const char* kByChannels = "По каналам";

} // namespace print_texts
