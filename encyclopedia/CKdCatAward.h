#pragma once
// An award (or a nomination only) given to a film in one nomination at one
// event of a festival.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CKdValueArray.h"

class CKdCatalogue;

class CKdCatAward : public CKdObject {
public:
    void Load(CKdStore& store) override;

    // Film record index.
    std::uint32_t Film() const { return film_; }
    const std::string& Laureate() const { return laureate_; }
    // Position in the nomination table.
    std::uint16_t Nomination() const { return nomination_; }
    // Year in the high 16 bits, event number within the year in the low ones.
    std::uint32_t YearEvent() const { return yearEvent_; }
    std::uint16_t Year() const { return static_cast<std::uint16_t>(yearEvent_ >> 16); }
    std::uint16_t Event() const { return static_cast<std::uint16_t>(yearEvent_ & 0xFFFF); }
    std::uint8_t Flags() const { return flags_; }
    bool IsAwarded() const;

    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t awardIndex) const;
    // The Awards element of a film or a person: the counts of awards and
    // nominations, then each award.
    static std::string GetListXml(CKdCatalogue& catalogue, const CKdDWordArray& awardIndexes);

private:
    std::uint32_t film_ = 0xFFFFFFFF;
    std::string laureate_;
    std::uint16_t nomination_ = 0xFFFF;
    std::uint32_t yearEvent_ = 0;
    std::uint8_t flags_ = 0;
};
