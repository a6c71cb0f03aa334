/*
 * Checks a class record while it is built, makes objects through its factory and answers kind
 * questions by walking the base links. The base record is held by pointer, so it must outlive this
 * one.
 */
#include "platform/archive/SerialClass.h"

#include <stdexcept>

#include "platform/archive/SerialObject.h"

namespace kd {

namespace {

bool IsStorableName(std::string_view name)
{
    if (name.empty() || name.size() > SerialClass::kMaxNameLength)
        return false;
    for (const char c : name) {
        // Bytes above 127 fail either way: where char is signed they are negative and so count as
        // below the blank.
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

} // namespace

SerialClass::SerialClass(std::string_view name, std::uint16_t schema, Factory factory,
                         const SerialClass* base)
    : name_(name), schema_(schema), factory_(factory), base_(base)
{
    if (!IsStorableName(name))
        throw std::invalid_argument("serial class name cannot be stored: " + name_);
    if (factory == nullptr)
        throw std::invalid_argument("serial class without a factory: " + name_);
}

std::unique_ptr<SerialObject> SerialClass::Create() const
{
    return factory_();
}

bool SerialClass::IsDerivedFrom(const SerialClass& other) const
{
    // Starts at this record, so a class counts as derived from itself; records are compared by
    // address, not by name.
    for (const SerialClass* c = this; c != nullptr; c = c->base_) {
        if (c == &other)
            return true;
    }
    return false;
}

} // namespace kd
