/*
 * Stores and loads numbers, strings, arrays and object graphs as little-endian bytes, each archive
 * working in one direction. Classes and objects share one sequence of indices: the first
 * occurrence is written in full, later ones as an index, and loading rebuilds the sequence in
 * loadArray_, so both sides must hand out indices in the same order. A loading archive owns the
 * objects it creates until Release passes them to their owners, and CheckAllAdopted reports one
 * that was left over. Bad data ends in an ArchiveException that names the offset.
 */
#include "platform/archive/Archive.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/archive/MemoryException.h"
#include "platform/archive/SerialRegistry.h"
#include "platform/text/Cp1251.h"

namespace kd {

namespace {

// The word that opens an object: 0 for null, 0xFFFF when a class appears for the first time,
// 0x7FFF when a 32-bit tag follows, and else an index whose top bit marks a class. So 0x8003
// announces a new object of the class at index 3, and 0x0003 refers back to the object at index 3.
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000;
// One past the last index the format can give.
constexpr std::uint32_t kMaxMapCount = 0x3FFFFFFE;

// A string length takes one byte up to 254, then 0xFF and a word up to 0xFFFD, then 0xFF, 0xFFFF
// and 32 bits. The word 0xFFFE is no length but says that UTF-16 text follows.
constexpr std::uint8_t kShortLengthEscape = 0xFF;
constexpr std::uint16_t kUnicodeMarker = 0xFFFE;
constexpr std::uint16_t kLongLengthEscape = 0xFFFF;
constexpr std::uint16_t kLongCountEscape = 0xFFFF;

using Cause = ArchiveException::Cause;

// Class names come from the file: keep messages printable.
std::string Printable(std::string_view name)
{
    // Replaces bytes outside printable ASCII by question marks, one for one, so the length stays
    // the same.
    std::string out;
    for (const char c : name)
        out += (c >= ' ' && c <= '~') ? c : '?';
    return out;
}

// Every storing archive of the process gets its own; never reused, so an
// index left in an object by an archive gone is never taken for a new one's.
std::uint32_t NextTicket()
{
    static std::atomic<std::uint32_t> last{0};
    std::uint32_t ticket = last.load();
    do {
        // Stops at the maximum, because wrapping round would hand out old tickets again.
        if (ticket == std::numeric_limits<std::uint32_t>::max())
            throw ArchiveException(Cause::Limit, "archive: too many archives stored");
    } while (!last.compare_exchange_weak(ticket, ticket + 1));
    // When another thread was faster, the failed exchange has reloaded ticket and the loop tries
    // again, so no two archives get the same number. The first ticket is 1.
    return ticket + 1;
}

[[noreturn, gnu::noinline, gnu::cold]] void ThrowCannotCreate(const SerialClass& serialClass)
{
    throw MemoryException("cannot create an object of class " + serialClass.Name());
}

} // namespace

// Counts the Serialize calls in progress, in both directions, so that a very long chain of nested
// objects ends in an exception and not in an exhausted stack.
class Archive::NestingGuard {
public:
    explicit NestingGuard(Archive& archive) : archive_(archive)
    {
        // Tested before the increment: a constructor that throws gets no destructor call, so the
        // count must still be untouched at that point.
        if (archive_.nesting_ >= kMaxNesting)
            archive_.Fail(Cause::Limit, "objects nested too deeply");
        ++archive_.nesting_;
    }
    ~NestingGuard() { --archive_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    Archive& archive_;
};

Archive::Archive(bool storing, std::span<const std::uint8_t> input,
                 const SerialRegistry* registry)
    : storing_(storing), input_(input), registry_(registry)
{
    if (storing_) {
        storeTicket_ = NextTicket();
        bytes_.reserve(4096);
    } else {
        // Index 0 is the null object. Real graphs hold about one object
        // per few dozen bytes.
        loadArray_.reserve(std::min<std::size_t>(input_.size() / 32, std::size_t{1} << 20) + 1);
        // The first class or object read therefore lands at index 1. The values are, in order, the
        // class of a class entry, the object, the pointer that owns it, whether it is fully read,
        // and the class the object was created from.
        loadArray_.push_back(LoadEntry{nullptr, nullptr, nullptr, true, nullptr});
    }
}

Archive Archive::ForStoring()
{
    return Archive(true, {}, nullptr);
}

// The archive refers to the bytes and the registry without copying them, so both must outlive it.
Archive Archive::ForLoading(std::span<const std::uint8_t> bytes, const SerialRegistry& registry)
{
    return Archive(false, bytes, &registry);
}

Archive::Archive(Archive&&) noexcept = default;

Archive::~Archive()
{
    // Frees the objects that found no owner, the newest first; left to itself, the vector would
    // promise no order. Entries already released hold nothing and are passed over.
    for (auto it = loadArray_.rbegin(); it != loadArray_.rend(); ++it)
        it->held.reset();
}

std::vector<std::uint8_t> Archive::TakeBytes()
{
    RequireStoring();
    // Moves the buffer out, so this has to be the last use of a storing archive.
    return std::move(bytes_);
}

std::size_t Archive::BytesLeft() const
{
    RequireLoading();
    return input_.size() - cursor_;
}

void Archive::RequireStoring() const
{
    // Using the wrong direction is a mistake of the calling code, not of the data, hence a
    // logic_error and no ArchiveException.
    if (!storing_)
        throw std::logic_error("archive: writing to an archive that is loading");
}

void Archive::ThrowNotLoading()
{
    throw std::logic_error("archive: reading from an archive that is storing");
}

void Archive::ThrowEndOfData() const
{
    Fail(Cause::EndOfFile, "unexpected end of data");
}

void Archive::Fail(Cause cause, std::string_view what, std::string_view subject) const
{
    // When loading, the cursor has already passed the tag or length that is being rejected, so the
    // offset points behind it.
    const std::size_t at = storing_ ? bytes_.size() : cursor_;
    throw ArchiveException(cause, "archive: " + std::string(what) + Printable(subject) +
                                      " at offset " + std::to_string(at));
}

void Archive::FailAtIndex(Cause cause, std::string_view what, std::uint32_t index) const
{
    Fail(cause, what, std::to_string(index));
}

// ---- numbers and raw bytes ----

void Archive::Write(const void* data, std::size_t size)
{
    RequireStoring();
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void Archive::Read(void* data, std::size_t size)
{
    const std::uint8_t* p = Take(size);
    // memcpy must not be given a null pointer even for no bytes, and an empty read may come with
    // one.
    if (size != 0)
        std::memcpy(data, p, size);
}

void Archive::Put16(std::uint16_t value)
{
    // Shifting fixes the order on any host: 0x1234 is stored as 34 12.
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value),
                               static_cast<std::uint8_t>(value >> 8)};
    Write(b, sizeof b);
}

void Archive::Put32(std::uint32_t value)
{
    const std::uint8_t b[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    Write(b, sizeof b);
}

std::uint16_t Archive::Get16()
{
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Archive::Get32()
{
    const std::uint8_t* p = Take(4);
    // Each byte is widened to unsigned before the shift, since a plain int shifted by 24 could run
    // into its sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

Archive& Archive::operator<<(std::uint8_t value)
{
    Write(&value, 1);
    return *this;
}

Archive& Archive::operator<<(std::uint16_t value)
{
    Put16(value);
    return *this;
}

Archive& Archive::operator<<(std::int16_t value)
{
    Put16(static_cast<std::uint16_t>(value));
    return *this;
}

Archive& Archive::operator<<(std::int32_t value)
{
    Put32(static_cast<std::uint32_t>(value));
    return *this;
}

Archive& Archive::operator<<(std::uint32_t value)
{
    Put32(value);
    return *this;
}

Archive& Archive::operator<<(double value)
{
    // The bit pattern is stored, low half first, so a value comes back exactly as it was.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Put32(static_cast<std::uint32_t>(bits));
    Put32(static_cast<std::uint32_t>(bits >> 32));
    return *this;
}

Archive& Archive::operator>>(std::uint8_t& value)
{
    value = *Take(1);
    return *this;
}

Archive& Archive::operator>>(std::uint16_t& value)
{
    value = Get16();
    return *this;
}

Archive& Archive::operator>>(std::int16_t& value)
{
    value = static_cast<std::int16_t>(Get16());
    return *this;
}

Archive& Archive::operator>>(std::int32_t& value)
{
    value = static_cast<std::int32_t>(Get32());
    return *this;
}

Archive& Archive::operator>>(std::uint32_t& value)
{
    value = Get32();
    return *this;
}

Archive& Archive::operator>>(double& value)
{
    // Two separate statements, because the order of two calls within one expression is not fixed
    // and the halves could be swapped.
    const std::uint64_t low = Get32();
    const std::uint64_t high = Get32();
    value = std::bit_cast<double>(low | (high << 32));
    return *this;
}

// ---- strings and counts ----

Archive& Archive::operator<<(std::string_view text)
{
    // A text of 300 bytes is preceded by FF 2C 01. A size of exactly 0xFFFE must take the 32-bit
    // form, or reading would take it for the UTF-16 marker.
    const std::size_t size = text.size();
    if (size < kShortLengthEscape) {
        *this << static_cast<std::uint8_t>(size);
    } else if (size < kUnicodeMarker) {
        *this << kShortLengthEscape;
        Put16(static_cast<std::uint16_t>(size));
    } else {
        if (size > 0xFFFFFFFF)
            Fail(Cause::Limit, "string too long");
        *this << kShortLengthEscape;
        Put16(kLongLengthEscape);
        Put32(static_cast<std::uint32_t>(size));
    }
    Write(text.data(), size);
    return *this;
}

// Reads one length prefix. False means that the UTF-16 marker was found, and length is then left
// as it was.
bool Archive::ReadStringLength(std::uint32_t& length)
{
    const std::uint8_t shortLength = *Take(1);
    if (shortLength != kShortLengthEscape) {
        length = shortLength;
        return true;
    }
    const std::uint16_t wordLength = Get16();
    if (wordLength == kUnicodeMarker)
        return false;
    length = wordLength == kLongLengthEscape ? Get32() : wordLength;
    return true;
}

Archive& Archive::operator>>(std::string& text)
{
    std::uint32_t length = 0;
    if (ReadStringLength(length)) {
        const auto* p = reinterpret_cast<const char*>(Take(length));
        text.assign(p, length);
        return *this;
    }
    // UTF-16 form: a second length, in UTF-16 units.
    if (!ReadStringLength(length))
        Fail(Cause::Generic, "malformed string length");
    // Dividing the bytes left avoids doubling the length, which could overflow where size_t has 32
    // bits. With 9 bytes left, 4 units pass and 5 fail.
    if (length > BytesLeft() / 2)
        Fail(Cause::EndOfFile, "unexpected end of data");
    const std::uint8_t* p = Take(std::size_t{length} * 2);
    std::u16string units(length, u'\0');
    for (std::uint32_t i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    text = Utf16ToCp1251(units);
    return *this;
}

void Archive::WriteCount(std::size_t count)
{
    // A count of 65534 takes two bytes; 65535 equals the escape and so needs the long form of six.
    if (count < kLongCountEscape) {
        Put16(static_cast<std::uint16_t>(count));
        return;
    }
    if (count > 0xFFFFFFFF)
        Fail(Cause::Limit, "count too large");
    Put16(kLongCountEscape);
    Put32(static_cast<std::uint32_t>(count));
}

std::uint32_t Archive::ReadCount()
{
    const std::uint16_t count = Get16();
    return count == kLongCountEscape ? Get32() : count;
}

// Bounds the count by the data that is left, so a corrupt one fails before a caller allocates for
// it. With 10 bytes left and 4 per item, 2 passes and 3 fails. minBytesPerItem must not be 0.
std::uint32_t Archive::ReadCheckedCount(std::size_t minBytesPerItem)
{
    const std::uint32_t count = ReadCount();
    if (count > BytesLeft() / minBytesPerItem)
        Fail(Cause::EndOfFile, "count larger than the data left");
    return count;
}

// ---- arrays ----

void Archive::SerializeArray(std::vector<std::uint8_t>& items)
{
    if (IsStoring()) {
        WriteCount(items.size());
        Write(items.data(), items.size());
        return;
    }
    const std::uint32_t count = ReadCheckedCount(1);
    const std::uint8_t* p = Take(count);
    items.assign(p, p + count);
}

void Archive::SerializeArray(std::vector<std::uint16_t>& items)
{
    if (IsStoring()) {
        WriteCount(items.size());
        bytes_.reserve(bytes_.size() + items.size() * 2);
        for (const std::uint16_t item : items)
            Put16(item);
        return;
    }
    const std::uint32_t count = ReadCheckedCount(2);
    items.resize(count);
    for (std::uint16_t& item : items)
        item = Get16();
}

void Archive::SerializeArray(std::vector<std::uint32_t>& items)
{
    if (IsStoring()) {
        WriteCount(items.size());
        bytes_.reserve(bytes_.size() + items.size() * 4);
        for (const std::uint32_t item : items)
            Put32(item);
        return;
    }
    const std::uint32_t count = ReadCheckedCount(4);
    items.resize(count);
    for (std::uint32_t& item : items)
        item = Get32();
}

void Archive::SerializeArray(std::vector<std::string>& items)
{
    if (IsStoring()) {
        WriteCount(items.size());
        for (const std::string& item : items)
            *this << std::string_view(item);
        return;
    }
    // Even an empty string takes its length byte, hence a minimum of 1 per item.
    const std::uint32_t count = ReadCheckedCount(1);
    items.clear();
    items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        *this >> items.emplace_back();
}

// ---- objects: storing ----

Archive& Archive::operator<<(const SerialObject* object)
{
    WriteObject(object);
    return *this;
}

std::uint32_t Archive::NextStoreIndex()
{
    // Classes and objects both draw their indices here, so they share the limit.
    if (storeCount_ >= kMaxMapCount)
        Fail(Cause::Limit, "too many objects");
    return storeCount_++;
}

void Archive::WriteIndexTag(std::uint32_t index, bool isClass)
{
    // Object 5 becomes 0x0005 and class 5 becomes 0x8005. From 0x7FFF on, the word is only the
    // escape, and the class mark moves to the top bit of the 32-bit tag behind it.
    if (index < kBigObjectTag) {
        Put16(static_cast<std::uint16_t>(isClass ? (kClassTag | index) : index));
    } else {
        Put16(kBigObjectTag);
        Put32(isClass ? (kBigClassTag | index) : index);
    }
}

void Archive::WriteClass(const SerialClass& serialClass)
{
    // A class is described once per archive, and its later objects carry only the index of that
    // description.
    if (const auto it = storedClasses_.find(&serialClass); it != storedClasses_.end()) {
        WriteIndexTag(it->second, true);
        return;
    }
    const std::string& name = serialClass.Name();
    Put16(kNewClassTag);
    Put16(serialClass.Schema());
    Put16(static_cast<std::uint16_t>(name.size()));
    Write(name.data(), name.size());
    // The class takes its index before its first object does, in the order in which loading adds
    // the two entries: a class at 7 has its first object at 8.
    storedClasses_.emplace(&serialClass, NextStoreIndex());
}

// Writes what comes before the fields. True tells the caller that the fields must follow; false
// means that the tag already says everything.
bool Archive::WriteTagOrHeader(const SerialObject* object)
{
    RequireStoring();
    if (object == nullptr) {
        Put16(kNullTag);
        return false;
    }
    // An equal ticket proves that the index was given by this archive. Shared objects and cycles
    // thus end in a short reference, not in a second copy or endless recursion.
    if (object->storeTicket_ == storeTicket_) {
        WriteIndexTag(object->storeIndex_, false);
        return false;
    }
    WriteClass(object->GetClass());
    // The index is taken before the fields, so they can refer back to it.
    object->storeIndex_ = NextStoreIndex();
    // An object holds the mark of one archive only: if another archive stores it in the meantime,
    // this one will no longer recognise it and will write it in full again.
    object->storeTicket_ = storeTicket_;
    return true;
}

// Nested objects recurse through here: the frame is kept small.
void Archive::WriteObject(const SerialObject* object)
{
    if (!WriteTagOrHeader(object))
        return;
    // Comes after the tag, so null and repeated references do not count as nesting.
    NestingGuard guard(*this);
    // Serialize is one function for both directions; storing only reads the fields.
    const_cast<SerialObject*>(object)->Serialize(*this);
}

// ---- objects: loading ----

const SerialClass& Archive::ReadNewClass()
{
    // Schema, name length and name come in the order in which WriteClass puts them.
    const std::uint16_t schema = Get16();
    const std::uint16_t length = Get16();
    if (length > SerialClass::kMaxNameLength)
        Fail(Cause::BadClass, "class name too long");
    const std::string_view name(reinterpret_cast<const char*>(Take(length)), length);
    const SerialClass* serialClass = registry_->Find(name);
    if (serialClass == nullptr)
        Fail(Cause::BadClass, "unknown class ", name);
    // Only an exact match is accepted; an object's fields are not read under another schema.
    if (schema != serialClass->Schema())
        FailAtIndex(Cause::BadSchema, "unexpected schema ", schema);
    if (loadArray_.size() >= kMaxMapCount)
        Fail(Cause::Limit, "too many objects");
    // Gives the class its index, as storing did. Its object stays null, so an object reference to
    // this index is refused in ReadTag.
    loadArray_.push_back(LoadEntry{serialClass, nullptr, nullptr, true, nullptr});
    return *serialClass;
}

const SerialClass& Archive::LoadedClass(std::uint32_t index) const
{
    // Entries of objects have no serialClass, so a class tag that points at an object fails here,
    // as does index 0.
    if (index == 0 || index >= loadArray_.size() || loadArray_[index].serialClass == nullptr)
        FailAtIndex(Cause::BadIndex, "bad class index ", index);
    return *loadArray_[index].serialClass;
}

std::uint32_t Archive::CreateObject(const SerialClass& serialClass)
{
    if (loadArray_.size() >= kMaxMapCount)
        Fail(Cause::Limit, "too many objects");
    std::unique_ptr<SerialObject> created = serialClass.Create();
    if (created == nullptr)
        ThrowCannotCreate(serialClass);
    SerialObject* object = created.get();
    const auto index = static_cast<std::uint32_t>(loadArray_.size());
    // Entered before the fields are read, so a reference from inside the object back to it can be
    // resolved. The entry owns the object and is marked incomplete until ReadAnyObject has
    // finished with it.
    loadArray_.push_back(LoadEntry{nullptr, object, std::move(created), false, &serialClass});
    return index;
}

// Reads a tag and answers in one of two ways. A class returned means that a new object of it
// follows and must be created; null means that nothing more is to be read, and known is then the
// object referred to, or null for the null object. Without a wanted class, objects of any class
// are accepted.
const SerialClass* Archive::ReadTag(const SerialClass* wanted, SerialObject*& known)
{
    RequireLoading();
    known = nullptr;
    std::uint32_t objectIndex = 0;
    const SerialClass* serialClass = nullptr;
    const std::uint16_t tag = Get16();
    if (tag == kNewClassTag) {
        serialClass = &ReadNewClass();
    } else if (tag == kBigObjectTag) {
        const std::uint32_t bigTag = Get32();
        // The top bit separates the two uses of the 32-bit tag: 0x80009000 means the class at
        // index 0x9000.
        if (bigTag & kBigClassTag)
            serialClass = &LoadedClass(bigTag & ~kBigClassTag);
        else
            objectIndex = bigTag;
    } else if (tag & kClassTag) {
        serialClass = &LoadedClass(tag & ~kClassTag);
    } else {
        objectIndex = tag;
    }

    if (serialClass == nullptr) {
        if (objectIndex == 0)
            return nullptr;
        // Refuses an index not yet given out and one that belongs to a class.
        if (objectIndex >= loadArray_.size() || loadArray_[objectIndex].object == nullptr)
            FailAtIndex(Cause::BadIndex, "bad object index ", objectIndex);
        known = loadArray_[objectIndex].object;
        // Noted so that a Release right after this read finds the entry without a search.
        lastObjectIndex_ = objectIndex;
        if (wanted != nullptr && !loadArray_[objectIndex].objectClass->IsDerivedFrom(*wanted))
            Fail(Cause::BadClass, "reference to an object of class ", known->GetClass().Name());
        return nullptr;
    }
    // Tested before anything is created, so an object of an unwanted class does not come into
    // being.
    if (wanted != nullptr && !serialClass->IsDerivedFrom(*wanted))
        Fail(Cause::BadClass, "unexpected class ", serialClass->Name());
    return serialClass;
}

// Nested objects recurse through here: the frame is kept small.
SerialObject* Archive::ReadAnyObject(const SerialClass* wanted)
{
    SerialObject* known = nullptr;
    const SerialClass* serialClass = ReadTag(wanted, known);
    if (serialClass == nullptr)
        return known;
    const std::uint32_t index = CreateObject(*serialClass);
    // Nested reads add entries and may move the array, so the object pointer is copied out and the
    // entry is looked up again by index afterwards. A reference to the entry kept across Serialize
    // could dangle.
    SerialObject* object = loadArray_[index].object;
    NestingGuard guard(*this);
    object->Serialize(*this);
    loadArray_[index].complete = true;
    // Set after Serialize, because nested objects have changed it in the meantime and the caller
    // usually adopts this object next.
    lastObjectIndex_ = index;
    return object;
}

// Passes ownership to the caller, who must delete the object from then on.
void Archive::Release(const SerialObject* object)
{
    RequireLoading();
    const std::uint32_t index = FindLoadedIndex(object);
    LoadEntry& entry = loadArray_[index];
    // Empty once an owner has taken the object; a second one would lead to a double delete.
    if (entry.held == nullptr)
        FailAtIndex(Cause::BadIndex, "second owner of object ", index);
    // An object still reading its fields would otherwise come to be owned by itself or by
    // something it contains.
    if (!entry.complete)
        FailAtIndex(Cause::BadIndex, "owner inside its own object ", index);
    // The entry keeps its plain pointer, so later references still resolve. The new owner must
    // therefore keep the object alive while loading goes on.
    static_cast<void>(entry.held.release());
}

std::uint32_t Archive::FindLoadedIndex(const SerialObject* object)
{
    // Owners almost always adopt the object they have just read.
    if (lastObjectIndex_ < loadArray_.size() && loadArray_[lastObjectIndex_].object == object)
        return lastObjectIndex_;
    // Otherwise index the objects made since the last miss.
    for (; indexedUpTo_ < loadArray_.size(); ++indexedUpTo_) {
        // indexedUpTo_ is kept between calls, so each entry is visited once and all misses
        // together cost a single pass. Class entries and the null entry have no object and are
        // left out.
        if (loadArray_[indexedUpTo_].object != nullptr)
            loadIndex_.emplace(loadArray_[indexedUpTo_].object, static_cast<std::uint32_t>(indexedUpTo_));
    }
    const auto it = loadIndex_.find(object);
    if (it == loadIndex_.end())
        throw std::invalid_argument("archive: adopting an object this load did not create");
    return it->second;
}

void Archive::CheckAllAdopted() const
{
    RequireLoading();
    // Meant for the end of a load, when each object should have its owner; before that, objects
    // just read would be reported. The first one still held ends the check with an exception.
    for (std::size_t i = 0; i < loadArray_.size(); ++i) {
        if (loadArray_[i].held != nullptr)
            FailAtIndex(Cause::Generic, "no owner for object ", static_cast<std::uint32_t>(i));
    }
}

} // namespace kd
