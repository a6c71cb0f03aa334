#pragma once
// The object a job message carries: one heap object of any type, owned by
// whoever holds the message. Taking it out moves the ownership along; what is
// left is deleted with the payload.

#include <memory>
#include <typeinfo>
#include <utility>

namespace kd {

class JobPayload {
public:
    JobPayload() = default;

    template <class T>
    explicit JobPayload(std::unique_ptr<T> object)
        : object_(object.release(), [](void* p) { delete static_cast<T*>(p); }),
          type_(object_ ? &typeid(T) : nullptr)
    {
    }

    JobPayload(JobPayload&& other) noexcept
        : object_(std::move(other.object_)), type_(std::exchange(other.type_, nullptr))
    {
    }
    JobPayload& operator=(JobPayload&& other) noexcept
    {
        object_ = std::move(other.object_);
        type_ = std::exchange(other.type_, nullptr);
        return *this;
    }

    bool HasValue() const { return object_ != nullptr; }

    // The object when it is exactly of type T, otherwise null.
    template <class T>
    T* Get() const
    {
        return Holds<T>() ? static_cast<T*>(object_.get()) : nullptr;
    }

    // Moves the object out when it is exactly of type T; otherwise returns
    // null and keeps it.
    template <class T>
    std::unique_ptr<T> Take()
    {
        if (!Holds<T>())
            return nullptr;
        type_ = nullptr;
        return std::unique_ptr<T>(static_cast<T*>(object_.release()));
    }

    void Reset()
    {
        object_.reset();
        type_ = nullptr;
    }

private:
    template <class T>
    bool Holds() const
    {
        return type_ != nullptr && *type_ == typeid(T);
    }

    using Deleter = void (*)(void*);
    std::unique_ptr<void, Deleter> object_{nullptr, nullptr};
    const std::type_info* type_ = nullptr;
};

} // namespace kd
