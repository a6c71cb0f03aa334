#pragma once
// A film genre of the encyclopedia. Films name genres by their position in
// the genre table; the record's id is the program's genre code.

#include <cstdint>
#include <string>

#include "encyclopedia/CKdObject.h"

class CKdCatGenre : public CKdObject {
public:
    void Load(CKdStore& store) override;

    std::uint8_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    std::string GetXml() const;

private:
    std::uint8_t id_ = 0;
    std::string name_;
};
