#pragma once
// The text form of the settings file. It is UTF-8, one item a line:
//
//   # Kadrum settings
//   [Settings]
//   [Settings\General]
//   "AutoSave"=dword:1
//   "CoverTitle"=str:"Моя фильмотека"
//   "Placement"=hex:2c0000000200
//
// - "[path]" opens a section; every value line below it belongs to it. Every
//   section of the tree gets its own header, so empty sections survive. The
//   section names of the path are joined by "\"; inside a name the bytes 0x00-
//   0x1F, 0x7F, 0x98 and "%" are written as "%HH" (hex of the Windows-1251 byte).
// - A value line is a quoted name, "=", and one of
//     dword:N     a 32-bit number in decimal, written signed; read from
//                 -2147483648 up to 4294967295 (taken modulo 2^32),
//     str:"T"     a text,
//     hex:HH...   a block of bytes, two hex digits a byte, nothing for none.
//   Quoted names and texts escape "\\", "\"", "\n", "\r", "\t", and write the
//   other bytes 0x00-0x1F, 0x7F and 0x98 as "\xHH" (a Windows-1251 byte).
// - Every other character is the UTF-8 form of its Windows-1251 byte, so every
//   name, text and block of bytes survives a round trip unchanged.
// - Blank lines and lines starting with "#" are ignored, so are blanks around
//   a line and a UTF-8 byte-order mark in front. A later value of the same name
//   replaces an earlier one; a repeated header adds to its section.
//
// Anything else (a value before the first header, text the code page cannot
// hold, a malformed line, a section path of more than kMaxDepth names) makes
// the whole file unreadable.

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/SettingsSection.h"

namespace kd {

class SettingsFileFormat {
public:
    // The deepest section path a file may name, as deep as the registry goes.
    static constexpr std::size_t kMaxDepth = 512;

    // Any depth: the tree is walked without recursion.
    static std::string Write(const SettingsSection& root);
    // nullopt and the reason (with the line number) in error when the text is
    // not a settings file.
    static std::optional<SettingsSection> Read(std::string_view text, std::string& error);
};

} // namespace kd
