/*
 * Turns tab-separated text into a CatalogueSource in a single pass. For each record the parser
 * keeps the line number and the fields, then Record picks the branch for the record's kind,
 * resolves names and keys to positions, and appends to the source being built. References are
 * resolved at once, so a genre, currency, person, film or other declared record must come before
 * the line that uses it; countries alone come from a built-in table. The first error throws, and
 * the partly built source is dropped with the parser.
 */
#include "tools/catalogue/CatalogueSourceReader.h"

#include <charconv>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "platform/archive/DiskFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "tools/source/TabbedSource.h"

namespace {

// Holds the state of one parse. The handlers read the current record from fields_ instead of
// receiving it, and Parse moves the result out at the end, so one parser serves one text.
class SourceParser {
public:
    CatalogueSource Parse(std::string_view text);

private:
    using Options = std::map<std::string, std::string>;

    // Being noreturn, it lets functions such as Country and Genre end in a call to it without a
    // return value. The line named is the one Parse stored last.
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::runtime_error("catalogue source line " + std::to_string(line_) + ": " + what);
    }

    // Field 0 is the record's kind, and messages count from 1: a credit line without persons lacks
    // Field(3) and reports "missing field 4 of credit". The reference holds until the next record
    // replaces fields_.
    const std::string& Field(std::size_t i) const
    {
        if (i >= fields_.size())
            Fail("missing field " + std::to_string(i + 1) + " of " + fields_[0]);
        return fields_[i];
    }
    long Number(const std::string& text) const;
    std::uint8_t Country(const std::string& text) const;
    std::uint8_t Genre(const std::string& text) const;
    CatalogueSource::Date Date(const std::string& text) const;
    CatalogueSource::Money Money(const std::string& text) const;
    // Keys are compared exactly, case included. They are in Windows-1251 like the fields, hence
    // the conversion for the message.
    template <class T>
    T Lookup(const std::map<std::string, T>& keys, const std::string& key, const char* what) const
    {
        const auto found = keys.find(key);
        if (found == keys.end())
            Fail(std::string("unknown ") + what + " \"" + kd::Cp1251ToUtf8(key) + "\"");
        return found->second;
    }
    std::vector<std::string> List(const std::string& text) const;
    // The options after the positional fields.
    Options OptionsFrom(std::size_t first) const;

    void Record();
    void Person(const Options& options);
    void Film(const Options& options);
    // The reference points into source_.films and is invalid once another film is appended, so use
    // it within the current record only.
    CatalogueSource::Film& FilmOf(const std::string& key)
    {
        return source_.films[Lookup(films_, key, "film")];
    }

    CatalogueSource source_;
    std::size_t line_ = 0;
    std::vector<std::string> fields_;
    // Key or name to index in the matching list of source_. An entry and its record are added
    // together, which keeps the two in step.
    std::map<std::string, std::uint32_t> persons_, films_, festivals_, nominations_;
    std::map<std::string, std::uint32_t> keywords_, languages_, companies_, reasons_, certificates_;
    // Holds positions from 1, not list indexes, because 0 means no currency.
    std::map<std::string, std::uint8_t> currencies_;
};

// The whole text must be a decimal number. Empty text, a leading blank or plus sign, trailing
// characters and values outside long all fail; a leading minus is accepted.
long SourceParser::Number(const std::string& text) const
{
    long value = 0;
    const auto* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end)
        Fail("not a number: \"" + kd::Cp1251ToUtf8(text) + "\"");
    return value;
}

// A first digit selects lookup by code, anything else an exact match with the Russian name. Either
// way the result is the country's code, not a row position.
std::uint8_t SourceParser::Country(const std::string& text) const
{
    if (!text.empty() && kd::IsDigit(text[0])) {
        const long code = Number(text);
        if (!CountryTable::Find(static_cast<int>(code)))
            Fail("no country code " + text);
        return static_cast<std::uint8_t>(code);
    }
    for (const auto& row : CountryTable::Rows())
        if (row.russian == text)
            return row.code;
    Fail("unknown country \"" + kd::Cp1251ToUtf8(text) + "\"");
}

// Accepts a code or a singular or plural name, but returns the position in the source's own genre
// list. If the genre lines give codes 12 and then 7, "7" yields position 1.
std::uint8_t SourceParser::Genre(const std::string& text) const
{
    int id = -1;
    if (!text.empty() && kd::IsDigit(text[0])) {
        id = static_cast<int>(Number(text));
    } else {
        for (const auto& row : GenreTable::Rows())
            if (row.singular == text || row.plural == text)
                id = row.id;
    }
    // An unknown name leaves id at -1, which no unsigned 8-bit id equals, so it ends in the same
    // failure as a genre known to the program but not declared in the source.
    for (std::size_t position = 0; position < source_.genres.size(); ++position)
        if (source_.genres[position].id == id)
            return static_cast<std::uint8_t>(position);
    Fail("genre \"" + kd::Cp1251ToUtf8(text) + "\" is not in the genre table");
}

// Splits at each dash: "1950-3-7" gives "1950" and "3" in the loop and "7" as the remainder. All
// three parts are needed, so "1950" alone fails on the count and "1950--" on its empty month. An
// unknown part can be written as 0; ranges are not checked here.
CatalogueSource::Date SourceParser::Date(const std::string& text) const
{
    std::vector<std::string> parts;
    int start = 0;
    for (int dash = kd::Find(text, '-'); dash >= 0; dash = kd::Find(text, '-', start)) {
        parts.push_back(kd::Mid(text, start, dash - start));
        start = dash + 1;
    }
    parts.push_back(kd::Mid(text, start));
    if (parts.size() != 3)
        Fail("a date is YEAR-MONTH-DAY: \"" + text + "\"");
    return {static_cast<int>(Number(parts[0])), static_cast<int>(Number(parts[1])),
            static_cast<int>(Number(parts[2]))};
}

// "250:X" gives 250 and the position of currency X, while "250" and "250:" both give 250 with
// currency 0. The currency must have been declared on an earlier line.
CatalogueSource::Money SourceParser::Money(const std::string& text) const
{
    // A sum without a currency is in currency 0, none.
    const int colon = kd::Find(text, ':');
    if (colon < 0 || colon + 1 == static_cast<int>(text.size()))
        return {static_cast<std::uint32_t>(Number(colon < 0 ? text : kd::Left(text, colon))), 0};
    return {static_cast<std::uint32_t>(Number(kd::Left(text, colon))),
            Lookup(currencies_, kd::Mid(text, colon + 1), "currency")};
}

// Splits at semicolons, trims the items and drops empty ones, so "a; ;b;" gives "a" and "b". Order
// and duplicates are kept.
std::vector<std::string> SourceParser::List(const std::string& text) const
{
    std::vector<std::string> items;
    int start = 0;
    // Start may equal the size, which happens for empty text or after a final semicolon; that pass
    // finds an empty item and ends the loop.
    while (start <= static_cast<int>(text.size())) {
        int end = kd::Find(text, ';', start);
        if (end < 0)
            end = static_cast<int>(text.size());
        std::string item = kd::Trimmed(kd::Mid(text, start, end - start));
        if (!item.empty())
            items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

// Option values may hold \\n (line break), \\t (tab), \\s (blank) and \\\\.
std::string Unescape(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        // Stepping over the escaped character keeps it from being read again: two backslashes
        // followed by n give one backslash and the letter n, not a line break. Other characters
        // stand for themselves.
        const char next = value[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 's' ? ' ' : next;
    }
    return out;
}

// Too few fields simply give no options. A repeated name keeps its last value, and a bare name
// gets an empty one. Values are unescaped here, before List splits them, so a backslash cannot
// protect a semicolon inside a list.
SourceParser::Options SourceParser::OptionsFrom(std::size_t first) const
{
    Options options;
    for (std::size_t i = first; i < fields_.size(); ++i) {
        // The first equals sign divides name from value, so "plot=a=b" is the option plot with the
        // value "a=b".
        const int equals = kd::Find(fields_[i], '=');
        if (equals < 0)
            options[fields_[i]] = "";
        else
            options[kd::Left(fields_[i], equals)] = Unescape(kd::Mid(fields_[i], equals + 1));
    }
    return options;
}

CatalogueSource SourceParser::Parse(std::string_view text)
{
    TabbedSource::ForEachRecord(text, [this](std::size_t line, std::vector<std::string>& fields) {
        // Set before Record runs, so that a failure names this line.
        line_ = line;
        fields_ = std::move(fields);
        Record();
    });
    // A member is not moved implicitly on return; without std::move the whole catalogue would be
    // copied.
    return std::move(source_);
}

void SourceParser::Record()
{
    const std::string& kind = fields_[0];
    // Must run before the record is appended, while the list's size is still the index the new
    // record will get. emplace leaves an existing entry alone and reports it, which is how repeats
    // are found.
    auto unique = [this](std::map<std::string, std::uint32_t>& keys, const std::string& key, std::size_t index) {
        if (!keys.emplace(key, static_cast<std::uint32_t>(index)).second)
            Fail("repeated key \"" + kd::Cp1251ToUtf8(key) + "\"");
    };
    if (kind == "stamp") {
        // A missing field also throws inside this try; the handler then calls Field(1) again, so
        // the message is still the one about the missing field.
        try {
            source_.stamp = std::stod(Field(1));
        } catch (const std::exception&) {
            Fail("not a stamp: " + Field(1));
        }
    } else if (kind == "genre") {
        source_.genres.push_back({static_cast<std::uint8_t>(Number(Field(1))), Field(2)});
    } else if (kind == "currency") {
        // The first currency gets position 1, although it is element 0 of source_.currencies.
        if (!currencies_.emplace(Field(1), static_cast<std::uint8_t>(source_.currencies.size() + 1)).second)
            Fail("repeated currency");
        source_.currencies.push_back(Field(1));
    } else if (kind == "keyword") {
        unique(keywords_, Field(1), source_.keywords.size());
        source_.keywords.push_back({Field(1), fields_.size() > 2 ? fields_[2] : std::string()});
    } else if (kind == "language") {
        unique(languages_, Field(1), source_.languages.size());
        source_.languages.push_back(Field(1));
    } else if (kind == "company") {
        unique(companies_, Field(1), source_.companies.size());
        const Options options = OptionsFrom(2);
        const auto country = options.find("country");
        source_.companies.push_back({Field(1), country == options.end() ? std::uint8_t{0} : Country(country->second)});
    } else if (kind == "reason") {
        unique(reasons_, Field(1), source_.reasons.size());
        source_.reasons.push_back(Field(1));
    } else if (kind == "certificate") {
        // Films refer to a certificate by its text, so the text is the key and must be unique;
        // several certificates may share an age.
        unique(certificates_, Field(2), source_.certificates.size());
        source_.certificates.push_back({static_cast<std::uint32_t>(Number(Field(1))), Field(2)});
    } else if (kind == "person") {
        unique(persons_, Field(1), source_.persons.size());
        Person(OptionsFrom(3));
    } else if (kind == "film") {
        unique(films_, Field(1), source_.films.size());
        Film(OptionsFrom(2));
    } else if (kind == "title") {
        const std::string& language = Field(2);
        if (language != "ru" && language != "orig")
            Fail("a title is ru or orig");
        FilmOf(Field(1)).titles.push_back({Field(3), language == "ru"});
    } else if (kind == "credit") {
        auto& film = FilmOf(Field(1));
        // The pointers lead to the lists of the film itself, so persons are appended in place.
        // Further credit lines for the same role add to the list in line order.
        const std::map<std::string, std::vector<std::uint32_t>*> roles = {
            {"director", &film.directors}, {"actor", &film.actors},       {"cameraman", &film.cameramen},
            {"composer", &film.composers}, {"editor", &film.editors},     {"producer", &film.producers},
            {"writer", &film.writers}};
        auto* list = Lookup(roles, Field(2), "role");
        Field(3); // at least one person
        for (std::size_t i = 3; i < fields_.size(); ++i)
            list->push_back(Lookup(persons_, fields_[i], "person"));
    } else if (kind == "festival") {
        unique(festivals_, Field(1), source_.festivals.size());
        // Fields 1 to 5 are positional and required; options begin at field 6.
        const Options options = OptionsFrom(6);
        const auto group = options.find("group");
        source_.festivals.push_back({static_cast<std::uint16_t>(Number(Field(2))), Field(3), Field(4), Field(5),
                                     group == options.end() ? std::uint8_t{0}
                                                            : static_cast<std::uint8_t>(Number(group->second))});
    } else if (kind == "nomination") {
        unique(nominations_, Field(1), source_.nominations.size());
        const Options options = OptionsFrom(4);
        source_.nominations.push_back({Field(3), Lookup(festivals_, Field(2), "festival"),
                                       static_cast<std::uint8_t>(options.count("listed") ? 1 : 0)});
    } else if (kind == "award") {
        CatalogueSource::Award award;
        award.film = Lookup(films_, Field(1), "film");
        award.nomination = Lookup(nominations_, Field(2), "nomination");
        award.year = static_cast<std::uint16_t>(Number(Field(3)));
        const Options options = OptionsFrom(4);
        if (const auto event = options.find("event"); event != options.end())
            award.event = static_cast<std::uint16_t>(Number(event->second));
        award.nominatedOnly = options.count("nominated") != 0;
        // The person's Russian name is the default laureate text. An explicit laureate is applied
        // afterwards and replaces it, wherever the two options stand on the line; the person index
        // remains.
        if (const auto person = options.find("person"); person != options.end()) {
            award.person = Lookup(persons_, person->second, "person");
            award.laureate = source_.persons[*award.person].russianName;
        }
        if (const auto laureate = options.find("laureate"); laureate != options.end())
            award.laureate = laureate->second;
        source_.awards.push_back(std::move(award));
    } else {
        Fail("unknown record \"" + kind + "\"");
    }
}

// The caller has already registered the key from field 1 and passes the options from field 3 on;
// the name between them is read here.
void SourceParser::Person(const Options& options)
{
    CatalogueSource::Person person;
    person.russianName = Field(2);
    // The map yields options in order of name, not of the line, so with two bad options the first
    // by name is reported. An unknown name fails, which catches misspellings.
    for (const auto& [name, value] : options) {
        if (name == "native")
            person.nativeName = value;
        else if (name == "classic")
            person.classic = true;
        else if (name == "born")
            person.birth = Date(value);
        else if (name == "died")
            person.death = Date(value);
        else if (name == "countries")
            for (const auto& country : List(value))
                person.countries.push_back(Country(country));
        else
            Fail("unknown option " + name + " of a person");
    }
    source_.persons.push_back(std::move(person));
}

// Starts from an empty film, so options left out keep the defaults of CatalogueSource::Film.
// Titles and credits are added later by their own records, which find the film by its key.
void SourceParser::Film(const Options& options)
{
    CatalogueSource::Film film;
    for (const auto& [name, value] : options) {
        if (name == "year") {
            film.year = static_cast<int>(Number(value));
        } else if (name == "colour") {
            // An absent option leaves the value unset, which differs from an explicit 0, stored as
            // false.
            film.colour = Number(value) != 0;
        } else if (name == "sound") {
            film.sound = Number(value) != 0;
        } else if (name == "hit") {
            film.hit = true;
        } else if (name == "voted") {
            film.voted = true;
        } else if (name == "length") {
            // "90-120" gives 90 and 120; a plain "90" sets both lengths to 90.
            const int dash = kd::Find(value, '-');
            film.shortestLength = static_cast<std::uint16_t>(Number(dash < 0 ? value : kd::Left(value, dash)));
            film.longestLength =
                dash < 0 ? film.shortestLength : static_cast<std::uint16_t>(Number(kd::Mid(value, dash + 1)));
        } else if (name == "countries") {
            for (const auto& item : List(value))
                film.countries.push_back(Country(item));
        } else if (name == "genres") {
            for (const auto& item : List(value))
                film.genres.push_back(Genre(item));
        } else if (name == "keywords") {
            for (const auto& item : List(value))
                film.keywords.push_back(static_cast<std::uint16_t>(Lookup(keywords_, item, "keyword")));
        } else if (name == "languages") {
            for (const auto& item : List(value))
                film.languages.push_back(static_cast<std::uint8_t>(Lookup(languages_, item, "language")));
        } else if (name == "companies") {
            for (const auto& item : List(value))
                film.companies.push_back(Lookup(companies_, item, "company"));
        } else if (name == "reasons") {
            for (const auto& item : List(value))
                film.reasons.push_back(static_cast<std::uint16_t>(Lookup(reasons_, item, "reason")));
        } else if (name == "certificate") {
            // Looked up as a whole rather than through List, so a certificate's text may contain
            // semicolons.
            film.certificate = static_cast<std::uint16_t>(Lookup(certificates_, value, "certificate"));
        } else if (name == "budget") {
            film.budget = Money(value);
        } else if (name == "boxoffice") {
            for (const auto& item : List(value))
                film.boxOffice.push_back(Money(item));
        } else if (name == "plot") {
            film.plot = value;
        } else {
            Fail("unknown option " + name + " of a film");
        }
    }
    source_.films.push_back(std::move(film));
}

} // namespace

// A fresh parser for each call keeps keys and records of one text out of the next.
CatalogueSource CatalogueSourceReader::Parse(std::string_view text)
{
    return SourceParser().Parse(text);
}

CatalogueSource CatalogueSourceReader::ReadFile(const std::filesystem::path& path)
{
    // The view passed to Parse points into these bytes, so they have to stay alive until it
    // returns.
    const auto bytes = kd::DiskFile::ReadAll(path);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
