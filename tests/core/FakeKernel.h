/*
 * Answers the KernelLookup calls from containers filled through the Add methods or directly.
 * Channels, experts and advisers are maps by id, so adding an id again replaces the earlier
 * record, while categories form a list that is read by position. The Find methods return false
 * when there is no match and write their output argument only on success. Experts are added under
 * a four-character text, which PackId turns into the number that the lookups use.
 */
#pragma once
// A kernel for tests: channels, experts, advisers and categories set up by
// the test itself.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/KernelLookup.h"

namespace kd::test {

class FakeKernel : public KernelLookup {
public:
    struct Expert {
        std::string title;
        std::string descriptionXml;
    };

    // Four characters packed first character highest, as expert ids are.
    static std::uint32_t PackId(const std::string& text)
    {
        std::uint32_t id = 0;
        // Each step moves the earlier characters up one byte: "AB01" gives 0x41423031. The cast to
        // unsigned char matters for Cyrillic bytes, which as negative chars would set all the
        // higher bits. A fifth character would push the first one out.
        for (const char c : text)
            id = (id << 8) | static_cast<unsigned char>(c);
        return id;
    }

    void AddChannel(std::uint16_t id, std::string title) { channels[id] = std::move(title); }
    void AddExpert(const std::string& idText, std::string title, std::string descriptionXml)
    {
        experts[PackId(idText)] = Expert{std::move(title), std::move(descriptionXml)};
    }
    // Takes the numeric id as it is, unlike AddExpert, which packs a text.
    void AddAdviser(std::uint32_t id, std::string descriptionXml) { advisers[id] = std::move(descriptionXml); }
    void AddCategory(std::uint8_t id, std::string title, bool catchAll)
    {
        // Nothing checks for a repeated id, and the order of the calls fixes the index of each
        // category.
        categories.push_back(Category{id, std::move(title), catchAll});
    }

    bool FindExpertByText(const std::string& text, bool byTitle, std::uint32_t& id) const override
    {
        if (byTitle) {
            // The map is walked by ascending id, so of several experts with the same title the one
            // with the lowest packed id is found.
            for (const auto& [key, expert] : experts) {
                if (expert.title == text) {
                    id = key;
                    return true;
                }
            }
            return false;
        }
        // Checked before packing, because a longer text could pack to a known id: "XTEST" would
        // lose its "X" and match "TEST".
        if (text.size() != 4)
            return false;
        const std::uint32_t packed = PackId(text);
        if (experts.count(packed) == 0)
            return false;
        id = packed;
        return true;
    }

    bool KnowsChannel(std::uint16_t id) const override { return channels.count(id) != 0; }

    bool FindChannelTitle(std::uint16_t id, std::string& title) const override
    {
        const auto found = channels.find(id);
        if (found == channels.end())
            return false;
        title = found->second;
        return true;
    }

    bool FindExpertDescriptionXml(std::uint32_t id, std::string& xml) const override
    {
        const auto found = experts.find(id);
        if (found == experts.end())
            return false;
        xml = found->second.descriptionXml;
        return true;
    }

    bool FindAdviserDescriptionXml(std::uint32_t id, std::string& xml) const override
    {
        const auto found = advisers.find(id);
        if (found == advisers.end())
            return false;
        xml = found->second;
        return true;
    }

    bool FindCategoryAt(int index, Category& category) const override
    {
        // The index is a position from 0 and has nothing to do with the category's id. Negative
        // values are turned away before the cast, which would make them huge. A caller can count
        // up from 0 until the result is false.
        if (index < 0 || static_cast<std::size_t>(index) >= categories.size())
            return false;
        category = categories[static_cast<std::size_t>(index)];
        return true;
    }

    std::map<std::uint16_t, std::string> channels;
    std::map<std::uint32_t, Expert> experts;
    std::map<std::uint32_t, std::string> advisers;
    std::vector<Category> categories;
};

} // namespace kd::test
