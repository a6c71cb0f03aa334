#pragma once
// A nomination of a festival. Each event is a dataset whose key is
// year x 65536 + event number and whose list holds award indexes.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdCatDataset.h"
#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CKdStaticArray.h"

class CKdCatalogue;

class CKdCatNomination : public CKdObject {
public:
    void Load(CKdStore& store) override;

    const std::string& Name() const { return name_; }
    // Position of the festival in the festival table.
    std::uint16_t Festival() const { return festival_; }
    std::uint8_t Flags() const { return flags_; }
    const CKdStaticArray<CKdCatDataset>& Events() const { return events_; }

    std::string GetXml(CKdCatalogue& catalogue, std::uint32_t position) const;

private:
    std::string name_;
    std::uint16_t festival_ = 0xFFFF;
    std::uint8_t flags_ = 0;
    CKdStaticArray<CKdCatDataset> events_;
};
