#pragma once
// The base of every object that an archive can write and recreate: it knows
// its class record and serializes its own fields in both directions.
//
// A record class declares itself in its body and defines the record in its
// .cpp file:
//
//     class CKdTopic : public kd::SerialObject {
//         KD_DECLARE_SERIAL(CKdTopic)
//     public:
//         void Serialize(kd::Archive& archive) override;
//     };
//
//     KD_IMPLEMENT_SERIAL(CKdTopic, "CKdTopic", 1)
//     KD_IMPLEMENT_SERIAL_DERIVED(CKdBinaryExpert, CKdExpert, "CKdBinaryExpert", 1)
//
// The class record is made on first use; loading finds it only through a
// SerialRegistry that the program fills explicitly, so no class depends on
// static initialisation surviving the link of a static library.

#include <memory>
#include <type_traits>

#include "platform/archive/SerialClass.h"

namespace kd {

class Archive;

class SerialObject {
public:
    virtual ~SerialObject() = default;

    virtual const SerialClass& GetClass() const = 0;
    // Writes the fields when the archive is storing, reads them when loading.
    virtual void Serialize(Archive& archive) = 0;

    bool IsKindOf(const SerialClass& serialClass) const;

protected:
    SerialObject() = default;
    SerialObject(const SerialObject&) = default;
    SerialObject(SerialObject&&) = default;
    SerialObject& operator=(const SerialObject&) = default;
    SerialObject& operator=(SerialObject&&) = default;
};

// The factory that KD_IMPLEMENT_SERIAL puts into a class record.
template <class T>
std::unique_ptr<SerialObject> CreateSerialObject()
{
    return std::make_unique<T>();
}

} // namespace kd

// Declarations of the class record accessors; leaves the class body public.
#define KD_DECLARE_SERIAL(ClassName)                                                   \
public:                                                                                \
    static const ::kd::SerialClass& ClassRecord();                                     \
    const ::kd::SerialClass& GetClass() const override;

#define KD_IMPLEMENT_SERIAL_RECORD_(ClassName, Name, Schema, BaseRecord)               \
    const ::kd::SerialClass& ClassName::ClassRecord()                                  \
    {                                                                                  \
        static_assert(std::is_base_of_v<::kd::SerialObject, ClassName>);               \
        static const ::kd::SerialClass record(                                         \
            Name, Schema, &::kd::CreateSerialObject<ClassName>, BaseRecord);           \
        return record;                                                                 \
    }                                                                                  \
    const ::kd::SerialClass& ClassName::GetClass() const { return ClassRecord(); }

// A serial class deriving directly from SerialObject.
#define KD_IMPLEMENT_SERIAL(ClassName, Name, Schema)                                   \
    KD_IMPLEMENT_SERIAL_RECORD_(ClassName, Name, Schema, nullptr)

// A serial class deriving from another serial class; typed reads of the base
// accept it.
#define KD_IMPLEMENT_SERIAL_DERIVED(ClassName, BaseName, Name, Schema)                 \
    static_assert(std::is_base_of_v<BaseName, ClassName>);                             \
    KD_IMPLEMENT_SERIAL_RECORD_(ClassName, Name, Schema, &BaseName::ClassRecord())
