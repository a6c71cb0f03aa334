#pragma once
// Storing and loading database records through the archive layer in tests.

#include <cstdint>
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

} // namespace kd::test
