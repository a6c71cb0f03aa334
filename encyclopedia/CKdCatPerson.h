#pragma once
// A person record: names, awards and the films the person worked on. Person
// record p is described by the person index entry at position p.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CKdValueArray.h"

class CKdCatalogue;

class CKdCatPerson : public CKdObject {
public:
    void Load(CKdStore& store) override;

    // Bit 0x4: a classic.
    std::uint16_t Flags() const { return flags_; }
    // Stored as "surname, given names"; in natural order on request.
    std::string GetRussianName(bool naturalOrder) const;
    std::string GetNativeName(bool naturalOrder) const;
    // Award indexes.
    const CKdDWordArray& Awards() const { return awards_; }
    // Film record indexes.
    const CKdDWordArray& Films() const { return films_; }

    // The person with works, films (newest first) and awards, for the roles of
    // the mask.
    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t personIndex, std::uint16_t roleMask) const;

private:
    std::uint16_t flags_ = 0;
    std::string russianName_;
    std::string nativeName_;
    CKdDWordArray awards_;
    CKdDWordArray films_;
};
