/*
 * Keeps one remembered place in the views: the modes, the selected numbers, a pattern and a path
 * through a tree, held as two lists, one of texts and one of values. The place can be stored in
 * two forms, as numbered values in a settings section and as a Bookmark element. The settings form
 * stores the length of each list apart, so the two may differ after loading; the XML form pairs
 * text and value by position. Reading settings replaces the path, while reading XML adds to it.
 */
#include "views/logic/CKdHistoryItem.h"

#include <algorithm>
#include <cstdint>

#include "core/DomReaders.h"
#include "core/XmlText.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

// Number 4 with "Item%03ldAward" gives "Item004Award". The cast to long is what %ld expects.
std::string Name(const char* format, int number) { return kd::Format(format, static_cast<long>(number)); }

// The index in the path is not padded: number 4 and index 12 give "Item004TreeItem12".
std::string Name(const char* format, int number, std::size_t index)
{
    return kd::Format(format, static_cast<long>(number), static_cast<long>(index));
}

// A number attribute: a text that reads as 0 must be "0" itself.
bool ReadNumberAttribute(const std::string& text, std::int32_t& value)
{
    // The output is overwritten even when the text is refused, so callers pass a local and copy it
    // on success.
    value = kd::ReadDecimal(text);
    return value != 0 || text == "0";
}

} // namespace

// The texts and lists are taken by value and moved in, so a caller can hand over its own without a
// copy. The lengths of the two lists are not compared; GetXml copes with fewer values than texts.
CKdHistoryItem::CKdHistoryItem(std::uint8_t viewMode, std::int32_t treeMode, std::string pattern,
                               std::vector<std::string> treeItems, std::vector<std::int32_t> treeValues,
                               std::int32_t filter, std::int32_t movie, std::int32_t award)
    : viewMode_(viewMode), treeMode_(treeMode), pattern_(std::move(pattern)), filter_(filter), movie_(movie),
      award_(award), treeItems_(std::move(treeItems)), treeValues_(std::move(treeValues))
{
}

// The paths are compared by length alone. With all other fields equal, the paths "A", "B" and "A",
// "C" count as the same place.
bool CKdHistoryItem::IsSamePlace(const CKdHistoryItem& other) const
{
    return viewMode_ == other.viewMode_ && treeMode_ == other.treeMode_ && pattern_ == other.pattern_
        && filter_ == other.filter_ && movie_ == other.movie_ && award_ == other.award_
        && treeItems_.size() == other.treeItems_.size() && treeValues_.size() == other.treeValues_.size();
}

// Nothing is deleted first, so a shorter path saved over a longer one leaves the higher-numbered
// values in the section. The two counts keep LoadFromRegistry from reading them.
void CKdHistoryItem::SaveToRegistry(kd::SettingsStore& store, std::string_view section, int number) const
{
    store.SetNumber(section, Name("Item%03ldViewMode", number), viewMode_);
    store.SetNumber(section, Name("Item%03ldTreeMode", number), treeMode_);
    store.SetNumber(section, Name("Item%03ldMovieIndex", number), movie_);
    store.SetNumber(section, Name("Item%03ldAward", number), award_);
    store.SetNumber(section, Name("Item%03ldFilter", number), filter_);
    store.SetString(section, Name("Item%03ldPattern", number), pattern_);
    store.SetNumber(section, Name("Item%03ldNumTreeItems", number), static_cast<std::int32_t>(treeItems_.size()));
    for (std::size_t i = 0; i < treeItems_.size(); ++i)
        store.SetString(section, Name("Item%03ldTreeItem%ld", number, i), treeItems_[i]);
    store.SetNumber(section, Name("Item%03ldNumTreeValues", number), static_cast<std::int32_t>(treeValues_.size()));
    for (std::size_t i = 0; i < treeValues_.size(); ++i)
        store.SetNumber(section, Name("Item%03ldTreeValue%ld", number, i), treeValues_[i]);
}

// Missing values take defaults and the result is true in every case. The defaults differ: movie
// and award fall back to -1, the modes and the filter to 0.
bool CKdHistoryItem::LoadFromRegistry(const kd::SettingsStore& store, std::string_view section, int number)
{
    treeItems_.clear();
    treeValues_.clear();
    viewMode_ = static_cast<std::uint8_t>(store.GetNumber(section, Name("Item%03ldViewMode", number), 0));
    treeMode_ = store.GetNumber(section, Name("Item%03ldTreeMode", number), 0);
    movie_ = store.GetNumber(section, Name("Item%03ldMovieIndex", number), -1);
    award_ = store.GetNumber(section, Name("Item%03ldAward", number), -1);
    filter_ = store.GetNumber(section, Name("Item%03ldFilter", number), 0);
    pattern_ = store.GetString(section, Name("Item%03ldPattern", number), "");
    // The two counts are read apart; neither can be more than the values the
    // section holds, so a damaged count reads no endless run of defaults.
    const auto held = static_cast<std::int32_t>(std::min<std::size_t>(store.EnumerateValues(section).size(), INT32_MAX));
    // With 40 values in the section, a stored count of 1000000 becomes 40 and one of -5 becomes 0.
    const auto count = [&](const char* format) {
        return std::clamp(store.GetNumber(section, Name(format, number), 0), 0, held);
    };
    const int items = count("Item%03ldNumTreeItems");
    for (int i = 0; i < items; ++i)
        treeItems_.push_back(store.GetString(section, Name("Item%03ldTreeItem%ld", number, i), ""));
    const int values = count("Item%03ldNumTreeValues");
    for (int i = 0; i < values; ++i)
        treeValues_.push_back(store.GetNumber(section, Name("Item%03ldTreeValue%ld", number, i), -1));
    return true;
}

// Walks the texts and gives each the value at the same index, so values beyond the last text are
// not written. With three texts and two values the third item gets -1.
std::string CKdHistoryItem::GetXml() const
{
    std::string xml = kd::Format("<Bookmark ViewMode=\"%ld\" TreeMode=\"%ld\" Movie=\"%ld\" Award=\"%ld\" "
                                 "Filter=\"%ld\" Pattern=\"%s\">\n",
                                 static_cast<long>(viewMode_), static_cast<long>(treeMode_), static_cast<long>(movie_),
                                 static_cast<long>(award_), static_cast<long>(filter_),
                                 EscapeXmlAttribute(pattern_).c_str());
    for (std::size_t i = 0; i < treeItems_.size(); ++i) {
        // A path read with fewer values than texts gives the values' default.
        const long value = i < treeValues_.size() ? treeValues_[i] : -1;
        xml += kd::Format("  <TreeItem Value=\"%ld\">%s</TreeItem>\n", value, EscapeXmlText(treeItems_[i]).c_str());
    }
    xml += "</Bookmark>";
    return xml;
}

// With apply false it runs the same checks and changes nothing. With apply set, fields are stored
// as they are read, so a caller that wants all or nothing checks the element first. Tree items are
// appended, so a freshly made item ends up with exactly the path in the element.
bool CKdHistoryItem::LoadFromXml(const kd::XmlNode& element, bool apply)
{
    for (const kd::XmlNode& attribute : element.Attributes()) {
        const std::string name = attribute.Name();
        const std::string text = attribute.Value();
        if (name == "Pattern") {
            if (apply)
                pattern_ = text;
            continue;
        }
        // The view mode is a byte in the item, while the pointer below needs a 32-bit target, so
        // it goes through this local.
        std::int32_t viewMode = 0;
        std::int32_t* const field = name == "ViewMode" ? &viewMode
            : name == "TreeMode"                       ? &treeMode_
            : name == "Movie"                          ? &movie_
            : name == "Award"                          ? &award_
            : name == "Filter"                         ? &filter_
                                                       : nullptr;
        // Attributes with other names are ignored, whatever their text.
        if (field == nullptr)
            continue;
        std::int32_t value = 0;
        if (!ReadNumberAttribute(text, value))
            return false;
        if (!apply)
            continue;
        *field = value;
        // Comparing addresses tells whether the number just stored was the view mode, which still
        // has to reach its member.
        if (field == &viewMode)
            viewMode_ = static_cast<std::uint8_t>(viewMode);
    }
    for (const kd::XmlNode& child : element.ChildElements("TreeItem")) {
        std::int32_t value = 0;
        // A missing Value is treated as an empty text, which is not "0", and so refuses the
        // element.
        if (!ReadNumberAttribute(child.Attribute("Value").value_or(std::string()), value))
            return false;
        if (apply) {
            // Text and value are added together, so each item read here adds one entry to both
            // lists.
            treeValues_.push_back(value);
            treeItems_.push_back(GetNodeText(child));
        }
    }
    return true;
}
