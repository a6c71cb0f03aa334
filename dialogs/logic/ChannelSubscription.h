#pragma once
// What the channel subscription dialog edits, without its windows: one row
// per kernel channel with the user's name for it (alias), its time offset
// and whether it is subscribed; the per-source conditions of all channels as
// copies; the two trees (every shown channel under its zone and under
// "Все каналы по алфавиту", the subscribed ones in their order); the search
// over the channels; and, on "Запомнить", the channel entries of the
// database written from the rows. The state lives in the rows: what an item
// shows is made from them and never read back.
//
// A channel is shown when the kernel has it available and its zone is a
// kernel zone. Texts are Windows-1251.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CKdCondition.h"

class CKdBase;
class CKdKernel;
class CKdLocale;

class ChannelSubscription {
public:
    // The item data of the alphabetical node (a zone node holds its zone id).
    static constexpr std::uint16_t kAlphabeticalNode = 0;

    struct Channel {
        std::uint16_t id = 0;
        // Its position in the kernel's channels; its logo is image 2 + this.
        std::size_t kernelIndex = 0;
        std::uint16_t zone = 0;
        std::string kernelTitle;
        bool shown = false;
        std::string alias;
        std::int32_t minutes = 0;
        bool subscribed = false;
    };

    // A top-level node of the tree of all channels with its channels
    // (positions in GetChannels()) in alphabetical order of their texts.
    struct Group {
        std::string title;
        std::uint16_t data = 0;
        std::vector<std::size_t> channels;
    };

    // An item of the tree of all channels: a node (child -1) or one of its
    // channels.
    struct Place {
        std::size_t group = 0;
        int child = -1;
        bool operator==(const Place&) const = default;
    };

    // A channel selected in the current tree, for the buttons' states.
    struct Selection {
        std::size_t channel = 0;
        bool hasPrevious = false;
        bool hasNext = false;
    };
    struct Buttons {
        bool findNext = false;
        bool configure = false;
        bool subscribe = false;
        bool unsubscribe = false;
        bool up = false;
        bool down = false;
        // The information label, shown for a channel only.
        bool info = false;
        std::string infoText;
    };

    // Every kernel channel the database has no entry for gets one now: the
    // kernel's title, no offset, not subscribed, in alphabetical order. The
    // entries' conditions are copied; the database keeps its own until Apply.
    ChannelSubscription(const CKdKernel& kernel, CKdBase& database);

    const std::vector<Channel>& GetChannels() const { return channels_; }
    std::optional<std::size_t> FindChannel(std::uint16_t id) const;

    // The alias, and for a subscribed channel its offset in brackets.
    std::string ItemText(std::size_t channel) const;
    // The zone, the alias and, when it differs, the kernel's title.
    std::string InfoText(std::size_t channel) const;

    // The zone nodes and the alphabetical node, in alphabetical order of their
    // titles; a zone without a shown channel has no node.
    std::vector<Group> GetGroups() const;
    // The subscribed tree: shown subscribed channels in the user's order.
    const std::vector<std::size_t>& GetSubscribed() const { return subscribed_; }
    // The channel's place in the subscribed tree; none when it is not there.
    std::optional<std::size_t> PlaceInSubscribed(std::size_t channel) const;

    // Subscribing starts at "+0:00" and puts the channel before the first
    // subscribed channel whose entry's order (then title) is greater; the
    // order the user set among the others stays.
    void Subscribe(std::size_t channel);
    void Unsubscribe(std::size_t channel);

    // The condition copies of one channel, for the parameters dialog.
    std::vector<CKdCondition> ConditionsOf(std::uint16_t id) const;
    // What the parameters dialog returned replaces the channel's alias,
    // offset (of a subscribed channel) and condition copies.
    void SetParameters(std::size_t channel, std::string alias, std::int32_t minutes,
                       std::vector<CKdCondition> conditions);

    // Reordering of the subscribed tree by positions in GetSubscribed().
    void MoveUp(std::size_t position);
    void MoveDown(std::size_t position);
    // The dragged channel goes right after the target, or first when the
    // target is the node (no position).
    void Drop(std::size_t from, std::optional<std::size_t> after);

    // The search text, lower-cased; the first match among the channels of
    // the alphabetical node. No match empties the search text.
    std::optional<Place> Find(std::string_view text);
    // The next match from the selected item of the tree of all channels:
    // a node's channels from the first, a channel's following siblings; the
    // alphabetical node from its start when nothing is selected.
    std::optional<Place> FindNext(std::optional<Place> from);
    const std::string& GetSearchText() const { return search_; }

    // The buttons for the tab (0 all channels, 1 subscribed), with a node or
    // nothing selected when there is no channel.
    Buttons ButtonsFor(int tab, bool anySelected, std::optional<Selection> channel) const;

    // "Запомнить": every entry loses its conditions; each shown channel's
    // entry takes the alias as title (the user-title bit when it differs
    // from the kernel's), the offset (0 when not subscribed) and the
    // subscribed bit; the subscribed ones take the orders 0, 1, ... of
    // their places; the condition copies go to the entries of their
    // channels. Returns the entries subscribed now that were not.
    std::vector<CKdLocale*> Apply();

private:
    bool Matches(std::size_t channel) const;
    std::optional<Place> ScanFrom(const std::vector<Group>& groups, std::size_t group, std::size_t child);
    // The entry order of the channel when the dialog opened, then its title.
    bool OrderedBefore(std::size_t first, std::size_t second) const;

    const CKdKernel& kernel_;
    CKdBase& database_;
    std::vector<Channel> channels_;
    // The entry order of each row when the dialog opened.
    std::vector<std::uint32_t> orders_;
    std::vector<std::size_t> subscribed_;
    std::vector<CKdCondition> conditions_;
    std::string search_;
};
