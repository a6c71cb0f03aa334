#pragma once
// The stored form of both auto-selection indexes: the owned entries, then the
// sorted array as references. The sorted array of a file is read and thrown
// away, since the index sorts by keys it recomputes after loading.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"

template <class Entry>
void SerializeAusIndex(kd::Archive& archive, std::vector<std::unique_ptr<Entry>>& entries,
                       std::vector<Entry*>& sorted, const char* nullEntryText)
{
    if (archive.IsStoring()) {
        archive.SerializeOwned(entries);
        archive.SerializeRefs(sorted);
        return;
    }
    archive.SerializeOwned(entries);
    if (std::find(entries.begin(), entries.end(), nullptr) != entries.end())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, nullEntryText);
    std::vector<Entry*> stored;
    archive.SerializeRefs(stored);
}
