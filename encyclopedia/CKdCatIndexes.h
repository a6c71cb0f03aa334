#pragma once
// Everything of the encyclopedia that stays in memory for the whole run: the
// eleven tables of the index block at the start of the file, the second
// person ordering, the edition stamp and the range of years. Loaded once and
// shared by every catalogue; afterwards only the auto-selection marks change.

#include <cstdint>
#include <string>
#include <string_view>

#include "encyclopedia/CKdCatCertificate.h"
#include "encyclopedia/CKdCatCompany.h"
#include "encyclopedia/CKdCatCurrency.h"
#include "encyclopedia/CKdCatFestival.h"
#include "encyclopedia/CKdCatGenre.h"
#include "encyclopedia/CKdCatKeyword.h"
#include "encyclopedia/CKdCatLanguage.h"
#include "encyclopedia/CKdCatMovieIndex.h"
#include "encyclopedia/CKdCatNomination.h"
#include "encyclopedia/CKdCatPersonIndex.h"
#include "encyclopedia/CKdCatReason.h"
#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CKdStaticArray.h"
#include "encyclopedia/CKdValueArray.h"
#include "encyclopedia/TitleKeyIndex.h"

class CKdCatIndexes : public CKdObject {
public:
    // Reads the index block at offset 0 and records the file position after
    // it. References between the tables are checked; a damaged block throws
    // CatalogueError.
    void Load(CKdStore& store) override;

    double Stamp() const { return stamp_; }
    std::uint32_t FirstYear() const { return firstYear_; }
    std::uint32_t LastYear() const { return lastYear_; }
    std::uint32_t EndPosition() const { return endPosition_; }

    CKdStaticArray<CKdCatGenre>& Genres() { return genres_; }
    CKdStaticArray<CKdCatFestival>& Festivals() { return festivals_; }
    CKdStaticArray<CKdCatNomination>& Nominations() { return nominations_; }
    CKdStaticArray<CKdCatCurrency>& Currencies() { return currencies_; }
    CKdStaticArray<CKdCatKeyword>& Keywords() { return keywords_; }
    CKdStaticArray<CKdCatLanguage>& Languages() { return languages_; }
    CKdStaticArray<CKdCatCompany>& Companies() { return companies_; }
    CKdStaticArray<CKdCatReason>& Reasons() { return reasons_; }
    CKdStaticArray<CKdCatCertificate>& Certificates() { return certificates_; }
    CKdStaticArray<CKdCatMovieIndex>& Titles() { return titles_; }
    CKdStaticArray<CKdCatPersonIndex>& Persons() { return persons_; }
    const CKdStaticArray<CKdCatGenre>& Genres() const { return genres_; }
    const CKdStaticArray<CKdCatFestival>& Festivals() const { return festivals_; }
    const CKdStaticArray<CKdCatNomination>& Nominations() const { return nominations_; }
    const CKdStaticArray<CKdCatCurrency>& Currencies() const { return currencies_; }
    const CKdStaticArray<CKdCatKeyword>& Keywords() const { return keywords_; }
    const CKdStaticArray<CKdCatLanguage>& Languages() const { return languages_; }
    const CKdStaticArray<CKdCatCompany>& Companies() const { return companies_; }
    const CKdStaticArray<CKdCatReason>& Reasons() const { return reasons_; }
    const CKdStaticArray<CKdCatCertificate>& Certificates() const { return certificates_; }
    const CKdStaticArray<CKdCatMovieIndex>& Titles() const { return titles_; }
    const CKdStaticArray<CKdCatPersonIndex>& Persons() const { return persons_; }
    // Person positions sorted by their first search key.
    const CKdDWordArray& PersonOrder() const { return personOrder_; }

    // The first title entry whose normalised title equals the key (a title
    // key, MakeTitleKey), through a hash table of the keys; binary searches:
    // the first person entry whose first key equals it, and the same through
    // the second ordering (answering the person position it holds); -1 when
    // there is none.
    std::int32_t FindMovieIndex(std::string_view key) const { return titleKeys_.Find(key); }
    std::int32_t FindPersonIndex(std::string_view key) const;
    std::int32_t FindPersonIndexOrdered(std::string_view key) const;

private:
    void CheckReferences() const;

    double stamp_ = 0;
    std::uint32_t firstYear_ = 0;
    std::uint32_t lastYear_ = 0;
    std::uint32_t endPosition_ = 0;
    CKdStaticArray<CKdCatGenre> genres_;
    CKdStaticArray<CKdCatFestival> festivals_;
    CKdStaticArray<CKdCatNomination> nominations_;
    CKdStaticArray<CKdCatCurrency> currencies_;
    CKdStaticArray<CKdCatKeyword> keywords_;
    CKdStaticArray<CKdCatLanguage> languages_;
    CKdStaticArray<CKdCatCompany> companies_;
    CKdStaticArray<CKdCatReason> reasons_;
    CKdStaticArray<CKdCatCertificate> certificates_;
    CKdStaticArray<CKdCatMovieIndex> titles_;
    CKdStaticArray<CKdCatPersonIndex> persons_;
    CKdDWordArray personOrder_;
    TitleKeyIndex titleKeys_; // over titles_
};
