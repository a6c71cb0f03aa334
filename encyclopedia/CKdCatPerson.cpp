/*
 * Reads a person record and renders it with works, films and awards. GetXml walks the films of the
 * record, checks in each film's credit lists which of the wanted roles the person holds, and
 * collects the role lines and the credited films separately, so that the films can be sorted
 * without disturbing the lines.
 */
#include "encyclopedia/CKdCatPerson.h"

#include <algorithm>

#include "core/XmlText.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueFlags.h"
#include "encyclopedia/CreditRoles.h"
#include "encyclopedia/SwapSurnameAndName.h"
#include "encyclopedia/XmlIndent.h"
#include "platform/text/StringOps.h"

void CKdCatPerson::Load(CKdStore& store)
{
    store.ReadWord(flags_);
    store.ReadString(russianName_);
    store.ReadString(nativeName_);
    awards_.Load(store);
    films_.Load(store);
}

std::string CKdCatPerson::GetRussianName(bool naturalOrder) const
{
    // An empty name is returned as it is, without going through the swap.
    return naturalOrder && !russianName_.empty() ? SwapSurnameAndName(russianName_) : russianName_;
}

std::string CKdCatPerson::GetNativeName(bool naturalOrder) const
{
    return naturalOrder && !nativeName_.empty() ? SwapSurnameAndName(nativeName_) : nativeName_;
}

std::string CKdCatPerson::GetXml(CKdCatalogue& catalogue, std::uint32_t personIndex, std::uint16_t roleMask) const
{
    const auto& persons = catalogue.Indexes().Persons();
    struct Work {
        std::uint32_t index;
        std::shared_ptr<const CKdCatMovie> film;
    };
    std::vector<Work> works;
    std::string lines;
    const CKdCatPersonIndex* datesFrom = nullptr;

    for (std::uint32_t filmIndex : films_) {
        auto film = catalogue.GetMovie(filmIndex);
        if (!film)
            continue;
        bool credited = false;
        for (const CreditRole& role : kPersonWorkOrder) {
            if (!(roleMask & role.bit))
                continue;
            // Credits hold person index positions, so each is resolved to an entry and its record
            // id compared with this person.
            for (std::uint32_t position : *film->Credits(role.bit)) {
                const CKdCatPersonIndex* entry = persons.Get(position);
                if (!entry || entry->RecordId() != personIndex)
                    continue;
                lines += kd::Format("    <%s>%ld</%s>\n", role.word, static_cast<long>(filmIndex), role.word);
                // The dates come from the first matching index entry, as the record itself has
                // none; without a match the element has no date attributes.
                if (!datesFrom)
                    datesFrom = entry;
                credited = true;
                // One line per role and film is enough, even if the list names the person twice.
                break;
            }
        }
        // A film enters the list once however many roles matched, and not at all if the mask
        // excluded them.
        if (credited)
            works.push_back({filmIndex, std::move(film)});
    }

    // Newest first, films without a year last; equal years keep their order.
    std::stable_sort(works.begin(), works.end(), [](const Work& a, const Work& b) {
        // Two films without a year compare as equal, which a strict ordering needs. Stored years
        // 0, 195 and 201 come out as 201, 195, 0.
        if (a.film->Year() == 0 || b.film->Year() == 0)
            return a.film->Year() != 0 && b.film->Year() == 0;
        return a.film->Year() > b.film->Year();
    });
    std::string movies = "  <Movies>\n";
    for (const Work& work : works)
        movies += IndentXml(work.film->GetXml(catalogue, work.index, false), 4) + "\n";
    movies += "  </Movies>";

    // The temporary strings behind the c_str() calls live until the whole Format call has
    // returned.
    std::string xml = kd::Format(
        "<Person Id=\"%ld\" Classical=\"%ld\"%s>\n  <Russian>%s</Russian>\n  <Native>%s</Native>\n%s\n%s\n",
        static_cast<long>(personIndex), (flags_ & kPersonClassic) ? 1L : 0L,
        datesFrom ? datesFrom->GetDateAttributes().c_str() : "", EscapeXmlText(russianName_).c_str(),
        EscapeXmlText(nativeName_).c_str(), ("  <Works>\n" + lines + "  </Works>").c_str(), movies.c_str());

    if (!awards_.empty())
        xml += CKdCatAward::GetListXml(catalogue, awards_);
    xml += "</Person>";
    return xml;
}
