/*
 * Copies the auto-selection settings out of the database, the categories and the encyclopedia into
 * editable trees, lists and flags, and writes them back in Store. The constructor divides
 * categories and topics between an available and a chosen tree, and Store reads only the chosen
 * ones. Store replaces the former lists instead of merging into them, so whatever the edited
 * copies do not hold is gone from the database afterwards.
 */
#include "dialogs/logic/AutoSelectSettings.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "encyclopedia/CKdCatIndexes.h"
#include "platform/text/Cp1251.h"

namespace {

std::vector<std::string> DirectorLines(const CKdBase& database)
{
    std::vector<std::string> lines;
    for (const auto& director : database.DirectorIdx().Entries())
        lines.push_back(director->GetName(false));
    return lines;
}

std::vector<std::string> MovieLines(const CKdBase& database)
{
    std::vector<std::string> lines;
    // The same text form that Store gives to SetText to build the film entries again.
    for (const auto& movie : database.MovieIdx().Entries())
        lines.push_back(movie->GetText(true));
    return lines;
}

} // namespace

// Copies the names and ids out, so the settings are built from plain values and need no access to
// the indexes afterwards.
AutoSelectSettings::Encyclopedia AutoSelectSettings::Encyclopedia::Of(const CKdCatIndexes& indexes)
{
    Encyclopedia encyclopedia;
    for (std::size_t i = 0; i < indexes.Keywords().size(); ++i)
        encyclopedia.keywords.push_back({indexes.Keywords()[i].Name(), indexes.Keywords()[i].Group()});
    for (std::size_t i = 0; i < indexes.Festivals().size(); ++i) {
        const CKdCatFestival& festival = indexes.Festivals()[i];
        encyclopedia.festivals.push_back({festival.Id(), festival.FullTitle(), festival.Placement()});
    }
    return encyclopedia;
}

std::string AutoSelectSettings::CategoryGroup() { return kd::Utf8ToCp1251("Стандартные категории"); }

AutoSelectSettings::AutoSelectSettings(const CKdBase& database,
                                       const std::vector<std::unique_ptr<CKdCategory>>& categories,
                                       const Encyclopedia& encyclopedia)
    : boxes_(database.GetAutoSelectFlags()), directors_(DirectorLines(database)), movies_(MovieLines(database)),
      patterns_(database.Patterns())
{
    const std::string group = CategoryGroup();
    // Each category goes into exactly one of the two trees, by its selected flag; its id travels
    // in the leaf, as Store finds the category by id and not by title.
    for (const auto& category : categories)
        (category->IsSelected() ? chosenCategories_ : availableCategories_)
            .Insert(group, {category->GetTitle(), category->GetId()});

    const std::vector<std::string>& topics = database.Keywords();
    for (const Keyword& keyword : encyclopedia.keywords) {
        if (keyword.group.empty())
            continue;
        // Compared ignoring case, because Store writes topics in lower case while the
        // encyclopedia's names may have capitals.
        const bool chosen = std::any_of(topics.begin(), topics.end(), [&keyword](const std::string& topic) {
            return kd::EqualsNoCase(topic, keyword.name);
        });
        (chosen ? chosenTopics_ : availableTopics_).Insert(keyword.group, {keyword.name, 0});
    }

    const std::vector<std::uint16_t>& chosenFestivals = database.Festivals();
    for (const FestivalSource& festival : encyclopedia.festivals) {
        std::string text = festival.fullTitle;
        // The separator is added only with a placement: "Festival" and "City" give "Festival,
        // City", and an empty placement leaves "Festival".
        if (!festival.placement.empty())
            text += ", " + festival.placement;
        const bool checked =
            std::find(chosenFestivals.begin(), chosenFestivals.end(), festival.id) != chosenFestivals.end();
        festivals_.push_back({festival.id, std::move(text), checked});
    }
    // Sorted by the composed text, so festivals with the same title are ordered by their
    // placement.
    std::stable_sort(festivals_.begin(), festivals_.end(), [](const Festival& a, const Festival& b) {
        return kd::CompareAlphabetical(a.text, b.text) < 0;
    });
}

AutoSelectLineList& AutoSelectSettings::Lines(List list)
{
    // Reuses the const overload. Casting the const away is valid because this overload is called
    // only on a non-const object, whose members are then not const either.
    return const_cast<AutoSelectLineList&>(static_cast<const AutoSelectSettings&>(*this).Lines(list));
}

const AutoSelectLineList& AutoSelectSettings::Lines(List list) const
{
    switch (list) {
    case List::Directors:
        return directors_;
    case List::Movies:
        return movies_;
    // Leaves the switch for the return below it, which also gives the function a result on every
    // path.
    case List::Patterns:
        break;
    }
    return patterns_;
}

void AutoSelectSettings::CheckAllFestivals(bool checked)
{
    for (Festival& festival : festivals_)
        festival.checked = checked;
}

// Does not ask CanStore itself: without a chosen category it would leave all the kernel's
// categories deselected, so CanStore is to be asked beforehand.
void AutoSelectSettings::Store(CKdBase& database, CKdKernel& kernel) const
{
    database.SetAutoSelectFlags(boxes_.GetWord());

    // All flags are cleared first, so that a category moved out of the chosen tree ends up
    // deselected. An id the kernel no longer finds is passed over below.
    for (const auto& category : kernel.GetCategories())
        category->SetSelected(false);
    for (const TwoLevelTree::Leaf& leaf : chosenCategories_.AllLeaves())
        if (CKdCategory* category = kernel.FindCategory(static_cast<long>(leaf.data), true))
            category->SetSelected(true);

    std::vector<std::string>& topics = database.Keywords();
    topics.clear();
    for (const TwoLevelTree::Leaf& leaf : chosenTopics_.AllLeaves()) {
        std::string topic = kd::ToLower(leaf.text);
        // A keyword name that stands in two groups, or in two spellings differing only in case,
        // gives two leaves but one stored topic.
        if (std::find(topics.begin(), topics.end(), topic) == topics.end())
            topics.push_back(std::move(topic));
    }

    // The entries are made anew from the lines. Clear comes first so that the old ones do not
    // remain beside them, and Rebuild last, when the list is complete.
    CKdAusDirectorIdx& directors = database.DirectorIdx();
    directors.Clear();
    for (const std::string& line : directors_.Lines())
        directors.Add(std::make_unique<CKdAusDirector>(line));
    directors.Rebuild();
    CKdAusMovieIdx& movies = database.MovieIdx();
    movies.Clear();
    for (const std::string& line : movies_.Lines()) {
        auto movie = std::make_unique<CKdAusMovie>();
        movie->SetText(line);
        movies.Add(std::move(movie));
    }
    movies.Rebuild();
    database.Patterns() = patterns_.Lines();

    // Filled in the order of the sorted texts, not in the order the database held before. A
    // festival with id 0 is not stored even when checked.
    std::vector<std::uint16_t>& festivals = database.Festivals();
    festivals.clear();
    for (const Festival& festival : festivals_)
        if (festival.checked && festival.id != 0)
            festivals.push_back(festival.id);
}
