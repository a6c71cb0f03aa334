/*
 * Explains an empty programme list in words. Make collects the subscribed channels that no expert
 * can deliver, limited to the list's own channel if it has one, and then picks the first reason
 * that applies, from an empty database down to a plain empty list. The collected channels follow
 * as a last line unless they were the reason themselves. Literals are UTF-8 and have to pass
 * through Text before they are joined with captions and titles.
 */
#include "views/logic/GridOverview.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "platform/text/Cp1251.h"
#include "views/logic/GridCaption.h"

namespace {

std::string Text(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

std::string Quoted(const std::string& text) { return Text("«") + text + Text("»"); }

// "телеканала «НТВ»" or "телеканалов «НТВ», «ТНТ»".
std::string Channels(const std::vector<std::string>& titles)
{
    // Exactly one title takes the singular; callers pass at least one.
    std::string text = Text(titles.size() == 1 ? "телеканала " : "телеканалов ");
    for (std::size_t i = 0; i < titles.size(); ++i)
        text += (i == 0 ? "" : ", ") + Quoted(titles[i]);
    return text;
}

std::string NoSource(const std::vector<std::string>& titles)
{
    return Text("Ни один источник не поставляет программу ") + Channels(titles) +
           Text(". Источники выбираются в меню «Сервис», пункт «Источники информации...».");
}

} // namespace

bool GridOverview::HasSource(const CKdLocale& locale, const CKdKernel& kernel)
{
    // Null experts are skipped; a kernel without experts gives false.
    return std::any_of(kernel.GetExperts().begin(), kernel.GetExperts().end(),
                       [&](const auto& expert) { return expert && locale.MayComeFrom(*expert, kernel); });
}

DossierOverview GridOverview::Make(const List& list, const CKdBase& database, const CKdKernel& kernel)
{
    DossierOverview overview;
    overview.title = list.caption.empty() ? GridCaption::Plain() : list.caption;
    std::vector<std::string> sourceless;
    const CKdLocale* shown = list.channel == 0 ? nullptr : database.FindLocale(list.channel);
    for (const auto& locale : database.Locales()) {
        if (locale->IsSubscribed() && (shown == nullptr || locale.get() == shown) && !HasSource(*locale, kernel))
            sourceless.push_back(locale->GetTitle());
    }

    // The first true test wins. For example, a filtered list with date 0 and a kind other than
    // kNow gets the advice to choose a day, not the filter line.
    if (database.Topics().empty()) {
        overview.lines.push_back(Text("В базе пока нет ни одной передачи. Программы передач загружаются в меню "
                                      "«Сервис», пункт «Обновить телепрограммы...»."));
    } else if (shown != nullptr && !sourceless.empty()) {
        // The missing source is the whole answer here; returning keeps the line after the branches
        // from repeating it.
        overview.lines.push_back(NoSource(sourceless));
        return overview;
    } else if (list.date == 0 && list.kind != GridCaption::kNow) {
        // Lists of kind kNow may lack a date, so they do not come here.
        overview.lines.push_back(
            list.channel == 0
                ? Text("Выберите день или телеканал, чтобы увидеть их передачи. Всю неделю сразу можно "
                       "показывать, включив «Разрешить вывод полной программы на неделю» в окне "
                       "«Опции...» меню «Сервис».")
                : Text("Выберите неделю или день этого телеканала, чтобы увидеть его передачи."));
    } else if (list.unfiltered > 0) {
        overview.lines.push_back(Text("Фильтр ") + Quoted(list.filterTitle) +
                                 Text(" не пропускает ни одной передачи этого списка (всего передач: ") +
                                 std::to_string(list.unfiltered) + Text("). Остальные фильтры — на вкладках под "
                                                                       "списком."));
    } else if (list.kind == GridCaption::kNow) {
        overview.lines.push_back(Text("Сейчас в эфир не идёт ни одна передача из базы."));
    } else {
        overview.lines.push_back(Text("В базе нет передач для этого списка."));
    }
    // With a single channel this adds a line only when the database is empty, as the branch above
    // has returned otherwise.
    if (!sourceless.empty())
        overview.lines.push_back(NoSource(sourceless));
    return overview;
}
