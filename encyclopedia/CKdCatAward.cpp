/*
 * Reads an award record and writes it as XML, either singly or as the Awards list of a film or
 * person. The record holds only a nomination position, so GetXml reaches the festival through the
 * nomination, using the catalogue. GetListXml fetches the awards by index and calls GetXml for
 * each one it obtained.
 */
#include "encyclopedia/CKdCatAward.h"

#include "core/XmlText.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueFlags.h"
#include "encyclopedia/XmlIndent.h"
#include "platform/text/StringOps.h"

void CKdCatAward::Load(CKdStore& store)
{
    store.ReadDWord(film_);
    store.ReadString(laureate_);
    store.ReadWord(nomination_);
    store.ReadDWord(yearEvent_);
    store.ReadByte(flags_);
}

// The flag marks a mere nomination, so a record with no flags set counts as won.
bool CKdCatAward::IsAwarded() const { return (flags_ & kAwardNominatedOnly) == 0; }

std::string CKdCatAward::GetXml(CKdCatalogue& catalogue, std::uint32_t awardIndex) const
{
    std::string nominationXml;
    std::string festivalXml;
    // A nomination or festival that the file does not hold renders empty.
    if (const auto* nomination = catalogue.Indexes().Nominations().Get(nomination_)) {
        nominationXml = IndentXml(nomination->GetXml(catalogue, nomination_), 2);
        // The festival is looked up only through a nomination that was found, so a missing
        // nomination leaves both parts empty.
        if (const auto* festival = catalogue.GetFestival(nomination->Festival(), false))
            festivalXml = IndentXml(festival->GetXml(catalogue), 2);
    }
    return kd::Format("<Award Id=\"%ld\" Year=\"%ld\" Event=\"%ld\" Laureate=\"%s\" Awarded=\"%ld\">\n%s\n%s\n</Award>",
                      static_cast<long>(awardIndex), static_cast<long>(Year()), static_cast<long>(Event()),
                      EscapeXmlAttribute(laureate_).c_str(), IsAwarded() ? 1L : 0L, festivalXml.c_str(),
                      nominationXml.c_str());
}

std::string CKdCatAward::GetListXml(CKdCatalogue& catalogue, const CKdDWordArray& awardIndexes)
{
    std::vector<std::pair<std::uint32_t, std::shared_ptr<const CKdCatAward>>> awards;
    long awarded = 0;
    for (std::uint32_t index : awardIndexes) {
        auto award = catalogue.GetAward(index);
        // An index without an award is skipped and enters neither count.
        if (!award)
            continue;
        awarded += award->IsAwarded() ? 1 : 0;
        awards.emplace_back(index, std::move(award));
    }
    // The counts stand in the opening tag, so all awards are gathered first. Of five indexes with
    // one missing and three won, four awards remain: Awarded is 3 and Nominated is 4 - 3 = 1.
    std::string xml = kd::Format("  <Awards Awarded=\"%ld\" Nominated=\"%ld\">\n", awarded,
                                 static_cast<long>(awards.size()) - awarded);
    for (const auto& [index, award] : awards)
        xml += IndentXml(award->GetXml(catalogue, index), 4) + "\n";
    xml += "  </Awards>\n";
    return xml;
}
