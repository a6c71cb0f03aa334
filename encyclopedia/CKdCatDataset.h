#pragma once
// One entry of a dataset: a key (a country code, a year, a table position, or
// year x 65536 + event number in a nomination) and a list of positions.

#include <cstdint>

#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CKdValueArray.h"

class CKdCatDataset : public CKdObject {
public:
    void Load(CKdStore& store) override;

    std::uint32_t Key() const { return key_; }
    const CKdDWordArray& List() const { return list_; }

private:
    std::uint32_t key_ = 0;
    CKdDWordArray list_;
};
