#include "options/logic/TopicChoice.h"

#include <algorithm>

#include "platform/text/Cp1251.h"

namespace {

bool Before(const std::string& a, const std::string& b) { return kd::CompareAlphabetical(a, b) < 0; }

} // namespace

TopicChoice::TopicChoice(const std::vector<WizardKeyword>& keywords, const std::vector<std::string>& topicList)
{
    for (const WizardKeyword& keyword : keywords) {
        if (keyword.group.empty())
            continue;
        const bool chosen =
            std::find(topicList.begin(), topicList.end(), kd::ToLower(keyword.name)) != topicList.end();
        Insert(chosen ? chosen_ : available_, keyword.group, keyword.name);
    }
}

TopicChoice::Place TopicChoice::Insert(std::vector<Group>& tree, const std::string& group, const std::string& topic)
{
    auto node = std::find_if(tree.begin(), tree.end(), [&](const Group& g) { return g.title == group; });
    if (node == tree.end())
        node = tree.insert(std::upper_bound(tree.begin(), tree.end(), group,
                                            [](const std::string& title, const Group& g) { return Before(title, g.title); }),
                           Group {group, {}});
    auto& topics = node->topics;
    const auto at = topics.insert(std::upper_bound(topics.begin(), topics.end(), topic, Before), topic);
    return Place {static_cast<std::size_t>(node - tree.begin()), static_cast<std::size_t>(at - topics.begin())};
}

std::optional<TopicChoice::Place> TopicChoice::Move(std::vector<Group>& from, std::vector<Group>& to, Place place)
{
    if (place.group >= from.size() || place.topic >= from[place.group].topics.size())
        return std::nullopt;
    const std::string group = from[place.group].title;
    auto& topics = from[place.group].topics;
    const std::string topic = topics[place.topic];
    topics.erase(topics.begin() + static_cast<std::ptrdiff_t>(place.topic));
    if (topics.empty())
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(place.group));
    return Insert(to, group, topic);
}

std::vector<std::string> TopicChoice::TopicList() const
{
    std::vector<std::string> list;
    for (const Group& group : chosen_)
        list.insert(list.end(), group.topics.begin(), group.topics.end());
    return list;
}
