/*
 * Builds the wizard page's channel lines once from the kernel and the database, then answers
 * searches, button states and the write-back from them. The constructor fills one flat vector of
 * lines and gives the tree nodes only positions in it, so a subscription changed through one node
 * shows in the other. Find keeps the lower-cased search text that FindNext and ButtonsFor go by,
 * and Apply turns the lines back into database entries.
 */
#include "options/logic/NewDatabaseChannels.h"

#include <algorithm>
#include <memory>

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdZone.h"
#include "dialogs/DialogTexts.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr std::string_view kFullModeEnd = "full.kdm";

} // namespace

NewDatabaseChannels::NewDatabaseChannels(const CKdKernel& kernel, const CKdBase& base, bool fullMode)
{
    Node alphabetical {true, kd::Utf8ToCp1251(dialog_texts::kAlphabeticalNode), 0, {}};
    const auto& channels = kernel.GetChannels();
    for (const auto& zone : kernel.GetZones()) {
        Node node {false, zone->GetTitle(), zone->GetId(), {}};
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const CKdChannel& channel = *channels[i];
            // A channel whose zone the kernel does not list gets no line at all, not even under
            // the alphabetical node, so Apply leaves it out of the database.
            if (channel.GetZone() != zone->GetId() || channel.GetAvailable() == 0)
                continue;
            // A zone listed twice keeps the lines it made the first time.
            const auto known = std::find_if(lines_.begin(), lines_.end(),
                                            [&](const Line& line) { return line.kernelIndex == i; });
            if (known != lines_.end())
                continue;
            // Looked up by id: no id of the kernel falls outside a table.
            const CKdLocale* entry = base.FindLocale(channel.GetId());
            Line line {channel.GetId(), i, entry != nullptr ? entry->GetTitle() : channel.GetTitle(),
                       fullMode || (entry != nullptr && entry->IsSubscribed())};
            lines_.push_back(std::move(line));
            // Both nodes hold the position of the line just added. A pointer would not do, as
            // lines_ may reallocate while it grows.
            node.lines.push_back(lines_.size() - 1);
            alphabetical.lines.push_back(lines_.size() - 1);
        }
        if (!node.lines.empty())
            nodes_.push_back(std::move(node));
    }
    // Added even when it has no lines, so there is a first node to search and Apply can use this
    // one without a check.
    nodes_.push_back(std::move(alphabetical));

    const auto byText = [this](std::size_t a, std::size_t b) {
        return kd::CompareAlphabetical(LineText(a), LineText(b)) < 0;
    };
    // Only positions are sorted, and lines_ keeps its order, so the positions held by the other
    // nodes stay right. Lines with equal texts stay in the order they were added.
    for (Node& node : nodes_)
        std::stable_sort(node.lines.begin(), node.lines.end(), byText);
    std::stable_sort(nodes_.begin(), nodes_.end(),
                     [](const Node& a, const Node& b) { return kd::CompareAlphabetical(a.title, b.title) < 0; });
}

bool NewDatabaseChannels::IsFullModePath(std::string_view path)
{
    // Only the ending counts, so a file named "MyFull.kdm" asks for full mode too.
    return kd::ToLower(path).ends_with(kFullModeEnd);
}

std::string NewDatabaseChannels::LineText(std::size_t line) const
{
    const Line& l = lines_.at(line);
    return l.subscribed ? l.title + std::string(kMark) : l.title;
}

std::optional<std::size_t> NewDatabaseChannels::LineAt(Place place) const
{
    if (place.node >= nodes_.size() || place.child < 0)
        return std::nullopt;
    const auto& lines = nodes_[place.node].lines;
    const auto child = static_cast<std::size_t>(place.child);
    if (child >= lines.size())
        return std::nullopt;
    return lines[child];
}

NewDatabaseChannels::Buttons NewDatabaseChannels::ButtonsFor(std::optional<Place> selected) const
{
    Buttons buttons;
    // An empty search text is found in every line, so a selection alone is not enough to offer the
    // next match.
    buttons.findNext = !search_.empty() && selected.has_value();
    if (!selected)
        return buttons;
    if (const std::optional<std::size_t> line = LineAt(*selected)) {
        buttons.subscribe = !lines_[*line].subscribed;
        buttons.unsubscribe = lines_[*line].subscribed;
    }
    return buttons;
}

std::optional<NewDatabaseChannels::Place> NewDatabaseChannels::ScanFrom(std::size_t node, std::size_t child)
{
    if (node < nodes_.size()) {
        const auto& lines = nodes_[node].lines;
        // LineText includes the mark, so a search for "[*]" stops at subscribed lines.
        for (std::size_t i = child; i < lines.size(); ++i)
            if (kd::ToLower(LineText(lines[i])).find(search_) != std::string::npos)
                return Place {node, static_cast<int>(i)};
    }
    // Without a text ButtonsFor no longer offers the next match, so a search that has run out must
    // be started again with Find.
    search_.clear();
    return std::nullopt;
}

std::optional<NewDatabaseChannels::Place> NewDatabaseChannels::Find(std::string_view text)
{
    search_ = kd::ToLower(text);
    return ScanFrom(0, 0);
}

std::optional<NewDatabaseChannels::Place> NewDatabaseChannels::FindNext(Place from)
{
    if (from.child < 0)
        return ScanFrom(from.node, 0);
    // From child 2 the scan starts at 3; from the last line it finds nothing and does not wrap
    // round to the first.
    return ScanFrom(from.node, static_cast<std::size_t>(from.child) + 1);
}

void NewDatabaseChannels::Apply(CKdBase& base) const
{
    base.Locales().clear();
    const auto alphabetical =
        std::find_if(nodes_.begin(), nodes_.end(), [](const Node& node) { return node.alphabetical; });
    for (const std::size_t line : alphabetical->lines) {
        const Line& l = lines_[line];
        // The size before the entry is added is its place: 0 for the first, then 1, 2. The title
        // is stored without the mark.
        const auto order = static_cast<std::int32_t>(base.Locales().size());
        base.Locales().push_back(std::make_unique<CKdLocale>(l.id, l.title, 0, l.subscribed, order));
    }
}
