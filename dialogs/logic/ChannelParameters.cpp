/*
 * Edits a private copy of one channel's conditions through a current position that Select sets.
 * The setters for the source change the condition at that position and do nothing before a
 * selection. Conditions equal to the default may exist while editing; TakeConditions filters them
 * out at the end and empties the object, so it is the last call of an edit.
 */
#include "dialogs/logic/ChannelParameters.h"

#include <algorithm>
#include <utility>

#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/logic/OffsetText.h"
#include "platform/text/Cp1251.h"

ChannelParameters::ChannelParameters(const CKdKernel& kernel, std::uint16_t channel,
                                     std::vector<CKdCondition> conditions, std::string kernelTitle, std::string alias,
                                     std::int32_t defaultMinutes)
    : channel_(channel), conditions_(std::move(conditions)), kernelTitle_(std::move(kernelTitle)),
      alias_(std::move(alias)), default_(defaultMinutes)
{
    for (const std::shared_ptr<CKdExpert>& expert : kernel.GetExperts())
        if (expert && expert->GetRating() != 0 && expert->ServesChannel(channel))
            sources_.push_back(expert);
}

const CKdCondition* ChannelParameters::FirstConditionOf(const CKdExpert& expert) const
{
    const auto found = std::find_if(conditions_.begin(), conditions_.end(), [&](const CKdCondition& condition) {
        return condition.GetExpert() == expert.GetId();
    });
    return found == conditions_.end() ? nullptr : &*found;
}

CKdCondition* ChannelParameters::FirstConditionOf(const CKdExpert& expert)
{
    return const_cast<CKdCondition*>(std::as_const(*this).FirstConditionOf(expert));
}

std::string ChannelParameters::LineText(std::size_t source) const
{
    const CKdExpert& expert = *sources_.at(source);
    std::string line = expert.GetTitle();
    const CKdCondition* condition = FirstConditionOf(expert);
    // Being blocked takes precedence over the offset: a blocked source with an offset of its own
    // shows only the blocked mark.
    if (condition == nullptr)
        return line;
    if (condition->GetBlocked() != 0)
        line += kd::Utf8ToCp1251(dialog_texts::kSourceBlocked);
    else if (condition->GetMinutes() != default_)
        line += " [" + OffsetText::Format(condition->GetMinutes()) + "]";
    return line;
}

void ChannelParameters::Select(std::size_t source)
{
    const CKdExpert& expert = *sources_.at(source);
    selected_ = source;
    if (const CKdCondition* condition = FirstConditionOf(expert)) {
        // The position is kept rather than the pointer, because adding a condition for another
        // source can reallocate the vector.
        current_ = static_cast<std::size_t>(condition - conditions_.data());
        return;
    }
    conditions_.emplace_back(channel_, expert.GetId(), default_, 0);
    current_ = conditions_.size() - 1;
}

const CKdCondition* ChannelParameters::GetCurrent() const { return current_ ? &conditions_[*current_] : nullptr; }

void ChannelParameters::SetBlocked(bool blocked)
{
    if (current_)
        conditions_[*current_].SetBlocked(blocked ? 1 : 0);
}

void ChannelParameters::SetSourceMinutes(std::int32_t minutes)
{
    if (current_)
        conditions_[*current_].SetMinutes(minutes);
}

void ChannelParameters::SetDefaultMinutes(std::int32_t minutes)
{
    // The comparison needs the previous default, so default_ changes only after the loop. With a
    // default of 0 changed to 60, a source at 0 moves to 60 and one at 30 stays; left at 0, the
    // first would look like a source with its own offset and be kept by TakeConditions.
    for (const std::shared_ptr<CKdExpert>& source : sources_)
        if (CKdCondition* condition = FirstConditionOf(*source); condition != nullptr && condition->GetMinutes() == default_)
            condition->SetMinutes(minutes);
    default_ = minutes;
}

std::vector<CKdCondition> ChannelParameters::TakeConditions()
{
    std::vector<CKdCondition> kept;
    for (const CKdCondition& condition : conditions_)
        if (condition.GetBlocked() != 0 || condition.GetMinutes() != default_)
            kept.push_back(condition);
    conditions_.clear();
    // The selection goes with the conditions, since its position would otherwise point into an
    // empty vector.
    selected_.reset();
    current_.reset();
    return kept;
}
