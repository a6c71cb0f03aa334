#pragma once
// The two topic trees of the new-database wizard's topics page: every
// encyclopedia keyword with a group, under its group, in the tree of the
// chosen topics when the database's topic list names it (lower-cased) and
// else in the tree of the available ones. Groups and their topics are in
// alphabetical order; a group without topics has no node. Texts are
// Windows-1251.

#include <optional>
#include <string>
#include <vector>

#include "dialogs/logic/TwoLevelTree.h"
#include "options/logic/CreateWizardContext.h"

class TopicChoice {
public:
    // A topic of one tree.
    using Place = TwoLevelTree::Position;

    TopicChoice(const std::vector<WizardKeyword>& keywords, const std::vector<std::string>& topicList);

    const TwoLevelTree& Available() const { return available_; }
    const TwoLevelTree& Chosen() const { return chosen_; }

    // Moves the topic into the other tree; its place there. None when there
    // is no topic at the place.
    std::optional<Place> Choose(Place place) { return available_.MoveTo(place, chosen_); }
    std::optional<Place> Unchoose(Place place) { return chosen_.MoveTo(place, available_); }

    // The chosen topics, group by group in tree order: the database's new
    // topic list.
    std::vector<std::string> TopicList() const;

private:
    TwoLevelTree available_;
    TwoLevelTree chosen_;
};
