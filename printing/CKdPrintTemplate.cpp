/*
 * Turns a run's programmes into print items by way of the style sheet. CollectPrograms walks the
 * database's units, gathers the chosen programmes of one day and hands them to MakeItems, which
 * sorts them and passes them to Transform. That writes a Print document with BuildDocument,
 * applies the sheet and gives back the answer as a tree, from which the items are read.
 * GetPageTexts goes the same way without programmes. LoadDescription fills the page formats and
 * sections that a layout asks for later.
 */
#include "printing/CKdPrintTemplate.h"

#include <algorithm>
#include <tuple>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "core/ProgressSink.h"
#include "core/RecordText.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlDocumentBuilder.h"
#include "printing/ExportParams.h"
#include "printing/ExportSelection.h"

namespace {

// Two characters, a backslash and an n, standing for a line break in the sheet's texts; a real
// line feed does not match.
constexpr std::string_view kLineBreak = "\\n";
constexpr std::string_view kDefaultStyleSheet = "default.xsl";

std::string WithLineBreaks(std::string text)
{
    kd::Replace(text, kLineBreak, "\n");
    return text;
}

// A header or footer text ends at its first line break.
std::string FirstLine(const std::string& text)
{
    const int end = kd::Find(text, kLineBreak);
    return end < 0 ? text : text.substr(0, static_cast<std::size_t>(end));
}

// An id beyond the table counts as 0, like a channel without an entry, so its programmes sort
// before those of known channels, whose places start at 1.
std::uint32_t OrderOf(const std::vector<std::uint32_t>& order, std::uint16_t channel)
{
    return channel < order.size() ? order[channel] : 0;
}

} // namespace

const std::array<std::string_view, CKdPrintTemplate::kSectionCount>& CKdPrintTemplate::SectionNames()
{
    // The order has to match the Section enumeration: LoadSections uses a name's position here as
    // the index into sections_, so swapping two names would give each the other's style.
    static const std::array<std::string_view, kSectionCount> names {"Day",     "Channel", "Topic",  "Info",
                                                                    "Comment", "Time",    "Header", "Footer"};
    return names;
}

bool CKdPrintTemplate::LoadDescription(const std::string& path)
{
    // A failure returns before the formats and sections are touched, so those of an earlier load
    // stay.
    if (!CKdTemplate::LoadDescription(path, "Print"))
        return false;
    LoadLayouts();
    LoadSections();
    return true;
}

void CKdPrintTemplate::LoadLayouts()
{
    // Emptied before the element is looked up, so a description without Layouts leaves no formats
    // and ChooseLayout falls back to A4.
    layouts_.clear();
    const kd::XmlNode layouts = Description().SelectSingle("//Print/Layouts");
    if (!layouts)
        return;
    for (const kd::XmlNode& layout : layouts.ChildElements("Layout"))
        layouts_.push_back(CKdPrintLayout::FromXml(layout));
}

void CKdPrintTemplate::LoadSections()
{
    const kd::XmlNode sections = Description().SelectSingle("//Print/Sections");
    if (!sections)
        return;
    const auto& names = SectionNames();
    for (const kd::XmlNode& element : sections.ChildElements("Section")) {
        const std::string name = element.Attribute("Name").value_or("");
        const auto found = std::find(names.begin(), names.end(), name);
        if (found != names.end())
            sections_[static_cast<std::size_t>(found - names.begin())] = CKdPrintSection::FromXml(element);
    }
}

const CKdPrintSection* CKdPrintTemplate::GetSection(Section section) const
{
    const auto& found = sections_[section];
    return found ? &*found : nullptr;
}

const CKdPrintLayout& CKdPrintTemplate::ChooseLayout(int index) const
{
    // A reference into layouts_ holds only until LoadLayouts replaces the list.
    if (index >= 0 && static_cast<std::size_t>(index) < layouts_.size())
        return layouts_[static_cast<std::size_t>(index)];
    return layouts_.empty() ? CKdPrintLayout::BuiltInA4() : layouts_.front();
}

std::vector<std::uint32_t> CKdPrintTemplate::ChannelOrder(const CKdBase& base)
{
    std::vector<const CKdLocale*> locales;
    for (const auto& locale : base.Locales())
        locales.push_back(locale.get());
    // The numbers are compared as unsigned, which would put a negative one behind the others.
    // Entries equal in number and title keep the database's order.
    std::stable_sort(locales.begin(), locales.end(), [](const CKdLocale* a, const CKdLocale* b) {
        return std::make_tuple(static_cast<std::uint32_t>(a->GetOrder()), a->GetTitle()) <
               std::make_tuple(static_cast<std::uint32_t>(b->GetOrder()), b->GetTitle());
    });
    std::vector<std::uint32_t> order(CKdBase::kChannelSlots, 0);
    // Places are i + 1, so 0 stays free for channels without an entry. With entries for channels 7
    // and 3 in sorted order, order[7] becomes 1 and order[3] becomes 2. Where two entries share a
    // channel, the later one's place stands.
    for (std::size_t i = 0; i < locales.size(); ++i)
        if (locales[i]->GetChannel() < order.size())
            order[locales[i]->GetChannel()] = static_cast<std::uint32_t>(i + 1);
    return order;
}

bool CKdPrintTemplate::CollectPrograms(std::vector<CKdPrintItem>& items, const ExportParams& params,
                                       ProgressSink* progress)
{
    // Without a database or kernel there is nothing to collect; that counts as success and leaves
    // the list as it came.
    if (params.Base == nullptr || params.Kernel == nullptr)
        return true;
    const std::vector<std::uint32_t> order = ChannelOrder(*params.Base);
    const ExportSelection selection(params);
    const auto& units = params.Base->Units();
    const std::size_t total = progress != nullptr ? selection.CountDays(*params.Base) : 0;

    std::vector<CKdTopic*> day;
    std::optional<std::time_t> current;
    std::size_t taken = 0;
    // Hands over the day gathered so far and, on failure, empties the whole list, so the caller
    // does not get part of a run. The first call meets an empty day, which MakeItems accepts
    // without adding anything.
    const auto flush = [&] {
        if (MakeItems(items, day, order, params))
            return true;
        items.clear();
        return false;
    };
    for (const auto& unit : units) {
        if (!selection.TakesDay(unit->GetDay()))
            continue;
        // Multiplied before dividing, since whole numbers would otherwise give 0 until the end.
        // With 4 days the third reports 750 * 2 / 4 = 375.
        if (progress != nullptr)
            progress->SetProgress(static_cast<int>(kCollectedProgress * taken / total));
        ++taken;
        // Units of one day that follow each other are gathered into one batch and share a day
        // heading; a change of day closes the batch. The last batch has no change after it, hence
        // the flush after the loop.
        if (current != unit->GetDay()) {
            if (!flush())
                return false;
            day.clear();
            current = unit->GetDay();
        }
        for (CKdTopic* topic : unit->Topics()) {
            if (!selection.Takes(*topic))
                continue;
            // Done before the programme joins the batch, because its XML is written when the batch
            // is flushed.
            selection.CompleteDerivedData(*topic);
            day.push_back(topic);
        }
    }
    return flush();
}

bool CKdPrintTemplate::MakeItems(std::vector<CKdPrintItem>& items, std::vector<CKdTopic*>& programmes,
                                 const std::vector<std::uint32_t>& channelOrder, const ExportParams& params)
{
    if (programmes.empty())
        return true;
    // With channel A in place 1 and B in place 2, the programmes A 10:00, B 9:00 and A 12:00 come
    // out as A 10:00, A 12:00, B 9:00, or as B 9:00, A 10:00, A 12:00 when grouped by time. The
    // caller's list itself is reordered.
    std::stable_sort(programmes.begin(), programmes.end(), [&](const CKdTopic* a, const CKdTopic* b) {
        const auto first = std::make_pair(a->GetStart(), OrderOf(channelOrder, a->GetChannel()));
        const auto second = std::make_pair(b->GetStart(), OrderOf(channelOrder, b->GetChannel()));
        if (params.GroupByTime)
            return first < second;
        return std::tie(first.second, first.first) < std::tie(second.second, second.first);
    });

    kd::XmlDocument answer;
    if (!Transform(params, &programmes, -1, answer))
        return false;

    CKdPrintItem heading;
    heading.kind = CKdPrintItem::kDayHeading;
    // "//Program/Day", "//Program/Topics": an answer of a whole day is
    // large, and XPath would walk all of it.
    const kd::XmlNode dayText = answer.Node().FindFirst("Program", "Day");
    heading.name = dayText ? kd::Trimmed(dayText.Text()) : std::string();
    items.push_back(std::move(heading));

    const kd::XmlNode topics = answer.Node().FindFirst("Program", "Topics");
    if (!topics)
        return true;
    // Starts at 0, so entries of channel 0 at the very beginning get no channel heading.
    std::uint16_t headingChannel = 0;
    // A day's answer holds thousands of entries: walked without lists.
    for (kd::XmlNode entry = topics.FirstChildElement(); entry; entry = entry.NextElement()) {
        const auto channel = static_cast<std::uint16_t>(kd::ReadDecimal(entry.Attribute("Channel").value_or("")));
        if (!params.GroupByTime && channel != headingChannel) {
            CKdPrintItem channelHeading;
            channelHeading.kind = CKdPrintItem::kChannelHeading;
            // A channel the database has no entry for still gets its heading, with an empty name.
            if (params.Base != nullptr)
                if (const CKdLocale* locale = params.Base->FindLocale(channel))
                    channelHeading.name = kd::Trimmed(locale->GetTitle());
            items.push_back(std::move(channelHeading));
            headingChannel = channel;
        }
        // The item is made at the first Time, Name, Info or Comment child, so an entry with none
        // of them prints nothing. The pointer holds while the children are read, because the list
        // grows again only with the next entry.
        CKdPrintItem* item = nullptr;
        for (kd::XmlNode child = entry.FirstChildElement(); child; child = child.NextElement()) {
            std::string CKdPrintItem::*field = nullptr;
            if (child.IsNamed("Time"))
                field = &CKdPrintItem::time;
            else if (child.IsNamed("Info"))
                field = &CKdPrintItem::info;
            else if (child.IsNamed("Comment"))
                field = &CKdPrintItem::comment;
            else if (!child.IsNamed("Name"))
                continue;
            std::string text = WithLineBreaks(child.Text());
            if (item == nullptr) {
                item = &items.emplace_back();
                // Only a name that comes first in its entry is trimmed here; one that follows
                // another text is trimmed when MeasureText lays it out.
                if (field == nullptr) {
                    item->name = kd::Trimmed(text);
                    continue;
                }
            }
            (field == nullptr ? item->name : item->*field) = std::move(text);
        }
    }
    return true;
}

bool CKdPrintTemplate::Transform(const ExportParams& params, const std::vector<CKdTopic*>* programmes, int page,
                                 kd::XmlDocument& document)
{
    if (!IsXslLoaded() && !LoadXsl()) {
        const std::string& path = GetXslPath();
        // Only the file name is exchanged: "a/b/x.xsl" has its last slash at 3, so the first 4
        // characters stay and "a/b/default.xsl" results.
        const int slash = kd::ReverseFind(path, '/');
        SetXslPath(path.substr(0, static_cast<std::size_t>(slash + 1)) + std::string(kDefaultStyleSheet));
        if (!LoadXsl())
            return false;
    }
    kd::XmlDocument input;
    if (!BuildDocument(params, programmes, page, input))
        return false;
    // The answer is read as the sheet made it, without its text when that
    // would read back alike.
    std::optional<kd::XslResultTree> answer = ApplyStyleSheet(input);
    if (!answer)
        return false;
    if (answer->TakeAsDocument(document))
        return true;
    // An answer that cannot be taken over as a tree is written as text, cleaned and parsed anew; a
    // missing text or one that does not parse makes the call fail.
    std::optional<std::string> text = answer->Text();
    return text && document.LoadText(CleanOutput(std::move(*text), false));
}

bool CKdPrintTemplate::BuildDocument(const ExportParams& params, const std::vector<CKdTopic*>* programmes, int page,
                                     kd::XmlDocument& document) const
{
    kd::XmlDocumentBuilder builder;
    builder.Append("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<Print FirstDay=\"" + DayText(params.FirstDay) +
                   "\" LastDay=\"" + DayText(params.LastDay) +
                   kd::Format("\" Mode=\"%ld\" GroupByTime=\"%ld\" Page=\"%ld\">\n", static_cast<long>(params.ModeCode),
                              params.GroupByTime ? 1L : 0L, static_cast<long>(page)));
    if (programmes != nullptr && params.Kernel != nullptr) {
        // The catalogue goes along only from kFirstCatalogueMode on; lower modes pass null even
        // when the run has one.
        CatalogueLookup* catalogue = params.ModeCode >= kFirstCatalogueMode ? params.Catalogue : nullptr;
        std::string piece;
        for (const CKdTopic* topic : *programmes) {
            piece.clear();
            AppendIndentedXml(piece, topic->GetXml(*params.Kernel, params.Base, catalogue, true), 2);
            piece += '\n';
            builder.Append(piece);
        }
    }
    builder.Append("</Print>\n");
    return builder.Finish(document);
}

bool CKdPrintTemplate::GetPageTexts(const ExportParams& params, int page, PageTexts& texts)
{
    kd::XmlDocument answer;
    if (!Transform(params, nullptr, page, answer))
        return false;
    // Reset only after the transformation worked, so an answer without a Page element succeeds
    // with four empty texts rather than those of another page.
    texts = PageTexts();
    const kd::XmlNode pageTexts = answer.Node().FindFirst("", "Page"); // "//Page"
    if (!pageTexts)
        return true;
    for (const kd::XmlNode& child : pageTexts.ChildElements()) {
        const std::string name = child.Name();
        const std::string side = child.Attribute("Name").value_or("");
        std::string* target = nullptr;
        if (name == "Header")
            target = side == "left" ? &texts.headerLeft : side == "right" ? &texts.headerRight : nullptr;
        else if (name == "Footer")
            target = side == "left" ? &texts.footerLeft : side == "right" ? &texts.footerRight : nullptr;
        // An unknown element name or side has no target and is passed over; of two elements for
        // the same side the later one stands.
        if (target != nullptr)
            *target = FirstLine(child.Text());
    }
    return true;
}
