#pragma once
// What the information sources dialog edits, without its windows: the
// kernel's sources under three categories (programmes and announcements,
// recommendations, reviews and descriptions), five working lists (the
// programme, announcement and review sources that load automatically, the
// sources accepted although the kernel does not need them, the
// recommendation servers that load), the search mode (connection type 1 to
// 3 by the sources' policies, 4 the user's own choice), the check boxes of a
// selection, the summary of a category and, on "Запомнить", the sources'
// automatic loading switches and the stored connection type. The kernel's
// objects stay unchanged until Apply. Texts are Windows-1251.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CKdAdviser;
class CKdExpert;
class CKdKernel;

namespace kd {
class SettingsStore;
}

class SourceSelection {
public:
    // In the order the tree shows them (alphabetical).
    enum class Category { Programmes, Advices, Reviews };
    static constexpr std::array<Category, 3> kCategories {Category::Programmes, Category::Advices, Category::Reviews};
    // The search mode entries' connection types, in the list's order.
    static constexpr std::array<int, 4> kModeTypes {4, 1, 2, 3};
    static constexpr int kOwnChoice = 4;

    // A source of a category: an expert, or a recommendation server.
    struct Entry {
        Category category;
        CKdExpert* expert = nullptr;
        CKdAdviser* adviser = nullptr;
        std::string title;
    };
    // The tree's images: a category, or a source chosen or not.
    struct Images {
        int normal;
        int selected;
    };
    struct Box {
        bool shown = false;
        bool enabled = false;
        bool checked = false;
    };
    enum class GeneralText { Data, Reviews, Advices };
    // The check boxes for a selection: the general one (1054, its text by
    // kind) and the programme and announcement ones (1055, 1056).
    struct Boxes {
        Box general;
        GeneralText text = GeneralText::Data;
        Box programmes;
        Box announcements;
    };

    // The stored connection type; one outside 1 to 4 counts as 2.
    SourceSelection(CKdKernel& kernel, std::int32_t connectionType);
    // ConnectionType of "Settings\Connections", 2 when none is stored.
    static std::int32_t StoredConnectionType(const kd::SettingsStore& settings);

    static std::string CategoryTitle(Category category);
    // The category's sources, in alphabetical order: experts not withdrawn,
    // recommendation servers all.
    const std::vector<Entry>& GetEntries(Category category) const;
    Images ImagesOf(const Entry& entry) const;
    static Images CategoryImages() { return {0, 1}; }

    int GetConnectionType() const { return connectionType_; }
    // The search mode entry shown.
    std::size_t GetModeEntry() const { return modeEntry_; }

    // The boxes for a category node (entry null) or one of its sources.
    Boxes BoxesFor(Category category, const Entry* entry) const;

    // "Загружать программы" / "Загружать анонсы" ticked or cleared. A source
    // neither needed nor accepted asks first (confirm gets the question);
    // refused, nothing changes and false comes back. Either way the search
    // mode becomes the user's own choice.
    bool SetProgrammes(CKdExpert& expert, bool on, const std::function<bool(const char* questionUtf8)>& confirm);
    bool SetAnnouncements(CKdExpert& expert, bool on, const std::function<bool(const char* questionUtf8)>& confirm);
    // The general box of a review source or a recommendation server; the
    // search mode stays.
    void SetReviews(CKdExpert& expert, bool on);
    void SetAdvices(CKdAdviser& adviser, bool on);

    // Another search mode entry chosen. The own choice, or the mode in
    // force, changes nothing else; another mode asks first and, confirmed,
    // rebuilds the programme, announcement and review lists from every
    // expert's policy. Refused, the entry of the mode in force comes back
    // and false is returned.
    bool ChooseMode(std::size_t entry, const std::function<bool(const char* questionUtf8)>& confirm);

    // The category's active sources as the summary style sheet reads them:
    // "<Data>" with one "Pairs" list of title and value pairs, by title.
    std::string SummaryXml(Category category) const;

    // "Запомнить": each expert's switches rebuilt from the lists (1
    // programmes, 2 announcements, 4 reviews, 0x40 with 1 or 2 when
    // accepted), each server's switch, and ConnectionType of the entry shown.
    void Apply(kd::SettingsStore& settings) const;

    bool LoadsProgrammes(const CKdExpert& expert) const { return programmes_.count(&expert) != 0; }
    bool LoadsAnnouncements(const CKdExpert& expert) const { return announcements_.count(&expert) != 0; }
    bool LoadsReviews(const CKdExpert& expert) const { return reviews_.count(&expert) != 0; }
    bool IsAccepted(const CKdExpert& expert) const { return accepted_.count(&expert) != 0; }
    bool LoadsAdvices(const CKdAdviser& adviser) const { return advices_.count(&adviser) != 0; }

private:
    bool SetListed(std::set<const CKdExpert*>& list, CKdExpert& expert, bool on, const char* question,
                   const std::function<bool(const char*)>& confirm);
    // Needed for the subscribed channels, or accepted.
    bool Wanted(const CKdExpert& expert) const;

    CKdKernel& kernel_;
    std::array<std::vector<Entry>, 3> entries_;
    std::set<const CKdExpert*> programmes_;
    std::set<const CKdExpert*> announcements_;
    std::set<const CKdExpert*> reviews_;
    std::set<const CKdExpert*> accepted_;
    std::set<const CKdAdviser*> advices_;
    int connectionType_;
    std::size_t modeEntry_;
};
