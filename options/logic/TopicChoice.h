#pragma once
// The two topic trees of the new-database wizard's topics page: every
// encyclopedia keyword with a group, under its group, in the tree of the
// chosen topics when the database's topic list names it (lower-cased) and
// else in the tree of the available ones. Groups and their topics are in
// alphabetical order; a group without topics has no node. Texts are
// Windows-1251.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "options/logic/CreateWizardContext.h"

class TopicChoice {
public:
    struct Group {
        std::string title;
        std::vector<std::string> topics;
    };
    // A topic of one tree.
    struct Place {
        std::size_t group = 0;
        std::size_t topic = 0;
        bool operator==(const Place&) const = default;
    };

    TopicChoice(const std::vector<WizardKeyword>& keywords, const std::vector<std::string>& topicList);

    const std::vector<Group>& Available() const { return available_; }
    const std::vector<Group>& Chosen() const { return chosen_; }

    // Moves the topic into the other tree; its place there. None when there
    // is no topic at the place.
    std::optional<Place> Choose(Place place) { return Move(available_, chosen_, place); }
    std::optional<Place> Unchoose(Place place) { return Move(chosen_, available_, place); }

    // The chosen topics, group by group in tree order: the database's new
    // topic list.
    std::vector<std::string> TopicList() const;

private:
    static Place Insert(std::vector<Group>& tree, const std::string& group, const std::string& topic);
    static std::optional<Place> Move(std::vector<Group>& from, std::vector<Group>& to, Place place);

    std::vector<Group> available_;
    std::vector<Group> chosen_;
};
