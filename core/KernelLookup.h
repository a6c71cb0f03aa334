#pragma once
// What the database records ask of the kernel of reference data: channels,
// experts, advisers and programme categories. The kernel implements it; tests
// use a fake. Texts are Windows-1251. Every call is read-only and may run on a
// job thread while the kernel is held.

#include <cstdint>
#include <string>

class KernelLookup {
public:
    // A programme category as the records show it.
    struct Category {
        std::uint8_t id = 0;
        std::string title;
        // No Include or Exclude words: the category that takes whatever no
        // other one took; the records do not name it.
        bool catchAll = false;
    };

    virtual ~KernelLookup() = default;

    // The expert whose title equals the text exactly (byTitle), or whose id
    // is the four-character text packed first character highest.
    virtual bool FindExpertByText(const std::string& text, bool byTitle, std::uint32_t& id) const = 0;

    // True when the kernel lists a channel with this id.
    virtual bool KnowsChannel(std::uint16_t id) const = 0;

    // The kernel channel's title; false when the kernel has no such channel.
    virtual bool FindChannelTitle(std::uint16_t id, std::string& title) const = 0;

    // The expert's description element in its short form (several lines, no
    // trailing line feed); false when the kernel knows no such expert.
    virtual bool FindExpertDescriptionXml(std::uint32_t id, std::string& xml) const = 0;

    // The adviser's description element; false when unknown.
    virtual bool FindAdviserDescriptionXml(std::uint32_t id, std::string& xml) const = 0;

    // The category at this index of the kernel's category array; false when
    // the index is out of range.
    virtual bool FindCategoryAt(int index, Category& category) const = 0;
};
