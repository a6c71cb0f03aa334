/*
 * Holds a channel's data and links it to its category in two steps: the archive carries the
 * category id, and ResolveCategory later turns it into an array index.
 */
#include "core/CKdChannel.h"

#include <algorithm>
#include <utility>

#include "core/CKdCategory.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"

KD_IMPLEMENT_SERIAL(CKdChannel, "CKdChannel", 1)

CKdChannel::CKdChannel(std::uint16_t id, std::uint16_t zone, std::string title,
                       std::vector<std::uint16_t> children, std::uint8_t category, std::uint32_t available)
    : id_(id), zone_(zone), title_(std::move(title)), category_(category), available_(available),
      children_(std::move(children))
{
}

bool CKdChannel::HasChild(std::uint16_t id) const
{
    return std::find(children_.begin(), children_.end(), id) != children_.end();
}

// The first category with the id wins. The result is a position, so it holds only while the array
// keeps its order. When nothing matches, the old index stays.
bool CKdChannel::ResolveCategory(const std::vector<std::unique_ptr<CKdCategory>>& categories)
{
    if (category_ == 0)
        return true;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i]->GetId() == category_) {
            categoryIndex_ = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool CKdChannel::IsEqual(const CKdChannel& other) const
{
    return id_ == other.id_ && zone_ == other.zone_ && title_ == other.title_ && category_ == other.category_ &&
           children_ == other.children_;
}

void CKdChannel::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << id_ << zone_ << title_ << category_ << available_;
    } else {
        // The id is checked before the children are read: 9998 is the highest accepted, 9999
        // throws.
        archive >> id_ >> zone_ >> title_ >> category_ >> available_;
        // Channel ids index fixed tables of the database.
        if (id_ >= kIdLimit)
            throw kd::ArchiveException(kd::ArchiveException::Cause::Generic,
                                       "channel id " + std::to_string(id_) + " out of range");
        // The index is not archived, so ResolveCategory has to run again after loading.
        categoryIndex_ = -1;
    }
    archive.SerializeArray(children_);
}
