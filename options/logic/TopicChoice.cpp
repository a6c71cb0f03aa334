/*
 * Splits the grouped keywords between two trees at construction; later moves shift topics between
 * them, and TopicList reads the result back.
 */
#include "options/logic/TopicChoice.h"

#include <algorithm>

#include "platform/text/Cp1251.h"

TopicChoice::TopicChoice(const std::vector<WizardKeyword>& keywords, const std::vector<std::string>& topicList)
{
    for (const WizardKeyword& keyword : keywords) {
        if (keyword.group.empty())
            continue;
        // Only the keyword is lower-cased here, so the entries of topicList must be in lower case
        // to match.
        const bool chosen =
            std::find(topicList.begin(), topicList.end(), kd::ToLower(keyword.name)) != topicList.end();
        (chosen ? chosen_ : available_).Insert(keyword.group, {keyword.name});
    }
}

std::vector<std::string> TopicChoice::TopicList() const
{
    std::vector<std::string> list;
    for (const TwoLevelTree::Leaf& topic : chosen_.AllLeaves())
        list.push_back(topic.text);
    return list;
}
