#pragma once
// A film festival with its nominations, the directors of its winning films,
// and the title positions of its winners and nominees. The group byte selects
// the festival's pictures in the programme grid.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CKdValueArray.h"

class CKdCatalogue;

class CKdCatFestival : public CKdObject {
public:
    void Load(CKdStore& store) override;

    std::uint16_t Id() const { return id_; }
    const std::string& ShortTitle() const { return shortTitle_; }
    const std::string& FullTitle() const { return fullTitle_; }
    const std::string& Placement() const { return placement_; }
    std::uint8_t Group() const { return group_; }
    // Nomination positions.
    const CKdDWordArray& Nominations() const { return nominations_; }
    // Person positions.
    const CKdDWordArray& Directors() const { return directors_; }
    // Title positions.
    const CKdDWordArray& Winners() const { return winners_; }
    const CKdDWordArray& Nominees() const { return nominees_; }

    std::string GetXml(CKdCatalogue& catalogue) const;

private:
    std::uint16_t id_ = 0;
    std::string shortTitle_;
    std::string fullTitle_;
    std::string placement_;
    // Two further texts that the program does not show.
    std::string spare1_;
    std::string spare2_;
    std::uint8_t group_ = 0;
    CKdDWordArray nominations_;
    CKdDWordArray directors_;
    CKdDWordArray winners_;
    CKdDWordArray nominees_;
};
