// The filter's readable description: a Pairs element of titled values that
// the dialogs render with their style sheet.

#include "views/logic/CKdFilter.h"

#include <functional>

#include "core/ChannelEntryLookup.h"
#include "core/CKdKernel.h"
#include "core/XmlText.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "views/logic/FilterVocabulary.h"

namespace {

// The literals are UTF-8 source text while the description is built as Windows-1251, so a Russian
// literal must pass through here before it is joined to other text.
std::string W(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

// The escaped names of the values, joined by ", ".
template <class T>
std::string JoinNames(const std::vector<T>& values, const std::function<std::optional<std::string>(T)>& name)
{
    std::string joined;
    // A flag rather than a test for an empty result: an empty name that is accepted still counts
    // as a value, so "" and "A" join as ", A".
    bool first = true;
    for (const T& value : values) {
        const std::optional<std::string> text = name(value);
        // A value without a name is left out before any separator is written, so a gap in the
        // middle leaves no doubled comma.
        if (!text)
            continue;
        if (!first)
            joined += ", ";
        // This is where names are escaped. PairsText inserts its strings as they come, so a value
        // that skips this function must already be fit for XML.
        joined += EscapeXmlText(*text);
        first = false;
    }
    return joined;
}

// A code that is not in its table shows as its number.
std::string NameOrNumber(std::string name, long code) { return name.empty() ? std::to_string(code) : name; }

// Collects the Pair elements in the order of the calls; Close wraps them in the root element.
// Titles and values go in unescaped, so the caller answers for their markup.
class PairsText {
public:
    void Add(const std::string& title, const std::string& value)
    {
        text_ += "  <Pair>\n    <Title>" + title + "</Title>\n    <Value>" + value + "</Value>\n  </Pair>\n";
    }
    void AddByInclude(bool include, const char* includeTitle, const char* excludeTitle, const std::string& value)
    {
        Add(W(include ? includeTitle : excludeTitle), value);
    }
    // Builds the whole text afresh and leaves the collected pairs alone.
    std::string Close() const { return W("<Pairs Title=\"Параметры фильтра\">\n") + text_ + "</Pairs>"; }

private:
    std::string text_;
};

} // namespace

// Adds one pair for each criterion that is set, in a fixed order, so the dialogs see the same
// sequence for the same kind of filter. Both pointers may be null; names are then looked up with
// what remains. With omitModeAndColumns the first and the last pair, which narrow nothing, are
// left out.
std::string CKdFilter::Describe(const CKdKernel* kernel, const ChannelEntryLookup* database,
                                bool omitModeAndColumns) const
{
    PairsText pairs;
    if (!omitModeAndColumns)
        pairs.Add(W("Режим просмотра"), W(movieMode_ ? "Фильмы" : "Передачи"));

    // Set by each criterion below but not by the mode or the columns. It decides whether the
    // closing "everything" pair is needed.
    bool restricted = false;
    if (!categories_.empty()) {
        const auto name = [kernel](std::uint8_t id) -> std::optional<std::string> {
            const CKdCategory* category = kernel != nullptr ? kernel->FindCategory(id, true) : nullptr;
            // A category the kernel cannot supply drops out of the joined names, but the pair
            // itself is still added and still counts as a restriction.
            if (category == nullptr)
                return std::nullopt;
            return category->GetTitle();
        };
        pairs.AddByInclude(GetInclude(List::Categories), "Включать категории", "Исключать категории",
                           JoinNames<std::uint8_t>(categories_, name));
        restricted = true;
    }
    if (!channels_.empty()) {
        const auto name = [kernel, database](std::uint16_t id) -> std::optional<std::string> {
            std::string title;
            std::int32_t order = 0;
            // The database is asked first, then the kernel, and the number is the last resort, so
            // a channel is never dropped from the list: 105 without a title shows as "105".
            if (database != nullptr && database->FindChannelEntry(id, title, order))
                return title;
            if (kernel != nullptr && kernel->FindChannelTitle(id, title))
                return title;
            return std::to_string(id);
        };
        pairs.AddByInclude(GetInclude(List::Channels), "Включать телеканалы", "Исключать телеканалы",
                           JoinNames<std::uint16_t>(channels_, name));
        restricted = true;
    }
    if (!ratings_.empty()) {
        pairs.AddByInclude(GetInclude(List::Ratings), "Включать отмеченные", "Исключать отмеченные",
                           JoinNames<std::uint8_t>(ratings_, [](std::uint8_t mark) { return GetMarkName(mark); }));
        restricted = true;
    }
    if (!statuses_.empty()) {
        pairs.AddByInclude(GetInclude(List::Statuses), "Включать", "Исключать",
                           JoinNames<std::uint8_t>(statuses_, [](std::uint8_t state) { return GetLoadStateName(state); }));
        restricted = true;
    }
    if (!genres_.empty()) {
        pairs.AddByInclude(GetInclude(List::Genres), "Включать жанры", "Исключать жанры",
                           JoinNames<std::uint8_t>(genres_, [](std::uint8_t code) {
                               // A genre without a name stays visible as its code, where returning
                               // nullopt would hide it from the reader.
                               return NameOrNumber(GetFilterGenreName(code), code);
                           }));
        restricted = true;
    }
    if (!states_.empty()) {
        pairs.AddByInclude(GetInclude(List::States), "Включать страны", "Исключать страны",
                           JoinNames<std::uint8_t>(states_, [](std::uint8_t code) {
                               return NameOrNumber(GetFilterCountryName(code), code);
                           }));
        restricted = true;
    }
    // A year of 0 means no bound on that side. With 1990 and 2000 both ends are named; with 1990
    // and 0 only the lower one, and with 0 and 2000 only the upper one.
    if (yearMin_ != 0 || yearMax_ != 0) {
        const long low = static_cast<long>(yearMin_);
        const long high = static_cast<long>(yearMax_);
        const std::string years = yearMin_ != 0 && yearMax_ != 0 ? kd::Format(W("с %ld до %ld").c_str(), low, high)
                                  : yearMin_ != 0                ? kd::Format(W("после %ld").c_str(), low)
                                                                 : kd::Format(W("до %ld").c_str(), high);
        pairs.Add(W("Включать фильмы"), years);
        restricted = true;
    }
    if (catalogue_ != 0) {
        // The names appear in the order of this table, whatever the values of the bits. The texts
        // are kept as UTF-8 and converted when a bit matches.
        static const std::vector<std::pair<std::uint32_t, const char*>> honours {
            {kHits, "Хиты проката"},
            {kVoted, "Выбор зрителей"},
            {kAwarded, "Лауреаты фестивалей"},
            {kNominated, "Номинанты фестивалей"},
            {kClassical, "Фильмы классиков"},
        };
        std::vector<std::string> names;
        // A bit that is not in the table adds no name, though a nonzero catalogue_ still counts as
        // a restriction.
        for (const auto& [bit, text] : honours) {
            if (catalogue_ & bit)
                names.push_back(W(text));
        }
        // The names are already complete; they pass through JoinNames for the separator and the
        // escaping.
        pairs.Add(W("Включать"), JoinNames<std::string>(names, [](std::string text) { return text; }));
        restricted = true;
    }
    if (!patterns_.empty()) {
        pairs.AddByInclude(GetInclude(List::Patterns), "Включать образцы", "Исключать образцы",
                           JoinNames<std::string>(patterns_, [](std::string pattern) { return pattern; }));
        restricted = true;
    }
    // Without this pair a filter that excludes nothing would give a description with no criterion
    // at all.
    if (!restricted)
        pairs.Add(W("Включать"), W("Все передачи без исключения"));
    if (!omitModeAndColumns && !columns_.empty()) {
        pairs.Add(W("Колонки"),
                  JoinNames<std::uint32_t>(columns_, [](std::uint32_t id) { return GetColumnName(static_cast<long>(id)); }));
    }
    return pairs.Close();
}
