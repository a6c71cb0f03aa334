#pragma once
// A currency of the encyclopedia's money sums.

#include <string>

#include "encyclopedia/CKdObject.h"

class CKdCatCurrency : public CKdObject {
public:
    void Load(CKdStore& store) override;

    const std::string& Name() const { return name_; }

private:
    std::string name_;
};
