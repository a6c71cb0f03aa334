/*
 * Maps names to class records held by pointer, so a record must outlive the registry.
 */
#include "platform/archive/SerialRegistry.h"

#include <stdexcept>

namespace kd {

void SerialRegistry::Add(const SerialClass& serialClass)
{
    // emplace leaves an existing entry alone, so comparing addresses tells a repeated record from
    // a clash.
    const auto [it, added] = classes_.emplace(serialClass.Name(), &serialClass);
    if (!added && it->second != &serialClass)
        throw std::invalid_argument("two serial classes named " + serialClass.Name());
}

const SerialClass* SerialRegistry::Find(std::string_view name) const
{
    const auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

} // namespace kd
