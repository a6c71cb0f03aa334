/*
 * Turns a catalogue source held in memory into the bytes of a catalogue file. The constructor
 * first checks every index it will follow, then sorts persons and titles by their search keys and
 * keeps the resulting positions; the const methods after it only read these tables. Two numberings
 * run through the output: films and awards keep their source index, while persons and titles are
 * named by sorted position. Build joins the index block, the person, film and award records and
 * the datasets in a fixed order, and Save writes the result to disk.
 */
#include "tools/catalogue/CatalogueBuilder.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>

#include "core/CountryTable.h"
#include "core/PersonMatching.h"
#include "core/TitleMatching.h"
#include "encyclopedia/AutoSelectCriteria.h"
#include "encyclopedia/CatalogueFlags.h"
#include "platform/archive/DiskFile.h"
#include "platform/text/Cp1251.h"
#include "tools/catalogue/CatalogueFileWriter.h"
#include "tools/catalogue/StoreBuffer.h"

namespace {

using Records = std::vector<std::vector<std::uint8_t>>;

// Throws std::invalid_argument with a common prefix, so the first broken rule ends the
// construction of the builder.
void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw std::invalid_argument("catalogue source: " + what);
}

// Accepts indexes from 0 to size - 1. An empty list passes even against an empty table, while a
// single value against an empty table fails.
template <class List>
void RequireAll(const List& list, std::size_t size, const std::string& what)
{
    for (auto value : list)
        Require(value < size, what + " out of range");
}

// The reader's order: case-insensitive, entries without text first.
bool KeyLess(const std::string& a, const std::string& b)
{
    // Two empty keys compare as equal, false both ways round. The sorts need this, as a comparison
    // that put each before the other would break their ordering rules.
    if (a.empty() || b.empty())
        return a.empty() && !b.empty();
    return kd::CompareNoCase(a, b) < 0;
}

// Packs a year into one byte, with 0 for an unknown year. With the base at 1800, which the range
// in CheckYear's message implies, 1994 becomes 194.
void WriteYearByte(StoreBuffer& out, int year)
{
    out.Byte(year == 0 ? 0 : static_cast<std::uint8_t>(year - kYearBase));
}

void WriteDate(StoreBuffer& out, const CatalogueSource::Date& date)
{
    WriteYearByte(out, date.year);
    out.Byte(static_cast<std::uint8_t>(date.month));
    out.Byte(static_cast<std::uint8_t>(date.day));
}

// The base year itself is refused because it would be written as 0 and read as unknown. The upper
// limit is the last year whose distance from the base fits a byte.
void CheckYear(int year, const std::string& what)
{
    Require(year == 0 || (year > kYearBase && year <= kYearBase + 255), what + " outside 1801-2055");
}

// Drops repeats but keeps the first occurrence of each value in its place, so {5, 2, 5, 9, 2}
// gives {5, 2, 9}. Sorting would lose the source order that the callers' lists carry.
std::vector<std::uint32_t> Unique(std::vector<std::uint32_t> values)
{
    std::set<std::uint32_t> seen;
    std::erase_if(values, [&seen](std::uint32_t v) { return !seen.insert(v).second; });
    return values;
}

// Writes the key and then its list in ascending order, which the set guarantees along with the
// absence of duplicates.
std::vector<std::uint8_t> DatasetRecord(std::uint32_t key, const std::set<std::uint32_t>& list)
{
    StoreBuffer out;
    out.DWord(key);
    out.DWordList({list.begin(), list.end()});
    return out.Take();
}

// The map yields records in ascending key order. A key that nothing was filed under has no record
// at all.
Records DatasetRecords(const std::map<std::uint32_t, std::set<std::uint32_t>>& entries)
{
    Records records;
    for (const auto& [key, list] : entries)
        records.push_back(DatasetRecord(key, list));
    return records;
}

} // namespace

// Check has to come first: Arrange and the methods behind Build use the source's indexes as
// subscripts without testing them again.
CatalogueBuilder::CatalogueBuilder(const CatalogueSource& source) : source_(source)
{
    Check();
    Arrange();
}

void CatalogueBuilder::Check() const
{
    const auto& s = source_;
    const std::size_t persons = s.persons.size();
    for (const auto& person : s.persons) {
        CheckYear(person.birth.year, "birth year of " + person.russianName);
        CheckYear(person.death.year, "death year of " + person.russianName);
    }
    for (const auto& film : s.films) {
        CheckYear(film.year, "film year");
        for (const auto* list : {&film.directors, &film.actors, &film.cameramen, &film.composers, &film.editors,
                                 &film.producers, &film.writers})
            RequireAll(*list, persons, "credited person");
        RequireAll(film.genres, s.genres.size(), "genre of a film");
        RequireAll(film.keywords, s.keywords.size(), "keyword of a film");
        RequireAll(film.languages, s.languages.size(), "language of a film");
        RequireAll(film.companies, s.companies.size(), "company of a film");
        RequireAll(film.reasons, s.reasons.size(), "reason of a film");
        // FilmFlags reads the region through the result of Find without a null test, so an unknown
        // code has to be stopped here.
        for (auto code : film.countries)
            Require(CountryTable::Find(code) != nullptr, "country code of a film");
        if (film.certificate)
            Require(*film.certificate < s.certificates.size(), "certificate of a film");
        // Equality is allowed because currencies count from 1 in money values: IndexBlock writes
        // an empty entry at index 0 ahead of them. With three currencies the valid numbers are 0
        // to 3.
        Require(film.budget.currency <= s.currencies.size(), "currency of a budget");
        for (const auto& money : film.boxOffice)
            Require(money.currency <= s.currencies.size(), "currency of a box office");
    }
    // 256 entries are the most a byte can number, as their indexes run from 0 to 255.
    Require(s.genres.size() <= 256 && s.languages.size() <= 256, "more genres or languages than a byte holds");
    // Certificates have a tighter limit than keywords and reasons because FilmRecords writes
    // 0xFFFF for a film without one, so no real index may reach that value.
    Require(s.keywords.size() <= 0x10000 && s.reasons.size() <= 0x10000 && s.certificates.size() < 0xFFFF,
            "more keywords, reasons or certificates than 16 bits hold");
    // At most 255 currencies, since the empty entry before them moves the last index to 255, the
    // largest a byte holds.
    Require(s.currencies.size() < 256 && s.nominations.size() < 0xFFFF && s.festivals.size() < 0xFFFF,
            "more currencies, nominations or festivals than the file holds");
    for (const auto& nomination : s.nominations)
        Require(nomination.festival < s.festivals.size(), "festival of a nomination out of range");
    for (const auto& award : s.awards) {
        Require(award.film < s.films.size(), "film of an award out of range");
        Require(award.nomination < s.nominations.size(), "nomination of an award out of range");
        Require(!award.person || *award.person < persons, "laureate of an award out of range");
    }
}

// Fills the lookup tables that the writing methods share: keys and roles by source index, then the
// two sorted orders with their inverses. Keys must exist before the sorts, and the inverses can be
// taken only after them.
void CatalogueBuilder::Arrange()
{
    const auto& s = source_;
    personKeys_.resize(s.persons.size());
    personRoles_.assign(s.persons.size(), 0);
    for (std::size_t p = 0; p < s.persons.size(); ++p) {
        MakePersonKeys(s.persons[p].russianName, personKeys_[p]);
        if (s.persons[p].classic)
            personRoles_[p] |= PersonRole::kClassic;
    }
    // Roles gather as bits, so a person who directs one film and acts in another ends up with
    // both, next to the classic bit set above.
    for (const auto& film : s.films) {
        const std::pair<const std::vector<std::uint32_t>*, std::uint16_t> credits[] = {
            {&film.directors, PersonRole::kDirector}, {&film.actors, PersonRole::kActor},
            {&film.cameramen, PersonRole::kCameraman}, {&film.composers, PersonRole::kComposer},
            {&film.editors, PersonRole::kEditor},     {&film.producers, PersonRole::kProducer},
            {&film.writers, PersonRole::kWriter}};
        for (const auto& [list, role] : credits)
            for (auto person : *list)
                personRoles_[person] |= role;
    }

    // Gives firstKey something lasting to refer to for a person without keys, since it returns a
    // reference. Such persons sort to the front.
    static const std::string kNone;
    auto firstKey = [this](std::uint32_t p) -> const std::string& {
        return personKeys_[p].empty() ? kNone : personKeys_[p][0];
    };
    // personAt_ leads from sorted position to source index. It starts as 0, 1, 2 and so on; the
    // stable sort keeps source order among equal keys, so the same source gives the same positions
    // each time.
    personAt_.resize(s.persons.size());
    std::iota(personAt_.begin(), personAt_.end(), 0u);
    std::stable_sort(personAt_.begin(), personAt_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return KeyLess(firstKey(a), firstKey(b)); });
    // The inverse table, from source index to sorted position. If personAt_ is {2, 0, 1},
    // personPosition_ becomes {1, 2, 0}.
    personPosition_.resize(s.persons.size());
    for (std::uint32_t position = 0; position < personAt_.size(); ++position)
        personPosition_[personAt_[position]] = position;

    for (std::uint32_t f = 0; f < s.films.size(); ++f)
        for (std::uint32_t t = 0; t < s.films[f].titles.size(); ++t) {
            // MakeTitleKey changes its argument in place, so it works on a copy. The title's own
            // text is written to the file as it stands in the source.
            std::string key = s.films[f].titles[t].text;
            MakeTitleKey(key);
            titles_.push_back({f, t, std::move(key)});
        }
    std::stable_sort(titles_.begin(), titles_.end(),
                     [](const TitleEntry& a, const TitleEntry& b) { return KeyLess(a.key, b.key); });
    // Each film's row gets its full size first, because the sorted titles are visited in key order
    // and fill the rows out of turn.
    titlePositions_.resize(s.films.size());
    for (std::uint32_t f = 0; f < s.films.size(); ++f)
        titlePositions_[f].resize(s.films[f].titles.size());
    for (std::uint32_t position = 0; position < titles_.size(); ++position)
        titlePositions_[titles_[position].film][titles_[position].title] = position;
}

// Gathers the bits that hold for the film as a whole; IndexBlock repeats them with each of its
// titles, and FilmRecords writes them once.
std::uint32_t CatalogueBuilder::FilmFlags(std::uint32_t f) const
{
    const auto& film = source_.films[f];
    std::uint32_t flags = 0;
    // Three states take two bits: unknown sets neither, known black and white sets only
    // kColourKnown, and colour sets both. Sound works the same way.
    if (film.colour)
        flags |= MovieFlag::kColourKnown | (*film.colour ? MovieFlag::kColour : 0);
    if (film.sound)
        flags |= MovieFlag::kSoundKnown | (*film.sound ? MovieFlag::kSound : 0);
    flags |= AutoSelect::EpochBit(film.year);
    for (auto code : film.countries)
        flags |= AutoSelect::RegionBit(CountryTable::Find(code)->region);
    if (film.hit)
        flags |= MovieFlag::kHit;
    if (film.voted)
        flags |= MovieFlag::kVoted;
    if (std::any_of(film.directors.begin(), film.directors.end(),
                    [this](std::uint32_t p) { return source_.persons[p].classic; }))
        flags |= MovieFlag::kClassicDirector;
    return flags;
}

// Picks the title that stands for the film in festival lists and datasets: the first Russian one,
// or else the first of all. The result is a position in the sorted title list, so a foreign title
// at 7 followed by a Russian one at 12 gives 12. A film without titles gives no value, and callers
// leave it out.
std::optional<std::uint32_t> CatalogueBuilder::PrimaryTitle(std::uint32_t f) const
{
    const auto& titles = source_.films[f].titles;
    if (titles.empty())
        return std::nullopt;
    for (std::uint32_t t = 0; t < titles.size(); ++t)
        if (titles[t].russian)
            return titlePositions_[f][t];
    return titlePositions_[f][0];
}

// Translates source indexes into sorted positions one for one, keeping the order of the credits
// and any repeats.
std::vector<std::uint32_t> CatalogueBuilder::Positions(const std::vector<std::uint32_t>& persons) const
{
    std::vector<std::uint32_t> positions;
    positions.reserve(persons.size());
    for (auto person : persons)
        positions.push_back(personPosition_[person]);
    return positions;
}

// The values are written without names, so the order of the writes is the layout; moving, adding
// or dropping one shifts everything behind it.
std::vector<std::uint8_t> CatalogueBuilder::IndexBlock() const
{
    const auto& s = source_;
    StoreBuffer out;
    out.Double(s.stamp);
    int first = 0;
    int last = 0;
    for (const auto& film : s.films) {
        if (film.year == 0)
            continue;
        // Zero means no year has been seen yet; without that test the minimum would stay at 0.
        // Years 1972, 0, 1965 and 1994 give 1965 to 1994, and a source without dated films gives 0
        // and 0.
        first = first == 0 ? film.year : std::min(first, film.year);
        last = std::max(last, film.year);
    }
    out.DWord(static_cast<std::uint32_t>(first));
    out.DWord(static_cast<std::uint32_t>(last));

    out.DWord(static_cast<std::uint32_t>(s.genres.size()));
    for (const auto& genre : s.genres) {
        out.Byte(genre.id);
        out.String(genre.name);
    }

    // Festivals with what their awards give them.
    out.DWord(static_cast<std::uint32_t>(s.festivals.size()));
    for (std::uint32_t f = 0; f < s.festivals.size(); ++f) {
        const auto& festival = s.festivals[f];
        std::vector<std::uint32_t> nominations;
        for (std::uint32_t n = 0; n < s.nominations.size(); ++n)
            if (s.nominations[n].festival == f)
                nominations.push_back(n);
        std::vector<std::uint32_t> winners, nominees, directors;
        for (const auto& award : s.awards) {
            if (s.nominations[award.nomination].festival != f)
                continue;
            const auto title = PrimaryTitle(award.film);
            if (!title)
                continue;
            if (award.nominatedOnly) {
                nominees.push_back(*title);
            } else {
                winners.push_back(*title);
                // Only winning films bring in their directors; a nomination alone does not list
                // them.
                for (auto position : Positions(s.films[award.film].directors))
                    directors.push_back(position);
            }
        }
        // The winners have to be complete before the nominees are filtered. A film that won in one
        // nomination and was only nominated in another of the same festival is then listed once,
        // as a winner.
        winners = Unique(winners);
        const std::set<std::uint32_t> won(winners.begin(), winners.end());
        std::erase_if(nominees, [&won](std::uint32_t t) { return won.count(t) != 0; });
        out.Word(festival.id);
        out.String(festival.shortTitle);
        out.String(festival.fullTitle);
        out.String(festival.placement);
        out.String({});
        out.String({});
        out.Byte(festival.group);
        out.DWordList(nominations);
        out.DWordList(Unique(directors));
        out.DWordList(winners);
        out.DWordList(Unique(nominees));
    }

    out.DWord(static_cast<std::uint32_t>(s.nominations.size()));
    for (std::uint32_t n = 0; n < s.nominations.size(); ++n) {
        const auto& nomination = s.nominations[n];
        // Groups the nomination's awards by year and event packed into one number, year in the
        // upper 16 bits. 1994 with event 2 gives 0x07CA0002, so the map runs by year first and
        // event second. AwardRecords packs its key the same way.
        std::map<std::uint32_t, std::vector<std::uint32_t>> events;
        for (std::uint32_t a = 0; a < s.awards.size(); ++a)
            if (s.awards[a].nomination == n)
                events[static_cast<std::uint32_t>(s.awards[a].year) << 16 | s.awards[a].event].push_back(a);
        out.String(nomination.name);
        out.Word(static_cast<std::uint16_t>(nomination.festival));
        out.Byte(nomination.flags);
        out.DWord(static_cast<std::uint32_t>(events.size()));
        for (const auto& [key, awards] : events) {
            out.DWord(key);
            out.DWordList(awards);
        }
    }

    // The count includes the empty entry written next, which keeps 0 free in money values and
    // makes 1 the first source currency.
    out.DWord(static_cast<std::uint32_t>(s.currencies.size() + 1));
    out.String({});
    for (const auto& currency : s.currencies)
        out.String(currency);
    out.DWord(static_cast<std::uint32_t>(s.keywords.size()));
    for (const auto& keyword : s.keywords) {
        out.String(keyword.name);
        out.String(keyword.group);
    }
    out.StringList(s.languages);
    out.DWord(static_cast<std::uint32_t>(s.companies.size()));
    for (const auto& company : s.companies) {
        out.String(company.name);
        out.Byte(company.country);
    }
    out.StringList(s.reasons);
    out.DWord(static_cast<std::uint32_t>(s.certificates.size()));
    for (const auto& certificate : s.certificates) {
        out.DWord(certificate.minimumAge);
        out.String(certificate.text);
    }

    out.DWord(static_cast<std::uint32_t>(titles_.size()));
    for (const auto& entry : titles_) {
        const auto& film = s.films[entry.film];
        out.DWord(entry.film);
        out.String(film.titles[entry.title].text);
        // The Russian bit belongs to the single title, so it is added here and not in FilmFlags.
        out.DWord(FilmFlags(entry.film) | (film.titles[entry.title].russian ? MovieFlag::kRussianTitle : 0));
        out.DWordList(Positions(film.directors));
    }

    out.DWord(static_cast<std::uint32_t>(personAt_.size()));
    for (std::uint32_t position = 0; position < personAt_.size(); ++position) {
        const std::uint32_t p = personAt_[position];
        const auto& person = s.persons[p];
        out.DWord(position);
        out.String(person.russianName);
        out.Word(personRoles_[p]);
        WriteDate(out, person.birth);
        WriteDate(out, person.death);
        out.StringList(personKeys_[p]);
    }

    // The person index is already in key order.
    std::vector<std::uint32_t> order(personAt_.size());
    std::iota(order.begin(), order.end(), 0u);
    out.DWordList(order);
    return out.Take();
}

// Turns the credits and awards around, from lists per film or award to lists per person. Films are
// given by source index here, not by title position as in the index block.
std::vector<std::vector<std::uint8_t>> CatalogueBuilder::PersonRecords() const
{
    const auto& s = source_;
    std::vector<std::vector<std::uint32_t>> films(s.persons.size());
    for (std::uint32_t f = 0; f < s.films.size(); ++f) {
        const auto& film = s.films[f];
        for (const auto* list : {&film.directors, &film.actors, &film.cameramen, &film.composers, &film.editors,
                                 &film.producers, &film.writers})
            for (auto person : *list)
                films[person].push_back(f);
    }
    std::vector<std::vector<std::uint32_t>> awards(s.persons.size());
    for (std::uint32_t a = 0; a < s.awards.size(); ++a)
        if (s.awards[a].person)
            awards[*s.awards[a].person].push_back(a);

    Records records;
    records.reserve(personAt_.size());
    // Follows the same order as the persons in the index block, so record n describes the person
    // at position n.
    for (std::uint32_t p : personAt_) {
        const auto& person = s.persons[p];
        StoreBuffer out;
        out.Word(person.classic ? kPersonClassic : 0);
        out.String(person.russianName);
        out.String(person.nativeName);
        out.DWordList(awards[p]);
        // A person credited twice in a film, say as director and actor, was filed under it twice
        // above.
        out.DWordList(Unique(films[p]));
        records.push_back(out.Take());
    }
    return records;
}

// Keeps the films in source order, because titles, persons and awards refer to them by that index.
std::vector<std::vector<std::uint8_t>> CatalogueBuilder::FilmRecords() const
{
    const auto& s = source_;
    std::vector<std::vector<std::uint32_t>> awards(s.films.size());
    for (std::uint32_t a = 0; a < s.awards.size(); ++a)
        awards[s.awards[a].film].push_back(a);

    Records records;
    records.reserve(s.films.size());
    for (std::uint32_t f = 0; f < s.films.size(); ++f) {
        const auto& film = s.films[f];
        StoreBuffer out;
        out.DWord(FilmFlags(f));
        WriteYearByte(out, film.year);
        out.Word(film.shortestLength);
        out.Word(film.longestLength);
        out.String(film.plot);
        out.Word(film.certificate ? *film.certificate : 0xFFFF);
        out.DWordList(titlePositions_[f]);
        out.DWordList(Positions(film.directors));
        out.ByteList(film.countries);
        out.ByteList(film.genres);
        out.DWordList(awards[f]);
        // Directors are missing from this loop because they were written earlier, ahead of the
        // countries.
        for (const auto* list : {&film.actors, &film.cameramen, &film.composers, &film.editors, &film.producers,
                                 &film.writers})
            out.DWordList(Positions(*list));
        out.WordList(film.keywords);
        out.ByteList(film.languages);
        out.DWordList(film.companies);
        out.WordList(film.reasons);
        out.DWord(film.budget.value);
        out.Byte(film.budget.currency);
        out.DWord(static_cast<std::uint32_t>(film.boxOffice.size()));
        for (const auto& money : film.boxOffice) {
            out.DWord(money.value);
            out.Byte(money.currency);
        }
        records.push_back(out.Take());
    }
    return records;
}

// Keeps source order too: the award lists of persons, films and nomination events hold these
// indexes.
std::vector<std::vector<std::uint8_t>> CatalogueBuilder::AwardRecords() const
{
    Records records;
    records.reserve(source_.awards.size());
    for (const auto& award : source_.awards) {
        StoreBuffer out;
        out.DWord(award.film);
        out.String(award.laureate);
        out.Word(static_cast<std::uint16_t>(award.nomination));
        out.DWord(static_cast<std::uint32_t>(award.year) << 16 | award.event);
        // 0x1: listed in the award lists.
        out.Byte(static_cast<std::uint8_t>(0x1 | (award.nominatedOnly ? kAwardNominatedOnly : 0)));
        records.push_back(out.Take());
    }
    return records;
}

// Builds the twelve lookup tables from a key to title or person positions. Films enter by their
// primary title only, so a film with several titles appears once under each key.
std::vector<std::vector<std::vector<std::uint8_t>>> CatalogueBuilder::Datasets() const
{
    const auto& s = source_;
    using Entries = std::map<std::uint32_t, std::set<std::uint32_t>>;
    Entries byCountry, byYear, byKeyword, byLanguage;
    // A vector and not a map, so every company gets a record, even one without films, and record c
    // belongs to company c.
    std::vector<std::set<std::uint32_t>> byCompany(s.companies.size());
    // Persons by country, one map per role in dataset order 3, 7, 8, ... 12.
    const std::uint16_t roles[] = {PersonRole::kDirector, PersonRole::kActor,    PersonRole::kCameraman,
                                   PersonRole::kComposer, PersonRole::kEditor,   PersonRole::kProducer,
                                   PersonRole::kWriter};
    Entries personsByCountry[7];

    std::vector<std::set<std::uint8_t>> personCountries(s.persons.size());
    for (std::uint32_t p = 0; p < s.persons.size(); ++p)
        personCountries[p].insert(s.persons[p].countries.begin(), s.persons[p].countries.end());
    for (std::uint32_t f = 0; f < s.films.size(); ++f) {
        const auto& film = s.films[f];
        const std::vector<std::uint32_t>* lists[] = {&film.directors, &film.actors,    &film.cameramen,
                                                     &film.composers, &film.editors,   &film.producers,
                                                     &film.writers};
        // A person without countries of their own takes those of the films they are credited in.
        // The test looks at the source and not at the growing set, so a French and an Italian film
        // give both countries. It stands before the title check, so films without titles count
        // here too.
        for (const auto* list : lists)
            for (auto person : *list)
                if (s.persons[person].countries.empty())
                    personCountries[person].insert(film.countries.begin(), film.countries.end());

        const auto title = PrimaryTitle(f);
        if (!title)
            continue;
        for (auto code : film.countries)
            byCountry[code].insert(*title);
        if (film.year != 0)
            byYear[static_cast<std::uint32_t>(film.year)].insert(*title);
        for (auto keyword : film.keywords)
            byKeyword[keyword].insert(*title);
        for (auto language : film.languages)
            byLanguage[language].insert(*title);
        for (auto company : film.companies)
            byCompany[company].insert(*title);
    }
    // Runs after the film loop, since only then are the borrowed countries complete.
    for (std::uint32_t p = 0; p < s.persons.size(); ++p)
        for (int r = 0; r < 7; ++r)
            if (personRoles_[p] & roles[r])
                for (auto code : personCountries[p])
                    personsByCountry[r][code].insert(personPosition_[p]);

    Records companies;
    for (std::uint32_t c = 0; c < byCompany.size(); ++c)
        companies.push_back(DatasetRecord(c, byCompany[c]));

    // The order is fixed by position: directors by country come third, and the other six roles
    // follow the companies in the order of the roles array.
    return {DatasetRecords(byCountry),           DatasetRecords(byYear),
            DatasetRecords(personsByCountry[0]), DatasetRecords(byKeyword),
            DatasetRecords(byLanguage),          companies,
            DatasetRecords(personsByCountry[1]), DatasetRecords(personsByCountry[2]),
            DatasetRecords(personsByCountry[3]), DatasetRecords(personsByCountry[4]),
            DatasetRecords(personsByCountry[5]), DatasetRecords(personsByCountry[6])};
}

std::vector<std::uint8_t> CatalogueBuilder::Build() const
{
    CatalogueFileWriter writer;
    writer.Block(IndexBlock());
    writer.DynamicArray(PersonRecords());
    writer.DynamicArray(FilmRecords());
    writer.DynamicArray(AwardRecords());
    // Each dataset becomes an array of its own, in the order Datasets returns them.
    for (const auto& dataset : Datasets())
        writer.SolidArray(dataset);
    return writer.Bytes();
}

void CatalogueBuilder::Save(const std::filesystem::path& path) const
{
    // The bytes are complete before the write begins, so an exception while building leaves the
    // file at this path as it was.
    kd::DiskFile::WriteAtomically(path, Build(), 0644);
}
