#pragma once
// The registries that load database and kernel records in tests, with the
// archive helpers they go with.

#include "core/KernelClasses.h"
#include "core/StoredClasses.h"
#include "platform/archive/SerialRegistry.h"
#include "tests/support/ArchiveBytes.h"

namespace kd::test {

// One registry for the process, filled by the function.
template <void (*Register)(kd::SerialRegistry&)>
const kd::SerialRegistry& FilledRegistry()
{
    static const kd::SerialRegistry registry = [] {
        kd::SerialRegistry filled;
        Register(filled);
        return filled;
    }();
    return registry;
}

// The classes a database file may hold.
inline const kd::SerialRegistry& StoredRegistry() { return FilledRegistry<RegisterStoredClasses>(); }

// The classes a kernel file may hold.
inline const kd::SerialRegistry& KernelRegistry() { return FilledRegistry<RegisterKernelClasses>(); }

} // namespace kd::test
