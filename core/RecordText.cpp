/*
 * Builds the text pieces of database records: joined title and name lists, and small XML elements.
 * The element builders return an empty string when they have nothing to write, so a caller can
 * append the result without a test. They escape their values themselves, while FlattenLines leaves
 * escaping to its caller. AppendIndentedXml shifts finished XML to the right so that it can be
 * nested, and IndentXml wraps it for a single text.
 */
#include "core/RecordText.h"

#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "core/XmlText.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

std::string JoinTitles(const std::vector<std::string>& titles)
{
    std::string result;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i == 1)
            result += " (";
        else if (i > 1)
            result += " / ";
        result += titles[i];
    }
    // Closes the bracket opened before the second title, so a single title gets neither.
    if (titles.size() >= 2)
        result += ')';
    return result;
}

std::string JoinStrings(const std::vector<std::string>& items, std::string_view separator)
{
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += separator;
        result += items[i];
    }
    return result;
}

std::string NaturalOrderName(const std::string& name)
{
    const int comma = kd::Find(name, ',');
    // Covers both a missing comma, reported as a negative position, and one in first place, where
    // there is no surname to move.
    if (comma <= 0)
        return name;
    std::string given = kd::Mid(name, comma + 1);
    kd::TrimLeft(given);
    std::string surname = kd::Left(name, comma);
    kd::TrimRight(surname);
    return given + " " + surname;
}

std::string IndentXml(std::string_view text, int blanks)
{
    std::string result;
    // Exact for a one-line text plus one spare byte; more lines make the string grow.
    result.reserve(text.size() + static_cast<std::size_t>(blanks) + 1);
    AppendIndentedXml(result, text, blanks);
    return result;
}

void AppendIndentedXml(std::string& out, std::string_view text, int blanks)
{
    // The count must not be negative: the cast would turn it into a huge size.
    const std::size_t indent = static_cast<std::size_t>(blanks);
    out.append(indent, ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            out.append(text.substr(start));
            return;
        }
        out.append(text.substr(start, end + 1 - start));
        // Added after each line feed, also the last one: "a", "b", both ended by line feeds and
        // indented by 2, leave two blanks at the end of the output.
        out.append(indent, ' ');
        start = end + 1;
    }
}

std::string FlattenLines(std::string_view text, bool paragraphs)
{
    std::string result(text);
    kd::Replace(result, "\n", "\\n");
    if (paragraphs) {
        kd::Replace(result, "<p>", "\\n");
        kd::Replace(result, "<P>", "\\n");
    }
    // Runs after the replacements, so a line feed at either end has already become a visible
    // backslash and "n" and is kept.
    kd::Trim(result);
    return result;
}

std::string TranslationsXml(const std::vector<std::string>& russian, const std::vector<std::string>& original)
{
    if (russian.empty() && original.empty())
        return {};
    std::string xml = "  <Translations>\n";
    // Upper-casing comes before escaping. The other way round it would change the entity names,
    // and XML distinguishes their case.
    for (const std::string& title : russian)
        xml += "    <Translation Russian=\"1\">" + EscapeXmlText(kd::ToUpper(title)) + "</Translation>\n";
    for (const std::string& title : original)
        xml += "    <Translation Russian=\"0\">" + EscapeXmlText(kd::ToUpper(title)) + "</Translation>\n";
    xml += "  </Translations>\n";
    return xml;
}

std::string CreditsXml(const std::vector<std::string>& russian, const std::vector<std::string>& native)
{
    if (russian.empty() && native.empty())
        return {};
    std::string xml = "  <Credits>\n";
    // The lists are paired by position. With two Russian names and one native, the second Director
    // has no Native; native names beyond the Russian list are not written.
    for (std::size_t i = 0; i < russian.size(); ++i) {
        xml += "    <Director>\n      <Russian>" + EscapeXmlText(russian[i]) + "</Russian>\n";
        if (i < native.size())
            xml += "      <Native>" + EscapeXmlText(native[i]) + "</Native>\n";
        xml += "    </Director>\n";
    }
    xml += "  </Credits>\n";
    return xml;
}

std::string StatesXml(const std::vector<std::uint8_t>& countries)
{
    if (countries.empty())
        return {};
    std::string xml = "  <States>\n";
    // The cast matches "%ld": a byte passed through variable arguments arrives as int, not as
    // long.
    for (const std::uint8_t code : countries)
        xml += kd::Format("    <State Id=\"%ld\">", static_cast<long>(code)) + EscapeXmlText(CountryName(code)) +
               "</State>\n";
    xml += "  </States>\n";
    return xml;
}

std::string GenresXml(const std::vector<std::uint8_t>& genres)
{
    if (genres.empty())
        return {};
    std::string xml = "  <Genres>\n";
    // Built like the States element, with the number as the Id and the looked-up name as the text,
    // in the order of the list.
    for (const std::uint8_t id : genres)
        xml += kd::Format("    <Genre Id=\"%ld\">", static_cast<long>(id)) + EscapeXmlText(GenreName(id)) +
               "</Genre>\n";
    xml += "  </Genres>\n";
    return xml;
}
