#pragma once
// Escaping of Windows-1251 text for the XML the records write as text.

#include <string>
#include <string_view>

// Element content: "&", the double quote, "<" and ">" become entity references.
std::string EscapeXmlText(std::string_view text);

// Attribute values in double quotes: the same four characters. "<" is not
// allowed in an attribute value at all, and our own readers would refuse the
// file.
std::string EscapeXmlAttribute(std::string_view text);
