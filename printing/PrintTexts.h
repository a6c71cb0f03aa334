#pragma once
// The fixed texts of printing that code sets or checks (UTF-8): the
// refusals of the print parameter choices, shared by their dialogs and the
// wizard pages, and the names of fixed entries. Texts that only stand in a
// layout live in its XRC file.

#include "dialogs/logic/BannerText.h"

namespace print_texts {

inline constexpr const char* kNoMonth = "Необходимо указать месяц!";
inline constexpr const char* kBadDate = "Необходимо правильную дату!";
inline constexpr const char* kNoWeek = "Необходимо выбрать неделю!";
inline constexpr const char* kMorningTooEarly = "Начало утра не может приходиться на время до пяти часов!";
inline constexpr const char* kEndBeforeStart = "Конец промежутка не может быть раньше начала!";
inline constexpr const char* kNightTooLate = "Начало утра не может приходиться на время после пяти часов утра!";
inline constexpr const char* kNothingSelected = "В заданную выборку не попадает ни одной передачи!";
inline constexpr const char* kNoTemplate = "Необходимо указать шаблон!";

// The banners of the pages and dialogs.
inline constexpr BannerHeader kDaysHeader {"На какой промежуток времени следует построить телепрограмму?",
                                         "Выберите промежуток времени из одного из следующих вариантов.", 65};
inline constexpr BannerHeader kTimeHeader {"На какое время следует построить телепрограмму?",
                                         "Выберите промежуток времени из одного из следующих вариантов.", 52};
inline constexpr BannerHeader kFilterHeader {"Какие телевизионные передачи должны попадать в выборку?",
                                           "Укажите принципы, по которым будут отбираться передачи.", 60};

// The export filter every list starts with, which cannot be changed.
inline constexpr const char* kAllProgrammes = "(все передачи)";
// The grouping choices, as the sorted chooser lists them.
inline constexpr const char* kByTime = "По времени";
inline constexpr const char* kByChannels = "По каналам";
// The line of the JTV export among the export templates.
inline constexpr const char* kJtvTemplate = "JTV - Формат для поддержки тв-тюнеров";
// What a failed preview of a template shows.
inline constexpr const char* kNoPreview = "Предварительный просмотр невозможен!";

} // namespace print_texts
