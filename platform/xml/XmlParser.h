#pragma once
// Parsing of document texts and files under the program's rules (see
// XmlLibrary), shared by documents and style sheets.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/xml/XmlPointers.h"

namespace kd::xml {

// The text as bytes: with forceCp1251 they are Windows-1251 whatever the
// declaration says, otherwise the declaration (or its absence: UTF-8)
// decides. On failure returns null and sets the error text.
DocPtr ParseText(std::string_view text, bool forceCp1251, const std::string& baseUrl, std::string& error);

// The file's bytes, decoded as its declaration says; relative references
// resolve against the file.
DocPtr ParseFile(const std::filesystem::path& path, std::string& error);

// The document a parse made, or null with the reason: one that is not well
// formed (namespaces included) or declares entities. `reported` is what the
// parser reported (Windows-1251), empty for nothing.
DocPtr CheckParsed(const xmlParserCtxt& context, DocPtr doc, const std::string& reported, std::string& error);

// The read and close callbacks of libxml2 over a C stream (a FILE*) that
// the caller owns: -1 on a read error; closing leaves it open.
int ReadStream(void* stream, char* buffer, int length);
int KeepStream(void* stream);

// The error text of a file that cannot be read.
std::string CannotRead(const std::filesystem::path& path);

} // namespace kd::xml
