// The filter in the settings store: thirteen values per filter, named with
// the filter's index in three digits, in a numbered list per section.

#include "views/logic/CKdFilter.h"

#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "views/logic/SignedListText.h"

namespace {

// Index 7 with "Title" gives "Filter007Title". Three digits are the least width, so 1000 gives
// "Filter1000Title" and names stay distinct. The cast to long matches %ld.
std::string ValueName(int index, const char* suffix) { return kd::Format("Filter%03ld%s", static_cast<long>(index), suffix); }

// Widens bytes and 16-bit ids to the one number type that SignedListText takes.
template <class T>
std::vector<std::int32_t> Numbers(const std::vector<T>& values)
{
    return std::vector<std::int32_t>(values.begin(), values.end());
}

// Appends to the list rather than replacing it, so the caller must have cleared it. When the text
// does not parse, both the list and the include flag stay as they were.
template <class T>
void ReadList(const kd::SettingsStore& store, std::string_view section, const std::string& name, std::vector<T>& list,
              bool& include)
{
    const std::optional<SignedListText::Numbers> parsed = SignedListText::Parse(store.GetString(section, name, ""));
    if (!parsed)
        return;
    include = parsed->include;
    for (const std::int32_t value : parsed->values)
        list.push_back(static_cast<T>(value));
}

} // namespace

// Writes all thirteen values even when a list is empty, so nothing from a filter saved earlier
// under the same index shows through.
void CKdFilter::SaveToRegistry(kd::SettingsStore& store, std::string_view section, int index) const
{
    const auto name = [index](const char* suffix) { return ValueName(index, suffix); };
    store.SetString(section, name("Title"), title_);
    store.SetNumber(section, name("Mode"), movieMode_ ? 1 : 0);
    store.SetNumber(section, name("AutoHideChannels"), autoHideChannels_ ? 1 : 0);
    std::string columns;
    // Columns have no include flag, so they are written as plain numbers: 3 and 5 give "3,5". The
    // signed cast writes an id of 4294967295 as "-1", and loading casts it back to the same id.
    for (const std::uint32_t id : columns_)
        columns += (columns.empty() ? "" : ",") + std::to_string(static_cast<std::int32_t>(id));
    store.SetString(section, name("Columns"), columns);
    store.SetString(section, name("Categories"), SignedListText::Format(GetInclude(List::Categories), Numbers(categories_)));
    store.SetString(section, name("Channels"), SignedListText::Format(GetInclude(List::Channels), Numbers(channels_)));
    store.SetString(section, name("Ratings"), SignedListText::Format(GetInclude(List::Ratings), Numbers(ratings_)));
    store.SetString(section, name("Statuses"), SignedListText::Format(GetInclude(List::Statuses), Numbers(statuses_)));
    store.SetString(section, name("Genres"), SignedListText::Format(GetInclude(List::Genres), Numbers(genres_)));
    store.SetString(section, name("States"), SignedListText::Format(GetInclude(List::States), Numbers(states_)));
    // Both bounds share one value, with 0 for an open side: a lower bound of 1990 alone is written
    // as "1990;0".
    store.SetString(section, name("Years"),
                    kd::Format("%ld;%ld", static_cast<long>(static_cast<std::int32_t>(yearMin_)),
                               static_cast<long>(static_cast<std::int32_t>(yearMax_))));
    store.SetUnsigned(section, name("Catalogue"), catalogue_);
    store.SetString(section, name("Patterns"), SignedListText::FormatTexts(GetInclude(List::Patterns), patterns_));
}

// Replaces this filter with the values stored under the index. Missing values fall back to
// defaults instead of failing, so the result is true in every case.
bool CKdFilter::LoadFromRegistry(const kd::SettingsStore& store, std::string_view section, int index)
{
    const auto name = [index](const char* suffix) { return ValueName(index, suffix); };
    // ReadList appends, so a filter that is loaded twice would otherwise hold its values twice.
    // The columns are not cleared here, because they have a rule of their own below.
    channels_.clear();
    categories_.clear();
    ratings_.clear();
    statuses_.clear();
    genres_.clear();
    states_.clear();
    patterns_.clear();

    title_ = store.GetString(section, name("Title"), "");
    movieMode_ = store.GetNumber(section, name("Mode"), 0) != 0;
    // Hiding channels is on when the value is missing, unlike the mode, which is then off.
    autoHideChannels_ = store.GetNumber(section, name("AutoHideChannels"), 1) != 0;
    const std::string columns = store.GetString(section, name("Columns"), "");
    // An empty or missing text keeps the columns the object already has; they are cleared only
    // when there is something to put in their place.
    if (!columns.empty()) {
        columns_.clear();
        for (const std::int32_t id : SignedListText::SplitNumbers(columns))
            columns_.push_back(static_cast<std::uint32_t>(id));
    }
    ReadList(store, section, name("Categories"), categories_, include_[static_cast<std::size_t>(List::Categories)]);
    ReadList(store, section, name("Channels"), channels_, include_[static_cast<std::size_t>(List::Channels)]);
    ReadList(store, section, name("Ratings"), ratings_, include_[static_cast<std::size_t>(List::Ratings)]);
    ReadList(store, section, name("Statuses"), statuses_, include_[static_cast<std::size_t>(List::Statuses)]);
    ReadList(store, section, name("Genres"), genres_, include_[static_cast<std::size_t>(List::Genres)]);
    ReadList(store, section, name("States"), states_, include_[static_cast<std::size_t>(List::States)]);

    yearMin_ = 0;
    yearMax_ = 0;
    const std::string years = store.GetString(section, name("Years"), "");
    if (!years.empty()) {
        // In "1990;2000" the separator is at 4, so the minimum is read from the first four
        // characters and the maximum from position 5. Without a separator npos makes the whole
        // text the minimum, and the maximum stays 0.
        const std::size_t separator = years.find(';');
        yearMin_ = static_cast<std::uint32_t>(kd::ReadDecimal(std::string_view(years).substr(0, separator)));
        if (separator != std::string::npos)
            yearMax_ = static_cast<std::uint32_t>(kd::ReadDecimal(std::string_view(years).substr(separator + 1)));
    }
    catalogue_ = store.GetUnsigned(section, name("Catalogue"), 0);

    // Patterns are texts, so they have their own parser. If it refuses, the list stays empty as
    // cleared above and the flag keeps its value.
    if (const auto patterns = SignedListText::ParseTexts(store.GetString(section, name("Patterns"), ""))) {
        SetInclude(List::Patterns, patterns->include);
        patterns_ = patterns->values;
    }
    return true;
}

int CKdFilter::CountInRegistry(const kd::SettingsStore& store, std::string_view section)
{
    // A negative count becomes 0; LoadListFromRegistry casts the result to an unsigned size, where
    // -1 would turn into an enormous one.
    return std::max(0, store.GetNumber(section, kCountName, 0));
}

std::vector<CKdFilter> CKdFilter::LoadListFromRegistry(const kd::SettingsStore& store, std::string_view section)
{
    std::vector<CKdFilter> filters(static_cast<std::size_t>(CountInRegistry(store, section)));
    // Indexes run from 0 without gaps, as SaveListToRegistry writes them. Each filter starts
    // default-constructed, so whatever a missing value leaves alone comes from the constructor.
    for (std::size_t i = 0; i < filters.size(); ++i)
        filters[i].LoadFromRegistry(store, section, static_cast<int>(i));
    return filters;
}

void CKdFilter::SaveListToRegistry(kd::SettingsStore& store, std::string_view section,
                                   const std::vector<CKdFilter>& filters)
{
    // The section is emptied first, since a list that shrank from five filters to three would
    // leave the values of the last two behind. Anything else kept in this section goes as well.
    store.DeleteSection(section);
    for (std::size_t i = 0; i < filters.size(); ++i)
        filters[i].SaveToRegistry(store, section, static_cast<int>(i));
    // The count is what loading goes by, so it must match the number of filters just written.
    store.SetNumber(section, kCountName, static_cast<std::int32_t>(filters.size()));
    store.Flush();
}
