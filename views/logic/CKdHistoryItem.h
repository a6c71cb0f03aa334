#pragma once
// One place in the encyclopedia views: which view, which tree and node, which
// film or award, which grid tab and search text. It is the entry of the
// navigation history, a bookmark and an entry of the disc-cover list, and it
// is stored in the settings (the section "Bookmarks") and in the settings
// XML file (a Bookmark element).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "platform/xml/XmlNode.h"

class CKdHistoryItem {
public:
    CKdHistoryItem() = default;
    CKdHistoryItem(std::uint8_t viewMode, std::int32_t treeMode, std::string pattern,
                   std::vector<std::string> treeItems, std::vector<std::int32_t> treeValues, std::int32_t filter,
                   std::int32_t movie, std::int32_t award);

    std::uint8_t GetViewMode() const { return viewMode_; }
    std::int32_t GetTreeMode() const { return treeMode_; }
    const std::string& GetPattern() const { return pattern_; }
    // The grid's tab index of the place.
    std::int32_t GetFilter() const { return filter_; }
    // Title position of the film shown, -1 none.
    std::int32_t GetMovie() const { return movie_; }
    // Award index shown, -1 none.
    std::int32_t GetAward() const { return award_; }
    // The texts and item values of the tree nodes leading to the selected node.
    const std::vector<std::string>& GetTreeItems() const { return treeItems_; }
    const std::vector<std::int32_t>& GetTreeValues() const { return treeValues_; }

    // The duplicate test of bookmarks and covers: every field equal and both
    // tree lists of the same length.
    bool IsSamePlace(const CKdHistoryItem& other) const;
    // Also every text and value of the tree path.
    bool operator==(const CKdHistoryItem& other) const = default;

    // Entry `number` of the section, "Item%03ld..." values.
    void SaveToRegistry(kd::SettingsStore& store, std::string_view section, int number) const;
    // Empties both lists and reads every value with its default; always true.
    bool LoadFromRegistry(const kd::SettingsStore& store, std::string_view section, int number);

    // The Bookmark element, ending after "</Bookmark>".
    std::string GetXml() const;
    // Reads a Bookmark element; without apply it only checks it and changes
    // nothing. False when a number attribute is not a number.
    bool LoadFromXml(const kd::XmlNode& element, bool apply);

private:
    std::uint8_t viewMode_ = 255;
    std::int32_t treeMode_ = 255;
    std::string pattern_;
    std::int32_t filter_ = -1;
    std::int32_t movie_ = -1;
    std::int32_t award_ = -1;
    std::vector<std::string> treeItems_;
    std::vector<std::int32_t> treeValues_;
};

// The bookmarks and the disc-cover list, in their order.
using HistoryItemList = std::vector<std::unique_ptr<CKdHistoryItem>>;
