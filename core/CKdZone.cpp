/*
 * Compares channel groups by value, and stores or loads one as its id followed by its title, in
 * the same order both ways.
 */
#include "core/CKdZone.h"

#include <utility>

#include "platform/archive/Archive.h"

KD_IMPLEMENT_SERIAL(CKdZone, "CKdZone", 1)

CKdZone::CKdZone(std::uint16_t id, std::string title) : id_(id), title_(std::move(title)) {}

bool CKdZone::IsEqual(const CKdZone& other) const
{
    return id_ == other.id_ && title_ == other.title_;
}

void CKdZone::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring())
        archive << id_ << title_;
    else
        archive >> id_ >> title_;
}
