#pragma once
// What the auto-selection settings dialog edits, taken from the programme
// database, the kernel's categories and the encyclopedia, and written back
// on keeping: the criteria boxes, the chosen categories, the festivals, the
// director, film and string lines and the chosen topics. Until Store
// nothing outside changes. Texts are Windows-1251.
//
// Topics are stored as the lower-cased keyword names, the form the
// encyclopedia marking and the programmes' topic match compare with; a
// stored topic is recognised whatever its case. A keyword without a topic
// group is offered nowhere, and a stored topic of one is dropped on keeping.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/logic/AutoSelectCriteriaBoxes.h"
#include "dialogs/logic/AutoSelectLineList.h"
#include "dialogs/logic/TwoLevelTree.h"

class CKdBase;
class CKdCatIndexes;
class CKdCategory;
class CKdKernel;

class AutoSelectSettings {
public:
    // What the encyclopedia offers.
    struct Keyword {
        std::string name;
        std::string group;
    };
    struct FestivalSource {
        std::uint16_t id;
        std::string fullTitle;
        std::string placement;
    };
    struct Encyclopedia {
        std::vector<Keyword> keywords;
        std::vector<FestivalSource> festivals;

        static Encyclopedia Of(const CKdCatIndexes& indexes);
    };

    struct Festival {
        std::uint16_t id;
        // "full title, placement", or the full title alone.
        std::string text;
        bool checked;
    };

    enum class List { Directors, Movies, Patterns };

    // The one group of the category trees.
    static std::string CategoryGroup();

    AutoSelectSettings(const CKdBase& database, const std::vector<std::unique_ptr<CKdCategory>>& categories,
                       const Encyclopedia& encyclopedia);

    AutoSelectCriteriaBoxes& Boxes() { return boxes_; }
    const AutoSelectCriteriaBoxes& Boxes() const { return boxes_; }
    // Leaves carry the category id.
    TwoLevelTree& AvailableCategories() { return availableCategories_; }
    TwoLevelTree& ChosenCategories() { return chosenCategories_; }
    TwoLevelTree& AvailableTopics() { return availableTopics_; }
    TwoLevelTree& ChosenTopics() { return chosenTopics_; }
    // In alphabetical order of their texts.
    std::vector<Festival>& Festivals() { return festivals_; }
    AutoSelectLineList& Lines(List list);
    const AutoSelectLineList& Lines(List list) const;

    // Every festival checked or none.
    void CheckAllFestivals(bool checked);

    // Keeping needs one chosen category.
    bool CanStore() const { return chosenCategories_.HasLeaf(); }
    // Writes everything into the database and the kernel's category flags.
    void Store(CKdBase& database, CKdKernel& kernel) const;

private:
    AutoSelectCriteriaBoxes boxes_;
    TwoLevelTree availableCategories_;
    TwoLevelTree chosenCategories_;
    TwoLevelTree availableTopics_;
    TwoLevelTree chosenTopics_;
    std::vector<Festival> festivals_;
    AutoSelectLineList directors_;
    AutoSelectLineList movies_;
    AutoSelectLineList patterns_;
};
