#pragma once
// Base of every encyclopedia record and of the objects built from the index
// block: an object that reads itself, field after field, from the current
// block of a store.

class CKdStore;

class CKdObject {
public:
    CKdObject() = default;
    CKdObject(const CKdObject&) = default;
    CKdObject(CKdObject&&) = default;
    CKdObject& operator=(const CKdObject&) = default;
    CKdObject& operator=(CKdObject&&) = default;
    virtual ~CKdObject() = default;
    virtual void Load(CKdStore& store);
};
