#pragma once
// Storing and loading database records through the archive layer in tests.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/StoredClasses.h"
#include "platform/archive/Archive.h"
#include "platform/archive/SerialRegistry.h"

namespace kd::test {

using Bytes = std::vector<std::uint8_t>;

inline const kd::SerialRegistry& StoredRegistry()
{
    static const kd::SerialRegistry registry = [] {
        kd::SerialRegistry filled;
        RegisterStoredClasses(filled);
        return filled;
    }();
    return registry;
}

// The bytes of the objects written one after the other into one archive.
template <class... Objects>
Bytes StoreObjects(const Objects*... objects)
{
    kd::Archive archive = kd::Archive::ForStoring();
    (archive.WriteObject(objects), ...);
    return archive.TakeBytes();
}

// The one object of class T that the bytes hold, adopted as a file's load
// adopts it; a damaged graph throws ArchiveException.
template <class T>
std::unique_ptr<T> LoadObject(const Bytes& bytes, const kd::SerialRegistry& registry)
{
    kd::Archive archive = kd::Archive::ForLoading(std::span<const std::uint8_t>(bytes), registry);
    std::unique_ptr<T> object = archive.Adopt(archive.template ReadObject<T>());
    archive.CheckAllAdopted();
    return object;
}

} // namespace kd::test
