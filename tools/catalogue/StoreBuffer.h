#pragma once
// The content of one encyclopedia block as it is being written: numbers
// little-endian, strings as a 32-bit length and their bytes, lists as a
// 32-bit count and their values.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class StoreBuffer {
public:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Word(std::uint16_t value);
    void DWord(std::uint32_t value);
    void Double(double value);
    void String(const std::string& text);
    void Bytes(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    void ByteList(const std::vector<std::uint8_t>& values);
    void WordList(const std::vector<std::uint16_t>& values);
    void DWordList(const std::vector<std::uint32_t>& values);
    void StringList(const std::vector<std::string>& values);

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};
