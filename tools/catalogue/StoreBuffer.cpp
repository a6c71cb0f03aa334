/*
 * Appends values to one growing byte vector, least significant byte first. The wider writers are
 * built from the narrower ones: a double is two DWords, and a list is a DWord count followed by
 * its elements. No padding or type tag goes between values, so a reader has to take them back in
 * the order they were written.
 */
#include "tools/catalogue/StoreBuffer.h"

#include <bit>

void StoreBuffer::Word(std::uint16_t value)
{
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void StoreBuffer::DWord(std::uint32_t value)
{
    // The shifts work on the value and not on its memory, so 0x11223344 gives 44 33 22 11 on any
    // host.
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void StoreBuffer::Double(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    DWord(static_cast<std::uint32_t>(bits));
    DWord(static_cast<std::uint32_t>(bits >> 32));
}

void StoreBuffer::String(const std::string& text)
{
    DWord(static_cast<std::uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void StoreBuffer::ByteList(const std::vector<std::uint8_t>& values)
{
    DWord(static_cast<std::uint32_t>(values.size()));
    bytes_.insert(bytes_.end(), values.begin(), values.end());
}

void StoreBuffer::WordList(const std::vector<std::uint16_t>& values)
{
    DWord(static_cast<std::uint32_t>(values.size()));
    for (auto value : values)
        Word(value);
}

void StoreBuffer::DWordList(const std::vector<std::uint32_t>& values)
{
    DWord(static_cast<std::uint32_t>(values.size()));
    for (auto value : values)
        DWord(value);
}

void StoreBuffer::StringList(const std::vector<std::string>& values)
{
    DWord(static_cast<std::uint32_t>(values.size()));
    for (const auto& value : values)
        String(value);
}
