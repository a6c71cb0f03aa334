#pragma once
// A film record: facts, credits (person positions), reference-table positions
// and awards. Its titles are positions in the title index.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdCatMoney.h"
#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CKdStaticArray.h"
#include "encyclopedia/CKdValueArray.h"

class CKdCatalogue;

class CKdCatMovie : public CKdObject {
public:
    static constexpr std::uint16_t kNoCertificate = 0xFFFF;

    void Load(CKdStore& store) override;

    std::uint32_t Flags() const { return flags_; }
    // Year - 1800, 0 for none.
    std::uint8_t Year() const { return year_; }
    std::uint16_t ShortestLength() const { return shortestLength_; }
    std::uint16_t LongestLength() const { return longestLength_; }
    const std::string& Plot() const { return plot_; }
    std::uint16_t Certificate() const { return certificate_; }
    const CKdDWordArray& Titles() const { return titles_; }
    const CKdDWordArray& Directors() const { return directors_; }
    // Country codes of the country table.
    const CKdByteArray& Countries() const { return countries_; }
    // Positions in the genre table.
    const CKdByteArray& Genres() const { return genres_; }
    const CKdDWordArray& Awards() const { return awards_; }
    const CKdDWordArray& Actors() const { return actors_; }
    const CKdDWordArray& Cameramen() const { return cameramen_; }
    const CKdDWordArray& Composers() const { return composers_; }
    const CKdDWordArray& Editors() const { return editors_; }
    const CKdDWordArray& Producers() const { return producers_; }
    const CKdDWordArray& Writers() const { return writers_; }
    const CKdWordArray& Keywords() const { return keywords_; }
    const CKdByteArray& Languages() const { return languages_; }
    const CKdDWordArray& Companies() const { return companies_; }
    const CKdWordArray& Reasons() const { return reasons_; }
    const CKdCatMoney& Budget() const { return budget_; }
    const CKdStaticArray<CKdCatMoney>& BoxOffice() const { return boxOffice_; }

    // The credit list of one role bit (director, actor, cameraman, composer,
    // editor, producer, writer); none for another value.
    const CKdDWordArray* Credits(std::uint16_t role) const;

    // The film as a Movie element; the full form adds colour, sound, lengths
    // and the further lists.
    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t filmIndex, bool full) const;

private:
    std::uint32_t flags_ = 0;
    std::uint8_t year_ = 0;
    std::uint16_t shortestLength_ = 0;
    std::uint16_t longestLength_ = 0;
    std::string plot_;
    std::uint16_t certificate_ = kNoCertificate;
    CKdDWordArray titles_;
    CKdDWordArray directors_;
    CKdByteArray countries_;
    CKdByteArray genres_;
    CKdDWordArray awards_;
    CKdDWordArray actors_;
    CKdDWordArray cameramen_;
    CKdDWordArray composers_;
    CKdDWordArray editors_;
    CKdDWordArray producers_;
    CKdDWordArray writers_;
    CKdWordArray keywords_;
    CKdByteArray languages_;
    CKdDWordArray companies_;
    CKdWordArray reasons_;
    CKdCatMoney budget_;
    CKdStaticArray<CKdCatMoney> boxOffice_;
};
