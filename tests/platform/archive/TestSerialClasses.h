#pragma once
// Small serial classes for the archive tests. Every instance is counted, so a
// test can see that a failed load deleted each object it made.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/archive/SerialObject.h"
#include "platform/archive/SerialRegistry.h"

namespace kd::test {

class LiveCount {
public:
    LiveCount() { ++live_; }
    LiveCount(const LiveCount&) { ++live_; }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --live_; }
    static int Live() { return live_; }

private:
    static inline int live_ = 0;
};

// "CTLeaf": i32 value.
class TLeaf : public SerialObject {
    KD_DECLARE_SERIAL(TLeaf)
public:
    TLeaf() = default;
    explicit TLeaf(std::int32_t v) : value(v) {}
    void Serialize(Archive& archive) override;

    std::int32_t value = 0;

private:
    LiveCount count_;
};

// "CTBigLeaf", derived from "CTLeaf": its fields, then u8 extra.
class TBigLeaf : public TLeaf {
    KD_DECLARE_SERIAL(TBigLeaf)
public:
    TBigLeaf() = default;
    TBigLeaf(std::int32_t v, std::uint8_t e) : TLeaf(v), extra(e) {}
    void Serialize(Archive& archive) override;

    std::uint8_t extra = 0;
};

// "CTNode": u16 id, a reference to a CTNode, an owning array of CTLeaf.
class TNode : public SerialObject {
    KD_DECLARE_SERIAL(TNode)
public:
    void Serialize(Archive& archive) override;

    std::uint16_t id = 0;
    TNode* link = nullptr;
    std::vector<std::unique_ptr<TLeaf>> leaves;

private:
    LiveCount count_;
};

// "CTBox": an owning array of any class, then an array of CTLeaf references.
class TBox : public SerialObject {
    KD_DECLARE_SERIAL(TBox)
public:
    void Serialize(Archive& archive) override;

    std::vector<std::unique_ptr<SerialObject>> items;
    std::vector<TLeaf*> refs;

private:
    LiveCount count_;
};

const SerialRegistry& TestRegistry();

// The archive reads the caller's bytes in place: they must outlive it.
inline Archive Load(const std::vector<std::uint8_t>& bytes)
{
    return Archive::ForLoading(bytes, TestRegistry());
}
Archive Load(std::vector<std::uint8_t>&&) = delete;

} // namespace kd::test
