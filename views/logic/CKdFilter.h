#pragma once
// A programme filter: a named set of criteria that decides which programmes
// are shown, printed, exported or offered in reminders, with the grid
// columns and the view mode that go with it. The programme grid keeps one
// per tab (the view filters, "Filters\View"); printing and exports choose
// among the export filters ("Filters\Export"). A filter is a value; it lives
// in the settings store and in the settings file, never in the database.
//
// Each list criterion has an include flag: set, the list names what a
// programme must have; clear, what it must not have. An empty list
// restricts nothing, whatever its flag.
//
// Texts are Windows-1251.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "platform/xml/XmlNode.h"

class ChannelEntryLookup;
class CKdKernel;
class CKdTopic;
class FilmHonours;
class FilterSubject;

class CKdFilter {
public:
    // The lists that have an include flag, in the stored order.
    enum class List { Channels, Categories, Ratings, Statuses, Genres, States, Patterns };

    // Bits of the encyclopedia honours a film must have (any of them).
    static constexpr std::uint32_t kHits = 0x01;
    static constexpr std::uint32_t kVoted = 0x02;
    static constexpr std::uint32_t kClassical = 0x04;
    static constexpr std::uint32_t kAwarded = 0x08;
    static constexpr std::uint32_t kNominated = 0x10;

    static constexpr std::string_view kViewSection = "Filters\\View";
    static constexpr std::string_view kExportSection = "Filters\\Export";
    static constexpr std::string_view kCountName = "NumFilters";

    // Every criterion empty; the eight default columns.
    explicit CKdFilter(std::string title = {});

    // Rating, load state, start, channel, category, title, finish, length.
    static const std::vector<std::uint32_t>& DefaultColumns();

    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    std::vector<std::uint16_t>& Channels() { return channels_; }
    const std::vector<std::uint16_t>& Channels() const { return channels_; }
    // Kernel category ids.
    std::vector<std::uint8_t>& Categories() { return categories_; }
    const std::vector<std::uint8_t>& Categories() const { return categories_; }
    // Programme marks.
    std::vector<std::uint8_t>& Ratings() { return ratings_; }
    const std::vector<std::uint8_t>& Ratings() const { return ratings_; }
    // Load states.
    std::vector<std::uint8_t>& Statuses() { return statuses_; }
    const std::vector<std::uint8_t>& Statuses() const { return statuses_; }
    // Genre codes; 0 stands for no genre.
    std::vector<std::uint8_t>& Genres() { return genres_; }
    const std::vector<std::uint8_t>& Genres() const { return genres_; }
    // Country codes; 0 stands for no country.
    std::vector<std::uint8_t>& States() { return states_; }
    const std::vector<std::uint8_t>& States() const { return states_; }
    // Grid column ids in display order.
    std::vector<std::uint32_t>& Columns() { return columns_; }
    const std::vector<std::uint32_t>& Columns() const { return columns_; }
    // Texts looked for in the programme's and its film's texts.
    std::vector<std::string>& Patterns() { return patterns_; }
    const std::vector<std::string>& Patterns() const { return patterns_; }

    bool GetInclude(List list) const { return include_[static_cast<std::size_t>(list)]; }
    void SetInclude(List list, bool include) { include_[static_cast<std::size_t>(list)] = include; }

    // Programmes treated as films ("Фильмы") rather than as programmes.
    bool GetMovieMode() const { return movieMode_; }
    void SetMovieMode(bool movieMode) { movieMode_ = movieMode; }
    // The grid drops its channel column while one channel is shown.
    bool GetAutoHideChannels() const { return autoHideChannels_; }
    void SetAutoHideChannels(bool autoHide) { autoHideChannels_ = autoHide; }
    // Production years, both inclusive; 0 no bound.
    std::uint32_t GetYearMin() const { return yearMin_; }
    void SetYearMin(std::uint32_t year) { yearMin_ = year; }
    std::uint32_t GetYearMax() const { return yearMax_; }
    void SetYearMax(std::uint32_t year) { yearMax_ = year; }
    // The honour bits above.
    std::uint32_t GetCatalogue() const { return catalogue_; }
    void SetCatalogue(std::uint32_t bits) { catalogue_ = bits; }

    // Whether the category list is all it restricts (the honours aside).
    bool RestrictsOnlyByCategory() const;

    // Whether the programme passes every criterion but the honours, tested
    // in a fixed order up to the first that fails: channels, categories,
    // marks, load states, genres, countries, years, patterns.
    bool Match(FilterSubject& subject) const;
    // The same for a programme item; the kernel resolves its category.
    bool Match(CKdTopic& topic, const CKdKernel& kernel) const;
    // The honours test of the encyclopedia film matched to a programme (none
    // when no film was matched): true without honour bits, else true as soon
    // as the film has one of the honours asked for.
    bool MatchCatalogueFlags(std::optional<std::uint32_t> film, FilmHonours& honours) const;

    // The readable description as a Pairs element; without the view mode
    // and the columns when asked. The database and the kernel give the
    // channel and category titles; either may be absent.
    std::string Describe(const CKdKernel* kernel, const ChannelEntryLookup* database,
                         bool omitModeAndColumns) const;

    // ---- the settings store ----

    // The filter's values at that index of the section; the count is not
    // touched.
    void SaveToRegistry(kd::SettingsStore& store, std::string_view section, int index) const;
    // Empties the lists, then reads the values; what is missing takes its
    // default (missing columns keep the columns held). Always true.
    bool LoadFromRegistry(const kd::SettingsStore& store, std::string_view section, int index);

    // The section's count; absent or negative is 0.
    static int CountInRegistry(const kd::SettingsStore& store, std::string_view section);
    static std::vector<CKdFilter> LoadListFromRegistry(const kd::SettingsStore& store, std::string_view section);
    // Replaces the whole list: the section is deleted first, so nothing of
    // removed filters stays.
    static void SaveListToRegistry(kd::SettingsStore& store, std::string_view section,
                                   const std::vector<CKdFilter>& filters);

    // ---- the settings file ----

    // The Filter element (several lines, no line feed after the last).
    std::string WriteXml(const CKdKernel* kernel) const;
    // Reads a Filter element. Without apply it only checks it; either way a
    // refused element changes nothing. Categories and channels must be the
    // kernel's, so without a kernel a filter restricting them is refused.
    bool ReadXml(const kd::XmlNode& element, const CKdKernel* kernel, bool apply);

    bool operator==(const CKdFilter&) const = default;

private:
    bool ReadColumnsXml(const kd::XmlNode& element);
    bool ReadCategoriesXml(const kd::XmlNode& element, const CKdKernel* kernel);
    bool ReadChannelsXml(const kd::XmlNode& element, const CKdKernel* kernel);
    bool ReadRatingsXml(const kd::XmlNode& element);
    bool ReadStatusesXml(const kd::XmlNode& element);
    bool ReadGenresXml(const kd::XmlNode& element);
    bool ReadStatesXml(const kd::XmlNode& element);
    bool ReadPatternsXml(const kd::XmlNode& element);
    bool ReadSpecialXml(const kd::XmlNode& element);

    bool Passes(List list, bool found) const { return found == GetInclude(list); }

    std::string title_;
    std::vector<std::uint16_t> channels_;
    std::vector<std::uint8_t> categories_;
    std::vector<std::uint8_t> ratings_;
    std::vector<std::uint8_t> statuses_;
    std::vector<std::uint8_t> genres_;
    std::vector<std::uint8_t> states_;
    std::vector<std::uint32_t> columns_;
    std::vector<std::string> patterns_;
    std::array<bool, 7> include_ {};
    bool movieMode_ = false;
    bool autoHideChannels_ = true;
    std::uint32_t yearMin_ = 0;
    std::uint32_t yearMax_ = 0;
    std::uint32_t catalogue_ = 0;
};
