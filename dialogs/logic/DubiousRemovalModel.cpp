/*
 * Builds the four texts once, in the constructor, and keeps no reference to the programme, so a
 * later change of its day or of a title does not show.
 */
#include "dialogs/logic/DubiousRemovalModel.h"

#include <memory>

#include "core/CKdBase.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "core/TvDate.h"
#include "dialogs/logic/DayDate.h"
#include "platform/text/Cp1251.h"
#include "views/logic/GridCaption.h"

DubiousRemovalModel::DubiousRemovalModel(const CKdKernel& kernel, const CKdBase& database, const CKdTopic& topic)
{
    if (const std::shared_ptr<CKdExpert> expert = kernel.FindExpert(static_cast<long>(topic.GetSource()), true))
        source_ = expert->GetTitle();
    std::string channel;
    // Without a channel entry the title stays empty and the text ends in "()".
    if (const CKdLocale* locale = database.FindLocale(topic.GetChannel()))
        channel = locale->GetTitle();
    channel_ = kd::Utf8ToCp1251("Один канал (") + channel + ")";
    day_ = kd::Utf8ToCp1251("Один день (") + DayDateText(topic.GetDay()) + ")";
    // The last day is the first plus six, so both ends belong to the week: a Monday the 3rd gives
    // the 3rd to the 9th.
    const std::time_t monday = GridCaption::WeekStart(topic.GetDay());
    week_ = kd::Utf8ToCp1251("Одна неделя (") + DayDateText(monday) + " - " + DayDateText(AddDays(monday, 6)) + ")";
}
