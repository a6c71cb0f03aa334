#pragma once
// The serial classes that a load may create, found by the name stored in the
// archive. The program fills it explicitly (one Add per class), so a class
// that is not registered is refused as unknown instead of being lost silently.

#include <map>
#include <string>
#include <string_view>

#include "platform/archive/SerialClass.h"

namespace kd {

class SerialRegistry {
public:
    // Adding the same record again is harmless; another record under a name
    // already taken is a program error (std::invalid_argument).
    void Add(const SerialClass& serialClass);

    template <class T>
    void Add()
    {
        Add(T::ClassRecord());
    }

    // The record registered under the name, or null.
    const SerialClass* Find(std::string_view name) const;

private:
    std::map<std::string, const SerialClass*, std::less<>> classes_;
};

} // namespace kd
