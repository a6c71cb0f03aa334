/*
 * Holds an editable copy of one CKdFilter and writes it back on demand. The constructor calls
 * Fill, which builds the offered items and lets Place split them into available and chosen;
 * Choose, Unchoose and MoveColumn then shift items, and Store turns the chosen ones back into id
 * lists. Apart from the chosen columns, the lists must stay sorted as Place left them, because
 * SortedIndex does a binary search. patternSelection_ must be -1 or a valid index, because the
 * pattern methods use it without a range check.
 */
#include "views/logic/FilterEditorModel.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/RussianOrder.h"
#include "platform/text/StringOps.h"
#include "views/logic/FilterVocabulary.h"

namespace {

using List = CKdFilter::List;

// The columns only films have.
constexpr std::array<std::uint32_t, 4> kFilmColumns {7, 8, 9, 10};
constexpr std::uint32_t kFirstYear = 1800;
constexpr std::uint32_t kLastYear = 2100;

bool IsFilmColumn(std::uint32_t id) { return std::find(kFilmColumns.begin(), kFilmColumns.end(), id) != kFilmColumns.end(); }

// The filter list of each criterion page.
std::optional<List> ListOfPage(int page)
{
    // The constructor and Store both use this mapping, so a flag read for a page goes back to the
    // same list. The names cross over: the kStates page is List::Statuses, while List::States
    // belongs to the countries.
    switch (page) {
    case FilterEditorModel::kCategories: return List::Categories;
    case FilterEditorModel::kChannels: return List::Channels;
    case FilterEditorModel::kMarks: return List::Ratings;
    case FilterEditorModel::kStates: return List::Statuses;
    case FilterEditorModel::kText: return List::Patterns;
    case FilterEditorModel::kGenres: return List::Genres;
    case FilterEditorModel::kCountries: return List::States;
    default: return std::nullopt;
    }
}

template <class T>
std::vector<std::uint32_t> Values(const std::vector<T>& list)
{
    return std::vector<std::uint32_t>(list.begin(), list.end());
}

template <class T>
void Assign(std::vector<T>& list, const std::vector<std::uint32_t>& values)
{
    list.assign(values.begin(), values.end());
}

std::string YearText(std::uint32_t year) { return kd::Format("%ld", static_cast<long>(year)); }

// A negative number becomes 0 before the cast, or -5 would turn into a huge unsigned value. 0 then
// fails InRange.
std::uint32_t ReadYear(const std::string& text)
{
    return static_cast<std::uint32_t>(std::max<std::int32_t>(0, kd::ReadDecimal(text)));
}

bool InRange(std::uint32_t year, std::uint32_t low) { return year >= low && year <= kLastYear; }

} // namespace

FilterEditorModel::FilterEditorModel(const CKdFilter& filter, const CKdKernel* kernel, const CKdBase* database,
                                     bool noColumns)
    : title(filter.GetTitle()), noColumns_(noColumns), advanced_(filter.GetMovieMode())
{
    // Fill reads noColumns_ and advanced_, so both are set in the initialiser list. The exclude
    // loop below needs the chosen lists it builds.
    Fill(filter, kernel, database);
    const std::uint32_t low = filter.GetYearMin();
    const std::uint32_t high = filter.GetYearMax();
    // A limit of 0 means unset, and the two limits decide the mode: 1990 and 0 give After with
    // "1990" in its edit, 1990 and 1999 give Between.
    if (low != 0 && high != 0) {
        yearMode = YearMode::Between;
        yearTexts[kBetweenFrom] = YearText(low);
        yearTexts[kBetweenTo] = YearText(high);
    } else if (high != 0) {
        yearMode = YearMode::Before;
        yearTexts[kBefore] = YearText(high);
    } else if (low != 0) {
        yearMode = YearMode::After;
        yearTexts[kAfter] = YearText(low);
    }
    honours = filter.GetCatalogue();
    patterns_ = filter.Patterns();
    patternSelection_ = patterns_.empty() ? -1 : 0;
    autoHideChannels = filter.GetAutoHideChannels();
    for (int page = 0; page < kPageCount; ++page) {
        if (const auto list = ListOfPage(page)) {
            // Patterns have no Pair, so the text page is judged by patterns_, which must be filled
            // by now. Store writes include as false for an empty list, and that must not come back
            // as an exclusion.
            const bool empty = page == kText ? patterns_.empty() : GetPair(page).chosen.empty();
            exclude_[static_cast<std::size_t>(page)] = !empty && !filter.GetInclude(*list);
        }
    }
}

// Hands each page to Place once. Place adds to the chosen list without clearing it, so a second
// Fill on the same object would double the chosen items.
void FilterEditorModel::Fill(const CKdFilter& filter, const CKdKernel* kernel, const CKdBase* database)
{
    // Without the columns tab the pair stays empty and the ids are put aside for Store to write
    // back unchanged.
    if (noColumns_) {
        keptColumns_ = filter.Columns();
    } else {
        std::vector<Item> columns;
        // Column ids start at 1. In standard mode 7 to 10 are not offered, so Place drops them
        // from the filter's selection too.
        for (std::uint32_t id = 1; id <= static_cast<std::uint32_t>(kColumnCount); ++id) {
            if (advanced_ || !IsFilmColumn(id))
                columns.push_back({GetColumnName(id), id});
        }
        Place(kColumns, std::move(columns), filter.Columns());
    }

    std::vector<Item> categories;
    std::vector<Item> channels;
    if (kernel != nullptr) {
        for (const auto& category : kernel->GetCategories())
            categories.push_back({category->GetTitle(), category->GetId()});
        if (database != nullptr) {
            for (const auto& channel : kernel->GetChannels()) {
                // A channel is offered when it is available and has a subscribed locale. The first
                // such locale gives the title, and the break keeps further ones from listing the
                // channel twice.
                if (channel->GetAvailable() == 0)
                    continue;
                for (const auto& entry : database->Locales()) {
                    if (entry->GetChannel() == channel->GetId() && entry->IsSubscribed()) {
                        channels.push_back({entry->GetTitle(), channel->GetId()});
                        break;
                    }
                }
            }
        }
    }
    Place(kCategories, std::move(categories), Values(filter.Categories()));
    Place(kChannels, std::move(channels), Values(filter.Channels()));

    std::vector<Item> marks;
    for (long mark = 0; mark < kMarkCount; ++mark)
        marks.push_back({GetMarkName(mark), static_cast<std::uint32_t>(mark)});
    Place(kMarks, std::move(marks), Values(filter.Ratings()));
    std::vector<Item> states;
    for (long state = 0; state < kLoadStateCount; ++state)
        states.push_back({GetLoadStateName(state), static_cast<std::uint32_t>(state)});
    Place(kStates, std::move(states), Values(filter.Statuses()));

    // Value 0 is added by hand as the choice for no known genre; Place sorts it in with the table
    // rows.
    std::vector<Item> genres {{kd::Utf8ToCp1251("(не определённый)"), 0}};
    for (const GenreRow& row : GenreTable::Rows())
        genres.push_back({row.singular, row.id});
    Place(kGenres, std::move(genres), Values(filter.Genres()));
    std::vector<Item> countries {{kd::Utf8ToCp1251("(неизвестная страна)"), 0}};
    for (const CountryRow& row : CountryTable::Rows()) {
        if (!row.russian.empty())
            countries.push_back({row.russian, row.code});
    }
    Place(kCountries, std::move(countries), Values(filter.States()));
}

// Moving each match out of offered keeps an item from standing in both lists and makes a repeated
// id find nothing the second time: offered 1, 2, 3 with chosen 3, 3, 1 gives chosen 3, 1 before
// sorting and leaves 2 available.
void FilterEditorModel::Place(int page, std::vector<Item> offered, const std::vector<std::uint32_t>& chosen)
{
    Pair& pair = pairs_[static_cast<std::size_t>(page)];
    // Chosen items in the filter's order, each once.
    for (const std::uint32_t value : chosen) {
        const auto found =
            std::find_if(offered.begin(), offered.end(), [value](const Item& item) { return item.value == value; });
        // An id with no offered item, such as a channel without a subscription, is dropped here
        // and so is missing from what Store writes.
        if (found == offered.end())
            continue;
        pair.chosen.push_back(*found);
        offered.erase(found);
    }
    pair.available = std::move(offered);
    const auto byText = [](const Item& a, const Item& b) { return kd::CompareRussian(a.text, b.text) < 0; };
    const auto byValue = [](const Item& a, const Item& b) { return a.value < b.value; };
    if (SortedPage(page)) {
        std::stable_sort(pair.available.begin(), pair.available.end(), byText);
        // The order of the chosen columns is a setting of its own that Store must keep, so they
        // are not sorted.
        if (page != kColumns)
            std::stable_sort(pair.chosen.begin(), pair.chosen.end(), byText);
    } else {
        std::stable_sort(pair.available.begin(), pair.available.end(), byValue);
        std::stable_sort(pair.chosen.begin(), pair.chosen.end(), byValue);
    }
}

std::vector<std::string> FilterEditorModel::TabTitles() const
{
    std::vector<std::string> titles;
    // The break relies on genres, countries and additional being the last pages: 9 titles in
    // advanced mode, 6 in standard, one less of either without columns.
    for (int page = noColumns_ ? kCategories : kColumns; page < kPageCount; ++page) {
        if (page >= kGenres && !advanced_)
            break;
        static const std::array<const char*, kPageCount> kTitles {
            "Колонки", "Категории", "Телеканалы", "Рейтинги", "Состояния", "Текст", "Жанры", "Страны", "Дополнительно"};
        titles.push_back(kd::Utf8ToCp1251(kTitles[static_cast<std::size_t>(page)]));
    }
    return titles;
}

// The number of titles decides which tabs exist, so the view mode needs no test of its own here.
// Without the columns tab a page number is one higher than its tab: tab 0 is kCategories.
int FilterEditorModel::PageOfTab(int tab) const
{
    if (tab < 0 || static_cast<std::size_t>(tab) >= TabTitles().size())
        return -1;
    return tab + (noColumns_ ? 1 : 0);
}

int FilterEditorModel::TabOfPage(int page) const
{
    const int tab = page - (noColumns_ ? 1 : 0);
    // Going back through PageOfTab checks the result. kGenres is 6, but standard mode with columns
    // has only tabs 0 to 5, so PageOfTab(6) gives -1 and the page has no tab.
    return PageOfTab(tab) == page ? tab : -1;
}

// Choose and Unchoose rely on the range test here before they index pairs_.
bool FilterEditorModel::IsTreePage(int page) { return page >= 0 && page < kPageCount && page != kText && page != kAdditional; }

FilterEditorModel::Labels FilterEditorModel::PageLabels(int page)
{
    static const std::array<std::array<const char*, 2>, kPageCount> kLabels {{
        {"Все колонки:", "Выбранные колонки:"},
        {"Все категории:", "Выбранные категории:"},
        {"Все телеканалы:", "Выбранные телеканалы:"},
        {"Все рейтинги:", "Выбранные рейтинги:"},
        {"Все состояния закачки:", "Выбранные состояния закачки:"},
        {"Образцы:", ""},
        {"Все жанры:", "Выбранные жанры:"},
        {"Все страны:", "Выбранные страны:"},
        {"", ""},
    }};
    if (page < 0 || page >= kPageCount)
        return {};
    const auto& labels = kLabels[static_cast<std::size_t>(page)];
    return {kd::Utf8ToCp1251(labels[0]), kd::Utf8ToCp1251(labels[1])};
}

std::string FilterEditorModel::RootText(int page)
{
    static const std::array<const char*, kPageCount> kRoots {"Стандартные колонки", "Стандартные категории",
                                                            "Подписанные каналы",  "Стандартные рейтинги",
                                                            "Состояния загрузки",  "",
                                                            "Жанры фильмов",       "Страны",
                                                            ""};
    if (page < 0 || page >= kPageCount)
        return {};
    return kd::Utf8ToCp1251(kRoots[static_cast<std::size_t>(page)]);
}

void FilterEditorModel::SetAdvanced(bool advanced)
{
    if (advanced == advanced_)
        return;
    advanced_ = advanced;
    if (noColumns_)
        return;
    Pair& columns = pairs_[kColumns];
    if (!advanced) {
        const auto film = [](const Item& item) { return IsFilmColumn(item.value); };
        std::erase_if(columns.available, film);
        // The film columns leave the chosen list as well, so switching to standard mode and back
        // returns them as available, not as chosen.
        std::erase_if(columns.chosen, film);
        return;
    }
    for (const std::uint32_t id : kFilmColumns) {
        const auto has = [id](const std::vector<Item>& list) {
            return std::any_of(list.begin(), list.end(), [id](const Item& item) { return item.value == id; });
        };
        if (has(columns.available) || has(columns.chosen))
            continue;
        const Item item {GetColumnName(id), id};
        columns.available.insert(columns.available.begin() + static_cast<std::ptrdiff_t>(SortedIndex(kColumns, columns.available, item)), item);
    }
}

// Finds the place behind any equal items. The list must already be in the order Place used for
// this page, so this cannot serve the chosen columns. With marks 0, 2, 5 and a new 3 the result is
// 2.
std::size_t FilterEditorModel::SortedIndex(int page, const std::vector<Item>& list, const Item& item) const
{
    const auto before = [page](const Item& a, const Item& b) {
        return SortedPage(page) ? kd::CompareRussian(a.text, b.text) < 0 : a.value < b.value;
    };
    return static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), item, before) - list.begin());
}

std::optional<std::size_t> FilterEditorModel::Choose(int page, std::size_t index)
{
    if (!IsTreePage(page) || (page == kColumns && noColumns_))
        return std::nullopt;
    Pair& pair = pairs_[static_cast<std::size_t>(page)];
    if (index >= pair.available.size())
        return std::nullopt;
    // Copied before the erase, after which a reference would no longer denote this item.
    const Item item = pair.available[index];
    pair.available.erase(pair.available.begin() + static_cast<std::ptrdiff_t>(index));
    const std::size_t at = page == kColumns ? pair.chosen.size() : SortedIndex(page, pair.chosen, item);
    pair.chosen.insert(pair.chosen.begin() + static_cast<std::ptrdiff_t>(at), item);
    return at;
}

std::optional<std::size_t> FilterEditorModel::Unchoose(int page, std::size_t index)
{
    if (!IsTreePage(page) || (page == kColumns && noColumns_))
        return std::nullopt;
    Pair& pair = pairs_[static_cast<std::size_t>(page)];
    if (index >= pair.chosen.size())
        return std::nullopt;
    const Item item = pair.chosen[index];
    pair.chosen.erase(pair.chosen.begin() + static_cast<std::ptrdiff_t>(index));
    const std::size_t at = SortedIndex(page, pair.available, item);
    pair.available.insert(pair.available.begin() + static_cast<std::ptrdiff_t>(at), item);
    return at;
}

std::optional<std::size_t> FilterEditorModel::MoveColumn(std::size_t index, bool down)
{
    std::vector<Item>& chosen = pairs_[kColumns].chosen;
    // The test for index 0 keeps index - 1 below from wrapping round to a huge value, and an empty
    // list is refused by the first test.
    if (index >= chosen.size() || (down ? index + 1 >= chosen.size() : index == 0))
        return std::nullopt;
    const std::size_t other = down ? index + 1 : index - 1;
    std::swap(chosen[index], chosen[other]);
    return other;
}

void FilterEditorModel::SelectPattern(int index)
{
    // Any index outside the list becomes -1, which keeps the selection usable as an index whenever
    // it is not negative.
    patternSelection_ = index >= 0 && static_cast<std::size_t>(index) < patterns_.size() ? index : -1;
}

void FilterEditorModel::AddPattern(const std::string& text)
{
    patterns_.push_back(kd::ToUpper(text));
    patternSelection_ = static_cast<int>(patterns_.size()) - 1;
}

void FilterEditorModel::ReplacePattern(const std::string& text)
{
    if (patternSelection_ >= 0)
        patterns_[static_cast<std::size_t>(patternSelection_)] = kd::ToUpper(text);
}

void FilterEditorModel::RemovePattern()
{
    if (patternSelection_ < 0)
        return;
    patterns_.erase(patterns_.begin() + patternSelection_);
    // Runs after the erase so that the check uses the new size: removing the only pattern asks for
    // 0 and gets -1, removing the first of three leaves 0 selected, formerly the second.
    SelectPattern(patternSelection_ > 0 ? patternSelection_ - 1 : 0);
}

std::array<bool, 4> FilterEditorModel::EnabledYearEdits(YearMode mode)
{
    // The flags stand in YearEdit order, like yearTexts; None disables all four.
    return {mode == YearMode::Between, mode == YearMode::Between, mode == YearMode::Before, mode == YearMode::After};
}

std::vector<std::uint32_t> FilterEditorModel::ChosenValues(int page) const
{
    std::vector<std::uint32_t> values;
    for (const Item& item : GetPair(page).chosen)
        values.push_back(item.value);
    return values;
}

std::optional<FilterEditorModel::Refusal> FilterEditorModel::Store(CKdFilter& filter) const
{
    if (title.empty())
        return Refusal {Refusal::kNoTitle};
    // All checks come before the first setter, so a refusal leaves the filter untouched. A limit
    // the mode does not use stays 0, which the constructor reads as unset, and text left in the
    // edits of other modes is ignored.
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    switch (yearMode) {
    case YearMode::Between:
        low = ReadYear(yearTexts[kBetweenFrom]);
        high = ReadYear(yearTexts[kBetweenTo]);
        if (!InRange(low, kFirstYear))
            return Refusal {Refusal::kBadYear, kBetweenFrom};
        // The start year serves as the lower bound: 1990 to 1980 is refused at kBetweenTo, 1990 to
        // 1990 passes.
        if (!InRange(high, low))
            return Refusal {Refusal::kBadYear, kBetweenTo};
        break;
    case YearMode::Before:
        high = ReadYear(yearTexts[kBefore]);
        if (!InRange(high, kFirstYear))
            return Refusal {Refusal::kBadYear, kBefore};
        break;
    case YearMode::After:
        low = ReadYear(yearTexts[kAfter]);
        if (!InRange(low, kFirstYear))
            return Refusal {Refusal::kBadYear, kAfter};
        break;
    case YearMode::None: break;
    }

    filter.SetTitle(title);
    filter.SetMovieMode(advanced_);
    filter.SetAutoHideChannels(autoHideChannels);
    filter.Columns() = noColumns_ ? keptColumns_ : ChosenValues(kColumns);
    Assign(filter.Categories(), ChosenValues(kCategories));
    Assign(filter.Channels(), ChosenValues(kChannels));
    Assign(filter.Ratings(), ChosenValues(kMarks));
    Assign(filter.Statuses(), ChosenValues(kStates));
    Assign(filter.Genres(), ChosenValues(kGenres));
    Assign(filter.States(), ChosenValues(kCountries));
    filter.Patterns() = patterns_;
    filter.SetCatalogue(honours);
    filter.SetYearMin(low);
    filter.SetYearMax(high);
    for (int page = 0; page < kPageCount; ++page) {
        if (const auto list = ListOfPage(page)) {
            const bool empty = page == kText ? patterns_.empty() : GetPair(page).chosen.empty();
            // The flag is the reverse of the switch, but false for an empty list even with the
            // switch off.
            filter.SetInclude(*list, !empty && !GetExclude(page));
        }
    }
    return std::nullopt;
}
