/*
 * Turns the signature file's text into fields and back. Parse takes the lines off the front one by
 * one and accepts only what Write would produce, character for character, so SignedText can
 * rebuild the signed bytes from the fields and the text read need not be kept. A change to the
 * order or spelling of the lines must be made in both directions, and it makes signatures already
 * given fail.
 */
#include "loading/ModuleSignatureFile.h"

#include <charconv>

#include "loading/Sha256Digest.h"
#include "platform/module/PlainFileName.h"

namespace {

constexpr const char* kHexDigits = "0123456789abcdef";

// The high half of a byte goes first: 0xA7 becomes a7.
std::string Hex(std::string_view bytes)
{
    std::string hex;
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes from 0x80 up.
    for (const unsigned char c : bytes) {
        hex += kHexDigits[c >> 4];
        hex += kHexDigits[c & 0x0F];
    }
    return hex;
}

bool IsLowerHex(std::string_view text, std::size_t size)
{
    return text.size() == size && text.find_first_not_of(kHexDigits) == std::string_view::npos;
}

// Expects lower-case hex digits, which Parse checks beforehand. For a7 the values are 10 and 7,
// and 10 << 4 | 7 gives 0xA7.
std::string FromHex(std::string_view hex)
{
    const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(value(hex[i]) << 4 | value(hex[i + 1]));
    return bytes;
}

// Takes the next line "key=value" off the text; nullopt when it is not one.
std::optional<std::string_view> TakeLine(std::string_view& text, std::string_view key)
{
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view line = text.substr(0, end);
    // The line is taken off even when its key turns out wrong; Parse then refuses the whole text.
    text.remove_prefix(end + 1);
    if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != '=')
        return std::nullopt;
    return line.substr(key.size() + 1);
}

} // namespace

std::string ModuleSignatureFile::SignedText() const
{
    return std::string(kFirstLine) + "\nname=" + name + "\nstamp=" + std::to_string(stamp) + "\nsha256=" + digest +
           "\n";
}

std::string ModuleSignatureFile::Write() const { return SignedText() + "signature=" + Hex(signature) + "\n"; }

std::optional<ModuleSignatureFile> ModuleSignatureFile::Parse(std::string_view text)
{
    if (text.size() > kMaxFileBytes || !text.starts_with(std::string(kFirstLine) + "\n"))
        return std::nullopt;
    text.remove_prefix(std::string_view(kFirstLine).size() + 1);
    const auto name = TakeLine(text, "name");
    const auto stamp = TakeLine(text, "stamp");
    const auto digest = TakeLine(text, "sha256");
    const auto signature = TakeLine(text, "signature");
    // Text left after the fifth line would lie outside the signature, so it is refused.
    if (!name || !stamp || !digest || !signature || !text.empty() || !kd::IsPlainFileName(*name) ||
        !IsLowerHex(*digest, Sha256Digest::kHexSize) || !IsLowerHex(*signature, 2 * kSignatureSize))
        return std::nullopt;
    ModuleSignatureFile file;
    // Decimal digits only, so that the text signed is the text read.
    const auto [end, error] = std::from_chars(stamp->data(), stamp->data() + stamp->size(), file.stamp);
    // A stamp of 007 reads as 7 and is written back as 7, which differs, so it is refused; so is
    // -0.
    if (error != std::errc() || end != stamp->data() + stamp->size() || file.stamp < 0 ||
        std::to_string(file.stamp) != *stamp)
        return std::nullopt;
    file.name = std::string(*name);
    file.digest = std::string(*digest);
    file.signature = FromHex(*signature);
    return file;
}
