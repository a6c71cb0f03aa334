// The text helpers that pages from sites go through: HTML as plain text, the
// numeric character references, the word search; and the escaping of model
// text into the XML the program writes, which its own reader must give back
// unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/HtmlText.h"
#include "core/XmlText.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1251.h"
#include "platform/xml/XmlDocument.h"

namespace {

// Text the XML the program writes can carry as it is: no control
// characters but tab and line feed, and not white space only, which the
// reader drops.
bool IsPlainText(std::string_view text)
{
    const bool controls = std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && c != '\t' && c != '\n';
    });
    const bool blank = text.find_first_not_of(" \t\n") == std::string_view::npos;
    return !controls && !blank;
}

void CheckEscapingReadsBack(std::string_view text)
{
    if (!IsPlainText(text))
        return;
    const std::string plain(text);
    const std::string xml = "<Text Value=\"" + EscapeXmlAttribute(plain) + "\">" + EscapeXmlText(plain) + "</Text>";
    kd::XmlDocument document;
    if (!document.LoadText(xml))
        kd::fuzz::Fail("escaped text is no XML: " + document.Error());
    if (document.Root().Text() != plain)
        kd::fuzz::Fail("escaped element text reads back otherwise");
    if (plain.find_first_of("\t\n") == std::string::npos && document.Root().Attribute("Value") != plain)
        kd::fuzz::Fail("escaped attribute value reads back otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string plain = HtmlToText(text);
    DecodeNumericEntities(text);
    // The first line is the word searched for in the page's text.
    const std::string_view word = text.substr(0, std::min(text.find('\n'), text.size()));
    const std::string lower = kd::ToLower(word);
    FindWord(plain, lower, true);
    FindWord(plain, lower, false);
    CheckEscapingReadsBack(text);
    return 0;
}
