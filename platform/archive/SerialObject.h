#pragma once
// The base of every object that an archive can write and recreate: it knows
// its class record and serializes its own fields in both directions.
//
// A storing archive keeps the index it gave an object in the object itself,
// so that finding it again costs the same however large the archive grows.
// Hence an object is stored by one archive at a time (one thread, no archive
// storing it from inside another's Serialize). Copies start without an index.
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

#include <cstdint>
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
    // The storing state is the object's own, never copied.
    SerialObject(const SerialObject&) noexcept {}
    SerialObject(SerialObject&&) noexcept {}
    SerialObject& operator=(const SerialObject&) noexcept { return *this; }
    SerialObject& operator=(SerialObject&&) noexcept { return *this; }

private:
    friend class Archive;
    // Which storing archive gave the object its index (0: none yet).
    mutable std::uint32_t storeTicket_ = 0;
    mutable std::uint32_t storeIndex_ = 0;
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
