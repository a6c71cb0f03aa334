#pragma once
// Objects stored into archive bytes in memory and loaded back from them.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"
#include "platform/archive/SerialRegistry.h"

namespace kd::test {

using Bytes = std::vector<std::uint8_t>;

// The bytes of the objects written one after the other into one archive.
template <class... Objects>
Bytes StoreObjects(const Objects*... objects)
{
    Archive archive = Archive::ForStoring();
    (archive.WriteObject(objects), ...);
    return archive.TakeBytes();
}

// The object of class T the bytes start with, owning all that the load made
// (else ArchiveException, like any damage).
template <class T>
std::unique_ptr<T> LoadObject(std::span<const std::uint8_t> bytes, const SerialRegistry& registry)
{
    Archive archive = Archive::ForLoading(bytes, registry);
    std::unique_ptr<T> object = archive.Adopt(archive.ReadObject<T>());
    archive.CheckAllAdopted();
    return object;
}

// The same, and the object must take up all of the bytes.
template <class T>
std::unique_ptr<T> LoadOnlyObject(std::span<const std::uint8_t> bytes, const SerialRegistry& registry)
{
    Archive archive = Archive::ForLoading(bytes, registry);
    std::unique_ptr<T> object = archive.Adopt(archive.ReadObject<T>());
    archive.CheckAllAdopted();
    EXPECT_EQ(archive.BytesLeft(), 0u);
    return object;
}

// The object stored and loaded back as a new one.
template <class T>
std::unique_ptr<T> RoundTrip(const T& object, const SerialRegistry& registry)
{
    return LoadObject<T>(StoreObjects(&object), registry);
}

// The cause of the ArchiveException the action throws; a failure when it
// throws none.
inline ArchiveException::Cause CauseOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ArchiveException& e) {
        return e.cause();
    }
    ADD_FAILURE() << "no ArchiveException";
    return ArchiveException::Cause::Generic;
}

} // namespace kd::test
