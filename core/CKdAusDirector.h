#pragma once
// One favourite director of the auto-selection: the name as entered
// (normally "Surname, Name") and its person keys, which are derived and never
// stored.

#include <string>
#include <vector>

#include "platform/archive/SerialObject.h"
#include "platform/xml/XmlNode.h"

class CKdAusDirector : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdAusDirector)
public:
    CKdAusDirector() = default;
    explicit CKdAusDirector(const std::string& name);

    // Empties the keys.
    virtual void Clear();
    // Stores the name and rebuilds its keys.
    virtual void SetName(const std::string& name);
    // Whether the entry takes part in searches without a result list.
    virtual bool IsEnabled() const;

    const std::vector<std::string>& GetKeys() const { return keys_; }

    // The name as stored, or with natural order "Name Surname". A name with
    // no comma, or with one in front, is returned as stored.
    std::string GetName(bool naturalOrder) const;
    // The same, except that a name starting with a comma is reordered too.
    std::string GetDisplayName(bool naturalOrder) const;

    // <Director>name</Director>
    std::string GetXml() const;
    // The name from the node's text.
    bool SetFromNode(const kd::XmlNode& node);

    // The name only; loading rebuilds the keys.
    void Serialize(kd::Archive& archive) override;

private:
    std::string Reordered(bool leadingComma) const;

    std::string name_;
    std::vector<std::string> keys_;
};
