#pragma once
// A stream in the class library's archive format, storing into its own byte
// buffer or loading from bytes that the caller keeps alive. One Serialize per
// class serves both directions: it asks IsStoring() and uses << or >>.
//
// Format: little-endian unaligned numbers; doubles as their 8 raw bytes;
// strings with a 1-byte, FF + 2-byte or FF FFFF + 4-byte length (the FF FFFE
// UTF-16 form is also read); counts as 2 bytes or FFFF + 4 bytes; objects as
// tags: 0000 null, FFFF new class (schema, name length, name), 8000|i class
// i, 0001..7FFE object i, 7FFF + 4 bytes for large indexes (0x80000000 marks
// a class). Classes and objects share one index counter starting at 1; an
// object takes its index before its fields, so an object still being written
// can be referred to from inside its own fields.
//
// Loading trusts nothing: short data, unknown classes, wrong schemas, bad
// indexes, a class where an object is expected, an object of the wrong class
// and counts larger than the remaining bytes throw ArchiveException.
//
// Ownership on loading:
// - Every object a load creates is held by the archive until it is adopted.
//   Readers get plain pointers.
// - An owner takes each object it owns with Adopt, or with SerializeOwned for
//   an owning array, as it reads it. An object can be adopted once, and not
//   while its own fields are still being read (the file is refused: it would
//   make two owners or an ownership cycle).
// - After a successful load the caller adopts the top-level objects and calls
//   CheckAllAdopted, which refuses a graph with objects that nobody owns: they
//   would go with the archive while the graph still points at them.
// - Whatever the archive still holds when it is destroyed (everything not
//   adopted after a failed load) is deleted then, once, latest created first.
//   So a serial class's destructor must not use other objects of the graph:
//   after a failed load they may already be gone.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/archive/ArchiveException.h"
#include "platform/archive/SerialClass.h"
#include "platform/archive/SerialObject.h"

namespace kd {

class SerialRegistry;

class Archive {
public:
    // The objects stored take their indexes with them (see SerialObject).
    static Archive ForStoring();
    // The bytes and the registry must outlive the archive.
    static Archive ForLoading(std::span<const std::uint8_t> bytes, const SerialRegistry& registry);
    static Archive ForLoading(std::vector<std::uint8_t>&& bytes, const SerialRegistry&) = delete;
    static Archive ForLoading(std::span<const std::uint8_t>, const SerialRegistry&&) = delete;

    Archive(Archive&&) noexcept;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    Archive& operator=(Archive&&) = delete;
    ~Archive();

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    // Storing: what has been written so far.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes();

    // Loading: bytes not read yet, for checking a count before allocating.
    std::size_t BytesLeft() const;

    Archive& operator<<(std::uint8_t value);
    Archive& operator<<(std::uint16_t value);
    Archive& operator<<(std::int16_t value);
    Archive& operator<<(std::int32_t value);
    Archive& operator<<(std::uint32_t value);
    Archive& operator<<(double value);
    Archive& operator<<(std::string_view text);
    Archive& operator<<(const SerialObject* object);

    Archive& operator>>(std::uint8_t& value);
    Archive& operator>>(std::uint16_t& value);
    Archive& operator>>(std::int16_t& value);
    Archive& operator>>(std::int32_t& value);
    Archive& operator>>(std::uint32_t& value);
    Archive& operator>>(double& value);
    Archive& operator>>(std::string& text);

    // A reference field: the object must be of class T or derived from it.
    template <class T>
        requires std::is_base_of_v<SerialObject, T>
    Archive& operator>>(T*& object)
    {
        object = ReadObject<T>();
        return *this;
    }

    void WriteCount(std::size_t count);
    std::uint32_t ReadCount();

    void Write(const void* data, std::size_t size);
    // Reads exactly size bytes; fewer left is EndOfFile.
    void Read(void* data, std::size_t size);

    // Null, a reference to an object already written, or the object itself
    // (its class first when new) followed by its fields.
    void WriteObject(const SerialObject* object);

    // The next object, null, or an object read before; T is checked against
    // the stored class (BadClass). T = SerialObject accepts any class.
    template <class T = SerialObject>
    T* ReadObject()
    {
        static_assert(std::is_base_of_v<SerialObject, T>);
        const SerialClass* wanted = nullptr;
        if constexpr (!std::is_same_v<T, SerialObject>)
            wanted = &T::ClassRecord();
        SerialObject* object = ReadAnyObject(wanted);
        if (object == nullptr)
            return nullptr;
        // The stored class was checked against T's class record, and the
        // records mirror the C++ bases (asserted where they are made).
        T* typed = static_cast<T*>(object);
        assert(dynamic_cast<T*>(object) == typed);
        return typed;
    }

    // Moves a loaded object out of the archive to its owner; null stays null.
    template <class T>
    std::unique_ptr<T> Adopt(T* object)
    {
        if (object == nullptr)
            return nullptr;
        Release(object);
        return std::unique_ptr<T>(object);
    }

    // Throws ArchiveException when the archive still holds a loaded object.
    void CheckAllAdopted() const;

    // Arrays: a count, then the elements.
    void SerializeArray(std::vector<std::uint8_t>& items);
    void SerializeArray(std::vector<std::uint16_t>& items);
    void SerializeArray(std::vector<std::uint32_t>& items);
    void SerializeArray(std::vector<std::string>& items);

    // An owning array of objects: each is adopted as it is read.
    template <class T>
    void SerializeOwned(std::vector<std::unique_ptr<T>>& items)
    {
        if (IsStoring()) {
            WriteObjects(items);
            return;
        }
        const std::uint32_t count = ReadObjectCount();
        items.clear();
        items.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            items.push_back(Adopt(ReadObject<T>()));
    }

    // An array of references to objects that others own.
    template <class T>
    void SerializeRefs(std::vector<T*>& items)
    {
        if (IsStoring()) {
            WriteObjects(items);
            return;
        }
        const std::uint32_t count = ReadObjectCount();
        items.clear();
        items.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            items.push_back(ReadObject<T>());
    }

    // Objects written inside each other's fields deeper than this are refused,
    // on both sides, before the stack runs out.
    static constexpr unsigned kMaxNesting = 10000;

private:
    struct LoadEntry {
        const SerialClass* serialClass;      // set for a class entry
        SerialObject* object;                // set for an object entry
        std::unique_ptr<SerialObject> held;  // until adopted
        bool complete;                       // its fields have been read
        const SerialClass* objectClass;      // an object entry's class, checked without touching the object
    };

    Archive(bool storing, std::span<const std::uint8_t> input, const SerialRegistry* registry);

    void RequireStoring() const;
    // Inline: every field read passes here.
    void RequireLoading() const
    {
        if (storing_)
            ThrowNotLoading();
    }
    [[noreturn]] static void ThrowNotLoading();
    [[noreturn]] void ThrowEndOfData() const;
    // Out of line and cold: keeps message building off the frames that nest.
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(ArchiveException::Cause cause,
                                                     std::string_view what,
                                                     std::string_view subject = {}) const;
    [[noreturn, gnu::noinline, gnu::cold]] void FailAtIndex(ArchiveException::Cause cause,
                                                            std::string_view what,
                                                            std::uint32_t index) const;

    void Put16(std::uint16_t value);
    void Put32(std::uint32_t value);
    const std::uint8_t* Take(std::size_t size)
    {
        RequireLoading();
        if (size > input_.size() - cursor_)
            ThrowEndOfData();
        const std::uint8_t* p = input_.data() + cursor_;
        cursor_ += size;
        return p;
    }
    std::uint16_t Get16();
    std::uint32_t Get32();

    // A string length; false when the UTF-16 marker came instead.
    bool ReadStringLength(std::uint32_t& length);
    std::uint32_t ReadCheckedCount(std::size_t minBytesPerItem);
    std::uint32_t ReadObjectCount() { return ReadCheckedCount(2); }

    // A count and the objects. The object a few places on is fetched ahead:
    // in a large archive, the objects of a list are far apart in memory.
    template <class Pointer>
    void WriteObjects(const std::vector<Pointer>& items)
    {
        constexpr std::size_t kLookAhead = 8;
        WriteCount(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i + kLookAhead < items.size())
                __builtin_prefetch(std::to_address(items[i + kLookAhead]));
            WriteObject(std::to_address(items[i]));
        }
    }
    void WriteIndexTag(std::uint32_t index, bool isClass);
    void WriteClass(const SerialClass& serialClass);
    std::uint32_t NextStoreIndex();

    // Writes the tag; true when the object is new and its fields must follow.
    [[gnu::noinline]] bool WriteTagOrHeader(const SerialObject* object);

    SerialObject* ReadAnyObject(const SerialClass* wanted);
    // The class of a new object that follows, or null with `known` set to
    // the object referred to (null for the null tag).
    [[gnu::noinline]] const SerialClass* ReadTag(const SerialClass* wanted, SerialObject*& known);
    const SerialClass& ReadNewClass();
    const SerialClass& LoadedClass(std::uint32_t index) const;
    // Index of a new empty object of the class, held by the archive.
    [[gnu::noinline]] std::uint32_t CreateObject(const SerialClass& serialClass);
    void Release(const SerialObject* object);
    std::uint32_t FindLoadedIndex(const SerialObject* object);

    class NestingGuard;

    bool storing_;
    unsigned nesting_ = 0;

    std::vector<std::uint8_t> bytes_;
    // Objects keep their index themselves, under this archive's ticket.
    std::uint32_t storeTicket_ = 0;
    std::unordered_map<const SerialClass*, std::uint32_t> storedClasses_;
    std::uint32_t storeCount_ = 1;

    std::span<const std::uint8_t> input_;
    std::size_t cursor_ = 0;
    const SerialRegistry* registry_ = nullptr;
    std::vector<LoadEntry> loadArray_;
    // Filled lazily by FindLoadedIndex, up to indexedUpTo_.
    std::unordered_map<const SerialObject*, std::uint32_t> loadIndex_;
    std::size_t indexedUpTo_ = 0;
    std::uint32_t lastObjectIndex_ = 0; // the object read or referred to last
};

} // namespace kd
