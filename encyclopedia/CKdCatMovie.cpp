/*
 * Reads a film record from the store and renders it as a Movie element. The record holds mostly
 * positions, so GetXml resolves them through the catalogue: titles and reference entries in the
 * index tables, people first in the person index and from there in their records. Positions that
 * resolve to nothing are left out. CreditLine, RenamedMoney and AddSection build the repeated
 * fragments, and Credits maps a role bit to its list, for this rendering as well as for the works
 * of a person.
 */
#include "encyclopedia/CKdCatMovie.h"

#include "core/CountryTable.h"
#include "core/XmlText.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueFlags.h"
#include "encyclopedia/CreditRoles.h"
#include "encyclopedia/XmlIndent.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

// Renders one credit, already indented for its place inside Credits. The position leads to an
// index entry, which supplies the id, role bits and dates, while the two names come from the
// person record.
std::string CreditLine(CKdCatalogue& catalogue, const char* word, std::uint32_t position)
{
    const CKdCatPersonIndex* entry = catalogue.Indexes().Persons().Get(position);
    // Without an index entry there is no id to write, so the credit vanishes; without a person
    // record, below, it stays with empty names.
    if (!entry)
        return {};
    std::string russian;
    std::string native;
    if (auto person = catalogue.GetPerson(entry->RecordId())) {
        russian = person->GetRussianName(false);
        native = person->GetNativeName(false);
    }
    const std::uint16_t roles = entry->Roles();
    return kd::Format("    <%s Id=\"%ld\" Classical=\"%ld\" Selected=\"%ld\"%s>\n      <Russian>%s</Russian>\n"
                      "      <Native>%s</Native>\n    </%s>\n",
                      word, static_cast<long>(entry->RecordId()), (roles & PersonRole::kClassic) ? 1L : 0L,
                      (roles & PersonRole::kAutoSelected) ? 1L : 0L, entry->GetDateAttributes().c_str(),
                      EscapeXmlText(russian).c_str(), EscapeXmlText(native).c_str(), word);
}

// A money rendering under another element name.
std::string RenamedMoney(const std::string& xml, const char* name)
{
    std::string renamed = xml;
    // The blank after the tag name keeps the match to the opening tag, whose attributes are left
    // as they are.
    kd::Replace(renamed, "<Money ", std::string("<") + name + " ");
    kd::Replace(renamed, "</Money>", std::string("</") + name + ">");
    return renamed;
}

// Wraps the rendered values in one element. Render returns an empty string for a value it can't
// resolve, and that value adds no line; an empty list adds no element at all.
template <class List, class Render>
void AddSection(std::string& xml, const char* element, const List& list, Render render)
{
    if (list.empty())
        return;
    xml += kd::Format("  <%s>\n", element);
    for (auto value : list) {
        const std::string fragment = render(value);
        if (!fragment.empty())
            xml += IndentXml(fragment, 4) + "\n";
    }
    xml += kd::Format("  </%s>\n", element);
}

} // namespace

// The reads follow the stored layout field by field. Moving, adding or dropping one shifts all
// that come after it, so the order here is part of the file format, not a matter of style.
void CKdCatMovie::Load(CKdStore& store)
{
    store.ReadDWord(flags_);
    store.ReadByte(year_);
    store.ReadWord(shortestLength_);
    store.ReadWord(longestLength_);
    store.ReadString(plot_);
    store.ReadWord(certificate_);
    titles_.Load(store);
    directors_.Load(store);
    countries_.Load(store);
    genres_.Load(store);
    awards_.Load(store);
    actors_.Load(store);
    cameramen_.Load(store);
    composers_.Load(store);
    editors_.Load(store);
    producers_.Load(store);
    writers_.Load(store);
    keywords_.Load(store);
    languages_.Load(store);
    companies_.Load(store);
    reasons_.Load(store);
    budget_.Load(store);
    boxOffice_.Load(store);
}

// Matches a single role bit exactly: a mask of two roles falls to the default and gives null. The
// pointer refers to a member, so it is valid only as long as the film is.
const CKdDWordArray* CKdCatMovie::Credits(std::uint16_t role) const
{
    switch (role) {
    case PersonRole::kDirector: return &directors_;
    case PersonRole::kActor: return &actors_;
    case PersonRole::kCameraman: return &cameramen_;
    case PersonRole::kComposer: return &composers_;
    case PersonRole::kEditor: return &editors_;
    case PersonRole::kProducer: return &producers_;
    case PersonRole::kWriter: return &writers_;
    default: return nullptr;
    }
}

std::string CKdCatMovie::GetXml(CKdCatalogue& catalogue, std::uint32_t filmIndex, bool full) const
{
    CKdCatIndexes& indexes = catalogue.Indexes();

    std::string attributes;
    // A year is stored as its distance from the base, so 195 stands for 1995, and 0 means unknown
    // and writes no attribute.
    if (year_ != 0)
        attributes += kd::Format(" Year=\"%ld\"", static_cast<long>(year_ + kYearBase));
    if (full) {
        // Two bits make three states: without the known bit the attribute is absent, with it the
        // second bit decides between 1 and 0. Sound works the same way.
        if (flags_ & MovieFlag::kColourKnown)
            attributes += kd::Format(" Color=\"%ld\"", (flags_ & MovieFlag::kColour) ? 1L : 0L);
        if (flags_ & MovieFlag::kSoundKnown)
            attributes += kd::Format(" Sound=\"%ld\"", (flags_ & MovieFlag::kSound) ? 1L : 0L);
        if (shortestLength_ != 0)
            attributes += kd::Format(" LengthMin=\"%ld\"", static_cast<long>(shortestLength_));
        if (longestLength_ != 0)
            attributes += kd::Format(" LengthMax=\"%ld\"", static_cast<long>(longestLength_));
    }
    std::string xml = kd::Format("<Movie Id=\"%ld\"%s Hit=\"%ld\" Voted=\"%ld\">\n", static_cast<long>(filmIndex),
                                 attributes.c_str(), (flags_ & MovieFlag::kHit) ? 1L : 0L,
                                 (flags_ & MovieFlag::kVoted) ? 1L : 0L);

    xml += "  <Translations>\n";
    // Two passes over the same list put the Russian titles before the others, while inside each
    // group the stored order stays.
    for (const bool russian : {true, false}) {
        for (std::uint32_t position : titles_) {
            const CKdCatMovieIndex* entry = indexes.Titles().Get(position);
            // Uppercasing comes before escaping; the other way round it would also change the
            // letters of the escape sequences.
            if (entry && entry->IsRussian() == russian)
                xml += kd::Format("    <Translation Russian=\"%d\">%s</Translation>\n", russian ? 1 : 0,
                                  EscapeXmlText(kd::ToUpper(entry->Title())).c_str());
        }
    }
    xml += "  </Translations>\n";

    // The short form names just the directors. CKdCatPerson::GetXml uses it for the films of a
    // person.
    if (!full) {
        xml += "  <Credits>\n";
        for (std::uint32_t position : directors_)
            xml += CreditLine(catalogue, "Director", position);
        xml += "  </Credits>\n";
    } else {
        AddSection(xml, "States", countries_, [](std::uint8_t code) {
            return kd::Format("<State Id=\"%ld\">%s</State>", static_cast<long>(code),
                              EscapeXmlText(CountryName(code)).c_str());
        });
        // The genre is fetched by table position, hence the false for search.
        AddSection(xml, "Genres", genres_, [&catalogue](std::uint8_t position) {
            const CKdCatGenre* genre = catalogue.GetGenre(position, false);
            return genre ? genre->GetXml() : std::string();
        });
        xml += "  <Credits>\n";
        // The result of Credits is dereferenced unchecked, so the order table may hold only the
        // seven roles Credits knows. Someone with two roles in the film gets a line under each.
        for (const CreditRole& role : kMovieCreditOrder)
            for (std::uint32_t position : *Credits(role.bit))
                xml += CreditLine(catalogue, role.word, position);
        xml += "  </Credits>\n";
        AddSection(xml, "Companies", companies_, [&](std::uint32_t position) {
            const CKdCatCompany* company = indexes.Companies().Get(position);
            return company ? company->GetXml(catalogue, position) : std::string();
        });
        AddSection(xml, "Languages", languages_, [&](std::uint8_t position) {
            const CKdCatLanguage* language = indexes.Languages().Get(position);
            return language ? language->GetXml(catalogue, position) : std::string();
        });
        AddSection(xml, "Keywords", keywords_, [&](std::uint16_t position) {
            const CKdCatKeyword* keyword = indexes.Keywords().Get(position);
            return keyword ? keyword->GetXml(catalogue, position) : std::string();
        });
        AddSection(xml, "Reasons", reasons_, [&](std::uint16_t position) {
            const CKdCatReason* reason = indexes.Reasons().Get(position);
            return reason ? reason->GetXml(catalogue, position) : std::string();
        });
        // The marker for none is 0xFFFF rather than 0, since 0 is looked up like other positions.
        if (certificate_ != kNoCertificate)
            if (const CKdCatCertificate* certificate = indexes.Certificates().Get(certificate_))
                xml += IndentXml(certificate->GetXml(catalogue, certificate_), 2) + "\n";
        // A budget counts as present when it has a currency, whatever its amount: 0 with currency
        // 3 is written, 5000 with currency 0 is not. Box-office sums are written without that
        // test.
        if (budget_.Currency() != 0 || !boxOffice_.empty()) {
            xml += "  <Business>\n";
            if (budget_.Currency() != 0)
                xml += IndentXml(RenamedMoney(budget_.GetXml(catalogue), "Budget"), 4) + "\n";
            for (std::size_t i = 0; i < boxOffice_.size(); ++i)
                xml += IndentXml(RenamedMoney(boxOffice_[i].GetXml(catalogue), "BoxOffice"), 4) + "\n";
            xml += "  </Business>\n";
        }
        if (!plot_.empty()) {
            std::string plot = plot_;
            // The order matters: the pair CR LF goes first so that it becomes one mark. Were LF
            // replaced first, the CR left behind would give a second mark. The mark is a backslash
            // and the letter n, not a real line break.
            for (const char* lineBreak : {"\r\n", "\n", "\r", "<p>", "<P>"})
                kd::Replace(plot, lineBreak, "\\n");
            kd::Trim(plot);
            // Escaping comes last, because the paragraph tags replaced above could no longer be
            // found once their angle brackets were escaped.
            xml += "  <Plot>" + EscapeXmlText(plot) + "</Plot>\n";
        }
    }

    // Awards belong to both the short and the full form.
    if (!awards_.empty())
        xml += CKdCatAward::GetListXml(catalogue, awards_);
    xml += "</Movie>";
    return xml;
}
