/*
 * Turns the auto-selection lists into XML text and back. Both loading calls parse into a document
 * and hand it to Take, which clears the object's state and refills it from the sections found; the
 * getters then show the result of the latest load. Writing keeps no state: Save has Text build the
 * complete file in memory and only then touches the disk. Between the two directions a film is a
 * single line, "title [director; director]", which AddMovies composes and CKdAusMovie takes apart
 * again.
 */
#include "core/AutoSelectExchangeFile.h"

#include <cstdint>
#include <span>

#include "core/CKdAusMovie.h"
#include "core/DomReaders.h"
#include "core/SystemErrorText.h"
#include "core/XmlText.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlDocument.h"

namespace {

constexpr std::string_view kEol = "\r\n";

// The element's text trimmed; empty when it has none.
std::string TextOf(const kd::XmlNode& element) { return kd::Trimmed(GetNodeText(element)); }

// Looks only at direct children of that name. A section with nothing but blank elements adds no
// lines, though Take still marks it as present.
void AddTexts(const kd::XmlNode& section, std::string_view name, std::vector<std::string>& lines)
{
    for (const kd::XmlNode& element : section.ChildElements(name)) {
        std::string text = TextOf(element);
        if (!text.empty())
            lines.push_back(std::move(text));
    }
}

void AddMovies(const kd::XmlNode& section, std::vector<std::string>& lines)
{
    for (const kd::XmlNode& movie : section.ChildElements("Movie")) {
        // Titles are held back until all children are read, because a Director may follow the
        // Translation it belongs to. Translations A and B with directors X and Y give "A [X; Y]"
        // and "B [X; Y]". A film without a title gives no line, and its directors are dropped.
        std::vector<std::string> titles;
        std::string directors;
        for (const kd::XmlNode& child : movie.ChildElements()) {
            const std::string name = child.Name();
            std::string text = TextOf(child);
            if (text.empty())
                continue;
            if (name == "Translation")
                titles.push_back(std::move(text));
            else if (name == "Director")
                directors += (directors.empty() ? "" : "; ") + text;
        }
        const std::string bracket = directors.empty() ? std::string() : " [" + directors + "]";
        for (const std::string& title : titles)
            lines.push_back(title + bracket);
    }
}

// Only the value is escaped; indent and name go out as they are, so they must be valid markup
// already.
void Element(std::string& text, std::string_view indent, std::string_view name, std::string_view value)
{
    text.append(indent).append("<").append(name).append(">");
    text.append(EscapeXmlText(value));
    text.append("</").append(name).append(">").append(kEol);
}

// Writes the section's tags even for an empty list, so callers check for that first.
void Section(std::string& text, std::string_view section, std::string_view element,
             const std::vector<std::string>& lines)
{
    text.append("  <").append(section).append(">").append(kEol);
    for (const std::string& line : lines)
        Element(text, "    ", element, line);
    text.append("  </").append(section).append(">").append(kEol);
}

} // namespace

std::string AutoSelectExchangeFile::ExportTitle() { return kd::Utf8ToCp1251("Параметры автоматического выбора"); }

bool AutoSelectExchangeFile::Load(const std::filesystem::path& file)
{
    kd::XmlDocument document;
    document.LoadFile(file);
    return Take(document);
}

bool AutoSelectExchangeFile::LoadBytes(std::string_view bytes)
{
    kd::XmlDocument document;
    document.LoadText(bytes, kd::XmlTextEncoding::Declared);
    return Take(document);
}

bool AutoSelectExchangeFile::Take(const kd::XmlDocument& document)
{
    // Cleared before the error check, so that a failed load leaves empty lists and not those of
    // the previous file.
    present_ = {};
    lines_ = {};
    title_.clear();
    error_ = document.Error();
    if (!document.IsLoaded())
        return false;
    // The path matches a Catalogue at any depth. A well-formed document without one still counts
    // as loaded, with nothing present.
    const kd::XmlNode root = document.SelectSingle("//Catalogue");
    if (!root)
        return true;
    // Title has no flag among the kinds, so it is tracked here. The first one counts even when
    // blank; a later one is ignored.
    bool titled = false;
    for (const kd::XmlNode& child : root.ChildElements()) {
        const std::string name = child.Name();
        // The flag is set before the section is read, so an empty section counts as present, and a
        // second section of the same kind fails every test and is skipped.
        if (name == "Directors" && !present_.directors) {
            present_.directors = true;
            AddTexts(child, "Director", lines_.directors);
        } else if (name == "Movies" && !present_.movies) {
            present_.movies = true;
            AddMovies(child, lines_.movies);
        } else if (name == "Patterns" && !present_.patterns) {
            present_.patterns = true;
            AddTexts(child, "Pattern", lines_.patterns);
        } else if (name == "Title" && !titled) {
            titled = true;
            title_ = TextOf(child);
        }
    }
    return true;
}

// The lines must already be in Windows-1251, as the declaration states: their bytes are escaped
// but not converted.
std::string AutoSelectExchangeFile::Text(const AutoSelectLines& lines, const AutoSelectLines::Kinds& chosen)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>";
    text.append(kEol);
    text.append("<Catalogue xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:noNamespaceSchemaLocation=\"catalogue.xsd\">");
    text.append(kEol);
    Element(text, "  ", "Title", ExportTitle());
    // A chosen but empty list leaves no section behind, so loading the file again reports that
    // kind as absent.
    if (chosen.directors && !lines.directors.empty())
        Section(text, "Directors", "Director", lines.directors);
    if (chosen.movies && !lines.movies.empty()) {
        text.append("  <Movies>").append(kEol);
        for (const std::string& line : lines.movies) {
            // Each line becomes a Movie of its own. A film read with two titles is therefore
            // written as two Movie elements, each repeating the directors.
            CKdAusMovie movie;
            movie.SetText(line);
            text.append("    <Movie>").append(kEol);
            Element(text, "      ", "Translation", movie.GetTitle());
            // Indented deeper than Translation but still a direct child of Movie, which is where
            // AddMovies looks for it.
            for (const auto& director : movie.Directors())
                Element(text, "        ", "Director", director->GetName(false));
            text.append("    </Movie>").append(kEol);
        }
        text.append("  </Movies>").append(kEol);
    }
    if (chosen.patterns && !lines.patterns.empty())
        Section(text, "Patterns", "Pattern", lines.patterns);
    text.append("</Catalogue>").append(kEol);
    return text;
}

bool AutoSelectExchangeFile::Save(const std::filesystem::path& file, const AutoSelectLines& lines,
                                  const AutoSelectLines::Kinds& chosen, std::string& error)
{
    const std::string text = Text(lines, chosen);
    // Only file errors become a false result; other exceptions pass to the caller. On success
    // `error` is left untouched.
    try {
        // The span only views the bytes of text, which has to live until the write returns.
        kd::DiskFile::WriteAtomically(
            file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0644);
        return true;
    } catch (const kd::FileException& failure) {
        error = SystemErrorText(failure.error());
        return false;
    }
}
