#pragma once
// The rules of the scheduled-export editor: what its fields start with for
// an entry (the template found by its style sheet, else the JTV line; the
// mode by its id; the filter by its title; the weekday chooser, which starts
// on Monday) and the checks of "Запомнить", which put the fields into the
// entry. The mode is stored by id, so the entry keeps its mode whatever
// order the chooser lists the modes in.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "printing/ExportTemplateChoice.h"
#include "printing/PrintChoiceRefusal.h"

class CKdAutoExport;
class CKdFilter;

class AutoExportEditor {
public:
    static constexpr int kTemplateCombo = 1208;
    static constexpr int kModeCombo = 1295;
    static constexpr int kFilterCombo = 1042;
    static constexpr int kFileEdit = 1145;
    static constexpr int kDailyHour = 1469;
    static constexpr int kDailyMinute = 1472;
    static constexpr int kWeekdayCombo = 1474;
    static constexpr int kWeeklyHour = 1010;
    static constexpr int kWeeklyMinute = 1032;

    struct Weekday {
        const char* text; // UTF-8
        std::int32_t day; // 1 Sunday .. 7 Saturday
    };
    static constexpr std::array<Weekday, 7> kWeekdays {{{"по понедельникам", 2},
                                                        {"по вторникам", 3},
                                                        {"по средам", 4},
                                                        {"по четвергам", 5},
                                                        {"по пятницам", 6},
                                                        {"по субботам", 7},
                                                        {"по воскресеньям", 1}}};

    // What the fields show; lines are -1 for none.
    struct Fields {
        int templateLine = -1;
        int modeLine = -1;
        int filterLine = -1;
        int topicality = 0;
        int dailyHour = 0, dailyMinute = 0;
        int weekdayLine = -1;
        int weeklyHour = 0, weeklyMinute = 0;
        int range = 0;
        bool inTimeOnly = false;
        std::string fileName; // Windows-1251
    };

    // The templates and filters are the planner's, borrowed.
    AutoExportEditor(const CKdAutoExport& entry, const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                     const std::vector<CKdFilter>& filters);

    ExportTemplateChoice& Templates() { return templates_; }
    const ExportTemplateChoice& Templates() const { return templates_; }
    const Fields& GetStart() const { return start_; }

    static int WeekdayLine(std::int32_t day);
    // "Файл:" for a template, "Путь:" for JTV (UTF-8).
    static const char* FileLabel(bool jtv) { return jtv ? "Путь:" : "Файл:"; }

    // The checks in their order; without a refusal the entry takes the
    // fields (the weekday only for a weekly entry). The template and mode
    // are those selected in Templates().
    std::optional<PrintChoiceRefusal> Apply(CKdAutoExport& entry, const Fields& fields) const;

private:
    ExportTemplateChoice templates_;
    const std::vector<CKdFilter>& filters_;
    Fields start_;
};
