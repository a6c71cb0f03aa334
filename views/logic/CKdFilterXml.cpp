// The filter in the settings file: one Filter element, written as text and
// read from the loaded document with every value checked before any is
// taken.

#include "views/logic/CKdFilter.h"

#include <algorithm>
#include <functional>

#include "core/CKdKernel.h"
#include "core/CountryTable.h"
#include "core/DomReaders.h"
#include "core/XmlText.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "views/logic/FilterVocabulary.h"

namespace {

// Taking a bool turns a masked bit such as catalogue_ & kHits into 1 rather than the value of the
// bit. The result is long to match %ld.
long Flag(bool on) { return on ? 1L : 0L; }

template <class T>
std::string ListXml(const char* list, const char* item, bool include, const std::vector<T>& values,
                    const std::function<std::string(T)>& name)
{
    // An empty list writes no element, and its include flag is then not written either. A reader
    // that meets no element keeps the list and flag it already had.
    if (values.empty())
        return {};
    std::string xml = kd::Format("  <%s Include=\"%ld\">\n", list, Flag(include));
    for (const T value : values) {
        // The ID is what ReadIds takes back; the name between the tags is there for people and is
        // ignored on reading. The cast is needed because the value is a small integer passed to
        // %ld.
        xml += kd::Format("    <%s ID=\"%ld\">%s</%s>\n", item, static_cast<long>(value), EscapeXmlText(name(value)).c_str(),
                          item);
    }
    return xml + kd::Format("  </%s>\n", list);
}

// A decimal number where a result of 0 must be the text "0" itself.
std::optional<std::int32_t> Number(const std::optional<std::string>& text)
{
    // A missing attribute and an unreadable one give the same result, so a caller that allows the
    // attribute to be absent must test for that first, as ReadSpecialXml does.
    if (!text)
        return std::nullopt;
    const std::int32_t value = kd::ReadDecimal(*text);
    return value != 0 || *text == "0" ? std::optional<std::int32_t>(value) : std::nullopt;
}

// Every element whose attributes are read must have at least one.
bool HasAttributes(const kd::XmlNode& element) { return !element.Attributes().empty(); }

// A list element's include flag: set unless its Include says "0", as it was
// without one; nullopt for an element without attributes.
std::optional<bool> ReadInclude(const kd::XmlNode& element, bool current)
{
    if (!HasAttributes(element))
        return std::nullopt;
    const std::optional<std::string> include = element.Attribute("Include");
    // Anything but exactly "0" sets the flag, so "1", "yes" and an empty text all mean include.
    return include ? *include != "0" : current;
}

// The ID of every item of the list element; nullopt when an item has no
// attributes, no ID, or one that is not a number.
std::optional<std::vector<std::int32_t>> ReadIds(const kd::XmlNode& element, const char* item)
{
    std::vector<std::int32_t> ids;
    // Children with other names are passed over. A list element without items gives an empty
    // vector, which is a valid result and not a refusal.
    for (const kd::XmlNode& child : element.ChildElements(item)) {
        const std::optional<std::int32_t> id = HasAttributes(child) ? Number(child.Attribute("ID")) : std::nullopt;
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

// A list element of items each accepted by the test. The list and its flag
// change only when every item was accepted.
template <class T>
bool ReadIdList(const kd::XmlNode& element, const char* item, const std::function<bool(std::int32_t)>& accepts,
                std::vector<T>& list, bool& include)
{
    // Flag and ids are both read in full before anything is stored. An element without items
    // passes the test, since there is nothing to refuse, and so empties the list.
    const std::optional<bool> newInclude = ReadInclude(element, include);
    const std::optional<std::vector<std::int32_t>> ids = ReadIds(element, item);
    if (!newInclude || !ids || !std::all_of(ids->begin(), ids->end(), accepts))
        return false;
    // The ids are narrowed to T here without a further check, so the accepts test must confine
    // them to the range of T.
    list.assign(ids->begin(), ids->end());
    include = *newInclude;
    return true;
}

// Both ends belong to the range.
bool Within(std::int32_t value, std::int32_t low, std::int32_t high) { return value >= low && value <= high; }

} // namespace

// Writes the element that ReadXml takes back. The kernel serves only to supply names for
// categories and channels; without it their texts are empty, but the IDs are still written and
// nothing that is read back gets lost.
std::string CKdFilter::WriteXml(const CKdKernel* kernel) const
{
    // The title stands inside quotes, so it needs the attribute form of escaping rather than the
    // one used for element text.
    std::string xml = kd::Format("<Filter Title=\"%s\" MovieMode=\"%ld\" AutoHideChannels=\"%ld\">\n",
                                 EscapeXmlAttribute(title_).c_str(), Flag(movieMode_), Flag(autoHideChannels_));
    // Columns have no include flag, so they are written here and not through ListXml.
    if (!columns_.empty()) {
        xml += "  <Columns>\n";
        for (const std::uint32_t id : columns_) {
            // The signed cast writes an id of 4294967295 as "-1"; ReadColumnsXml turns it back
            // into the same unsigned id.
            xml += kd::Format("    <Column ID=\"%ld\">%s</Column>\n", static_cast<long>(static_cast<std::int32_t>(id)),
                              EscapeXmlText(GetColumnName(static_cast<long>(id))).c_str());
        }
        xml += "  </Columns>\n";
    }
    xml += ListXml<std::uint8_t>("Categories", "Category", GetInclude(List::Categories), categories_,
                                 [kernel](std::uint8_t id) {
                                     const CKdCategory* category = kernel != nullptr ? kernel->FindCategory(id, true) : nullptr;
                                     // A category the kernel does not find is still written with
                                     // its ID and an empty name, whereas Describe leaves it out.
                                     return category != nullptr ? category->GetTitle() : std::string();
                                 });
    xml += ListXml<std::uint16_t>("Channels", "Channel", GetInclude(List::Channels), channels_, [kernel](std::uint16_t id) {
        std::string title;
        if (kernel != nullptr)
            kernel->FindChannelTitle(id, title);
        return title;
    });
    xml += ListXml<std::uint8_t>("Ratings", "Rating", GetInclude(List::Ratings), ratings_,
                                 [](std::uint8_t mark) { return GetMarkName(mark); });
    xml += ListXml<std::uint8_t>("Statuses", "Status", GetInclude(List::Statuses), statuses_,
                                 [](std::uint8_t state) { return GetLoadStateName(state); });
    // No number stands in for a missing name here, unlike in Describe, because the ID attribute
    // already carries the code.
    xml += ListXml<std::uint8_t>("Genres", "Genre", GetInclude(List::Genres), genres_,
                                 [](std::uint8_t code) { return GetFilterGenreName(code); });
    xml += ListXml<std::uint8_t>("States", "State", GetInclude(List::States), states_,
                                 [](std::uint8_t code) { return GetFilterCountryName(code); });
    // A pattern is its own text and has no number to serve as an ID, so ListXml does not fit.
    if (!patterns_.empty()) {
        xml += kd::Format("  <Patterns Include=\"%ld\">\n", Flag(GetInclude(List::Patterns)));
        for (const std::string& pattern : patterns_)
            xml += "    <Pattern>" + EscapeXmlText(pattern) + "</Pattern>\n";
        xml += "  </Patterns>\n";
    }
    // Written even when all its values are 0. Reading it back therefore resets the years and
    // honours of the receiving filter, where an omitted list element would leave that filter's
    // list alone.
    xml += kd::Format("  <Special YearMin=\"%ld\" YearMax=\"%ld\" Hits=\"%ld\" Voted=\"%ld\" Classical=\"%ld\" "
                      "Awarded=\"%ld\" Nominated=\"%ld\"/>\n",
                      static_cast<long>(static_cast<std::int32_t>(yearMin_)),
                      static_cast<long>(static_cast<std::int32_t>(yearMax_)), Flag(catalogue_ & kHits),
                      Flag(catalogue_ & kVoted), Flag(catalogue_ & kClassical), Flag(catalogue_ & kAwarded),
                      Flag(catalogue_ & kNominated));
    return xml + "</Filter>";
}

// Returns whether the element is acceptable, and takes it over only when apply is set, so a call
// with apply false is a pure check. Parts the element does not mention keep this filter's present
// values. The kernel is needed to accept any category or channel.
bool CKdFilter::ReadXml(const kd::XmlNode& element, const CKdKernel* kernel, bool apply)
{
    // Read into a copy, so that a refusal anywhere leaves this filter as it
    // was.
    CKdFilter read(*this);
    // A filter is shown and found by its title: none is refused too.
    const std::optional<std::string> title = element.Attribute("Title");
    if (!title || title->empty())
        return false;
    // A missing flag keeps its present value; a present one is on unless it is exactly "0".
    if (const std::optional<std::string> mode = element.Attribute("MovieMode"))
        read.movieMode_ = *mode != "0";
    if (const std::optional<std::string> autoHide = element.Attribute("AutoHideChannels"))
        read.autoHideChannels_ = *autoHide != "0";
    read.title_ = *title;

    // Children are handled in document order, each on the working copy, so a repeated list element
    // replaces what the earlier one gave.
    for (const kd::XmlNode& child : element.ChildElements()) {
        const std::string name = child.Name();
        // Starts as true so that a child with an unknown name is skipped instead of refusing the
        // whole filter.
        bool accepted = true;
        if (name == "Columns")
            accepted = read.ReadColumnsXml(child);
        else if (name == "Categories")
            accepted = read.ReadCategoriesXml(child, kernel);
        else if (name == "Channels")
            accepted = read.ReadChannelsXml(child, kernel);
        else if (name == "Ratings")
            accepted = read.ReadRatingsXml(child);
        else if (name == "Statuses")
            accepted = read.ReadStatusesXml(child);
        else if (name == "Genres")
            accepted = read.ReadGenresXml(child);
        else if (name == "States")
            accepted = read.ReadStatesXml(child);
        else if (name == "Patterns")
            accepted = read.ReadPatternsXml(child);
        else if (name == "Special")
            accepted = read.ReadSpecialXml(child);
        // Leaving here drops the working copy together with whatever earlier children had put in
        // it.
        if (!accepted)
            return false;
    }
    // The single place where this filter changes, reached after every child has been accepted.
    if (apply)
        *this = std::move(read);
    return true;
}

// Columns are written without attributes, so the element itself is not tested for any; its items
// still are, by ReadIds. The ids are not checked against a range. An element without items clears
// the columns.
bool CKdFilter::ReadColumnsXml(const kd::XmlNode& element)
{
    const std::optional<std::vector<std::int32_t>> ids = ReadIds(element, "Column");
    if (!ids)
        return false;
    columns_.assign(ids->begin(), ids->end());
    return true;
}

bool CKdFilter::ReadCategoriesXml(const kd::XmlNode& element, const CKdKernel* kernel)
{
    // Any category the kernel holds, whatever its place in the kernel's list.
    const auto accepts = [kernel](std::int32_t id) {
        // The range is tested before the lookup, and it also ensures that the id fits the byte it
        // is stored in. Without a kernel each id is refused, though an element with no items still
        // passes.
        return kernel != nullptr && Within(id, 0, 255) && kernel->FindCategory(id, true) != nullptr;
    };
    return ReadIdList(element, "Category", accepts, categories_, include_[static_cast<std::size_t>(List::Categories)]);
}

bool CKdFilter::ReadChannelsXml(const kd::XmlNode& element, const CKdKernel* kernel)
{
    const auto accepts = [kernel](std::int32_t id) {
        // The order matters: the range test comes before the cast to 16 bits, which would
        // otherwise turn 65537 into 1 and look up the wrong channel.
        return kernel != nullptr && Within(id, 0, 9999) && kernel->KnowsChannel(static_cast<std::uint16_t>(id));
    };
    return ReadIdList(element, "Channel", accepts, channels_, include_[static_cast<std::size_t>(List::Channels)]);
}

bool CKdFilter::ReadRatingsXml(const kd::XmlNode& element)
{
    // A mark outside the vocabulary is refused rather than cut to a byte
    // that would name another mark.
    const auto accepts = [](std::int32_t id) { return Within(id, 0, kMarkCount - 1); };
    return ReadIdList(element, "Rating", accepts, ratings_, include_[static_cast<std::size_t>(List::Ratings)]);
}

bool CKdFilter::ReadStatusesXml(const kd::XmlNode& element)
{
    // The codes count from 0, so the last one accepted is one below the count.
    const auto accepts = [](std::int32_t id) { return Within(id, 0, kLoadStateCount - 1); };
    return ReadIdList(element, "Status", accepts, statuses_, include_[static_cast<std::size_t>(List::Statuses)]);
}

bool CKdFilter::ReadGenresXml(const kd::XmlNode& element)
{
    // Only the range of a byte is required. A code without a name is accepted, and Describe then
    // shows it as a number.
    const auto accepts = [](std::int32_t id) { return Within(id, 0, 255); };
    return ReadIdList(element, "Genre", accepts, genres_, include_[static_cast<std::size_t>(List::Genres)]);
}

bool CKdFilter::ReadStatesXml(const kd::XmlNode& element)
{
    // The upper bound is kCount itself, not one less as for ratings and statuses, so the accepted
    // codes run from 0 through kCount.
    const auto accepts = [](std::int32_t id) { return Within(id, 0, CountryTable::kCount); };
    return ReadIdList(element, "State", accepts, states_, include_[static_cast<std::size_t>(List::States)]);
}

bool CKdFilter::ReadPatternsXml(const kd::XmlNode& element)
{
    // The one thing that can be refused here is an element without attributes. Any pattern text is
    // taken, so the old list can be cleared as soon as this has passed.
    const std::optional<bool> include = ReadInclude(element, GetInclude(List::Patterns));
    if (!include)
        return false;
    patterns_.clear();
    for (const kd::XmlNode& child : element.ChildElements("Pattern"))
        patterns_.push_back(GetNodeText(child));
    SetInclude(List::Patterns, *include);
    return true;
}

bool CKdFilter::ReadSpecialXml(const kd::XmlNode& element)
{
    if (!HasAttributes(element))
        return false;
    // The two years share the same rule: a missing attribute keeps the present bound, an
    // unreadable one refuses the element. The minimum may already be changed when the maximum is
    // refused, which stays within the working copy of ReadXml.
    for (const auto& [name, year] : {std::pair {"YearMin", &yearMin_}, std::pair {"YearMax", &yearMax_}}) {
        const std::optional<std::string> text = element.Attribute(name);
        if (!text)
            continue;
        const std::optional<std::int32_t> value = Number(text);
        if (!value)
            return false;
        *year = static_cast<std::uint32_t>(*value);
    }
    // The honours are rebuilt from nothing, so an attribute that is absent clears its bit, unlike
    // an absent year, which is kept.
    catalogue_ = 0;
    const std::pair<const char*, std::uint32_t> honours[] = {
        {"Hits", kHits}, {"Voted", kVoted}, {"Classical", kClassical}, {"Awarded", kAwarded}, {"Nominated", kNominated}};
    for (const auto& [name, bit] : honours) {
        const std::optional<std::string> text = element.Attribute(name);
        // Hits="1" with Voted="0" and no other honour gives kHits alone.
        if (text && *text != "0")
            catalogue_ |= bit;
    }
    return true;
}
