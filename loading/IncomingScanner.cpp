/*
 * Walks the incoming folder and the unpacking cache in repeated passes until a pass changes
 * nothing, and hands each file to the unpacker, the recogniser or the importer of index and data
 * pairs. known_ remembers the files already met and their state, so that later passes do only the
 * work still open; history_ links a file saved from an archive to its name in there. A pass merely
 * collects the keys of deleted files; Forget and Prune update both lists after it, which keeps the
 * known_ objects in place while it runs.
 */
#include "loading/IncomingScanner.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "core/CKdKernel.h"
#include "loading/ImportedFileName.h"
#include "loading/IncomingPaths.h"
#include "loading/IncomingRecogniser.h"
#include "loading/JtvImporter.h"
#include "loading/ListingContext.h"
#include "platform/jobs/CKdException.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kIndexSuffix = ".ndx";
constexpr std::string_view kDataSuffix = ".pdt";

// A name shorter than four comes back whole: "News.NDX" gives ".ndx", "ab" gives "ab".
std::string LastFour(std::string_view name)
{
    return kd::ToLower(name.substr(name.size() >= 4 ? name.size() - 4 : 0));
}

// The counterpart of LastFour: "News.NDX" gives "News", and a name shorter than four gives an
// empty string.
std::string WithoutLastFour(std::string_view name)
{
    return std::string(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
}

// A count of clock ticks, good only for comparing one reading with another. On failure the number
// means nothing, so the caller looks at error first.
std::int64_t WriteTimeOf(const fs::path& file, std::error_code& error)
{
    const auto time = fs::last_write_time(file, error);
    return static_cast<std::int64_t>(time.time_since_epoch().count());
}

void Remove(const fs::path& file)
{
    std::error_code ignored;
    fs::remove(file, ignored);
}

// The file's own name (as the user gave it) in Windows-1251.
std::string OwnName(const fs::path& file)
{
    return std::string(OriginalFileName(IncomingPathText(file.filename())));
}

} // namespace

// The unpacker is built from the member folders_, as the parameter has been moved from by then, so
// folders_ has to be declared before unpacker_.
IncomingScanner::IncomingScanner(ListingContext& context, IncomingFolders folders, const LoadedRecords& loaded,
                                 IncomingRecogniser& recogniser, JtvImporter& jtv, IncomingUnpacker::Limits limits)
    : context_(context), folders_(std::move(folders)), loaded_(loaded), recogniser_(recogniser), jtv_(jtv),
      unpacker_(folders_.incomingCache, history_, loaded, limits)
{
}

IncomingScanner::~IncomingScanner() = default;

bool IncomingScanner::IsFileComplete(const fs::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    // A read lease is refused while anybody has the file open for writing.
    bool complete = true;
    // The lease serves only as a question and is given back at once. EAGAIN alone means a writer;
    // another refusal, for example from a file system without leases, lets the file pass as
    // complete.
    if (::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0)
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
    else
        complete = errno != EAGAIN;
    ::close(descriptor);
    return complete;
}

// Leaves the scan by an exception, so that the methods in between need not pass a cancelled state
// back.
void IncomingScanner::CheckCancel() const
{
    if (context_.IsCancelled())
        throw kd::CKdException();
}

void IncomingScanner::Status(const std::string& name)
{
    // ScanFolder clears the status at its end only if something was posted since it began.
    statusPosted_ = true;
    if (status)
        status(kd::Format(kd::Utf8ToCp1251("Идёт анализ программ [%s]...").c_str(), name.c_str()));
}

// What happens in the incoming folder does not call for another round; only activity in the cache
// does, since files unpacked there may themselves hold archives.
void IncomingScanner::ScanIncomingFolders()
{
    unpacker_.StartCycle();
    int activity = 1;
    while (activity != 0) {
        int ignored = 0;
        ScanFolder(folders_.incoming, false, ignored);
        activity = 0;
        ScanFolder(folders_.incomingCache, true, activity);
    }
}

// Runs passes until one reports no change. The lists are updated after each, so that the next pass
// does not meet entries of deleted files.
void IncomingScanner::ScanFolder(const fs::path& folder, bool deleteAfter, int& activity)
{
    statusPosted_ = false;
    std::vector<std::string> deleted;
    bool changed = true;
    while (changed) {
        deleted.clear();
        changed = ScanPass(folder, deleteAfter, activity, deleted);
        Forget(deleted);
        Prune(folder);
    }
    CheckCancel();
    if (statusPosted_ && status)
        status(std::nullopt);
}

bool IncomingScanner::ScanPass(const fs::path& folder, bool deleteAfter, int& activity,
                               std::vector<std::string>& deleted)
{
    // The number of experts that read offline files; a Tried list of this length means there is
    // nobody left to ask.
    const auto recognisers = static_cast<std::size_t>(
        std::count_if(context_.kernel.GetExperts().begin(), context_.kernel.GetExperts().end(),
                      [](const auto& expert) { return (expert->GetDataTypes() & KD_DATA_OFFLINE) != 0; }));
    // The listing is taken first: unpacking adds files to the folder.
    // In a fixed order, so that the same incoming files always give the same
    // lists, whatever names unpacking gave them.
    std::vector<std::pair<std::string, fs::path>> listed;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            listed.emplace_back(unpacker_.OrderOf(it->path()), it->path());
    // Entries of equal order are sorted by path, the second member of the pair.
    std::sort(listed.begin(), listed.end());
    std::vector<fs::path> files;
    files.reserve(listed.size());
    for (auto& entry : listed)
        files.push_back(std::move(entry.second));

    bool changed = false;
    for (const fs::path& path : files) {
        CheckCancel();
        const std::string key = IncomingPathKey(path);
        // A file listed above may be gone by now, such as the data half of a pair read earlier in
        // this pass; it is passed over.
        const std::uintmax_t size = fs::file_size(path, error);
        if (error)
            continue;
        const std::int64_t writeTime = WriteTimeOf(path, error);
        if (error)
            continue;
        const std::string name = kd::ToLower(IncomingPathText(path.filename()));
        // Size and write time are part of the identity, so a file rewritten under the same name is
        // treated as new and checked for an archive again.
        CKdFileInfo* file = FindKnown(key, size, writeTime);
        if (file == nullptr) {
            Status(name);
            // Left out of known_, so that a file still being written is examined afresh the next
            // time.
            if (!IsFileComplete(path))
                continue;
            CheckCancel();
            // The first unpacker that takes the file ends the test. The archive is then removed
            // and another pass asked for, because its members may now lie in this folder.
            if (unpacker_.UnpackZip(path) || unpacker_.UnpackGzip(path) || unpacker_.UnpackRar(path)) {
                Remove(path);
                changed = true;
                activity = 1;
                continue;
            }
            CheckCancel();
            // known_ holds owning pointers, so file stays valid when later files make the list
            // grow.
            known_.push_back(std::make_unique<CKdFileInfo>(path, key, size, writeTime, KindOf(key, path)));
            file = known_.back().get();
            activity = 1;
            // Its index half may have been met before it in this pass.
            if (file->GetKind() == CKdFileInfo::Kind::JtvData)
                changed = true;
        }
        if (file->IsDone())
            continue;
        CheckCancel();
        Status(name);
        switch (file->GetKind()) {
        case CKdFileInfo::Kind::Plain: {
            if (!file->IsPending() && file->Tried().size() >= recognisers)
                break;
            file->ClearPending();
            const std::size_t tried = file->Tried().size();
            // 0 closes the file for later passes. After 1 it stays open: either it was consumed
            // and Forget drops it, or an expert took a part and others may take the rest.
            if (recogniser_.RecogniseFile(*file, deleted) == 0)
                file->SetDone();
            else
                NoteTaken(key);
            if (file->Tried().size() > tried)
                changed = true;
            // Consume puts its key last, so a different last key means the recogniser left the
            // file where it was. In the cache such a file goes after this one attempt.
            if (deleteAfter && (deleted.empty() || deleted.back() != key)) {
                deleted.push_back(key);
                Remove(path);
            }
            break;
        }
        case CKdFileInfo::Kind::JtvIndex: {
            std::string channel;
            // Without its data half the index stays open; the pass that first meets the data file
            // asks for another, in which the pair is found.
            CKdFileInfo* data = FindJtvData(*file, channel);
            if (data == nullptr)
                break;
            const int result =
                jtv_.Import(file->GetPath(), data->GetPath(), FindLoadedRecord(loaded_, key), channel);
            // Both halves are closed whatever the import answered, so that a pair is read only
            // once.
            file->SetDone();
            data->SetDone();
            if (result == 1) {
                NoteTaken(key);
                NoteTaken(data->GetKey());
            }
            // A pair that was read is consumed, like any recognised file.
            if (deleteAfter || result == 1) {
                deleted.push_back(key);
                deleted.push_back(data->GetKey());
                Remove(file->GetPath());
                Remove(data->GetPath());
            }
            changed = true;
            activity = 1;
            CheckCancel();
            break;
        }
        case CKdFileInfo::Kind::JtvData:
            break; // read with its index
        }
    }
    return changed;
}

// Records the name the file had in its archive, in lower case, or the key of a file that has no
// history.
void IncomingScanner::NoteTaken(const std::string& key)
{
    const CKdFileHistory* history = FindHistory(key);
    taken_.push_back(history != nullptr ? kd::ToLower(history->GetArchivedName()) : key);
}

CKdFileInfo* IncomingScanner::FindKnown(const std::string& key, std::uintmax_t size, std::int64_t writeTime) const
{
    for (const auto& file : known_)
        if (file->GetKey() == key && file->GetSize() == size && file->GetWriteTime() == writeTime)
            return file.get();
    return nullptr;
}

CKdFileInfo* IncomingScanner::FindKnownByKey(const std::string& key) const
{
    for (const auto& file : known_)
        if (file->GetKey() == key)
            return file.get();
    return nullptr;
}

const CKdFileHistory* IncomingScanner::FindHistory(const std::string& savedKey) const
{
    for (const CKdFileHistory& history : history_)
        if (history.GetSavedKey() == savedKey)
            return &history;
    return nullptr;
}

// A file with a history is judged by its name in the archive, because the name it was saved under
// need not keep the ending.
CKdFileInfo::Kind IncomingScanner::KindOf(const std::string& key, const fs::path& path) const
{
    const CKdFileHistory* history = FindHistory(key);
    const std::string suffix = LastFour(history != nullptr ? history->GetArchivedName() : OwnName(path));
    if (suffix == kIndexSuffix)
        return CKdFileInfo::Kind::JtvIndex;
    if (suffix == kDataSuffix)
        return CKdFileInfo::Kind::JtvData;
    return CKdFileInfo::Kind::Plain;
}

// Finds the other half of a pair and derives the channel name from the index; channel is filled in
// even when null is returned.
CKdFileInfo* IncomingScanner::FindJtvData(const CKdFileInfo& index, std::string& channel) const
{
    if (const CKdFileHistory* history = FindHistory(index.GetKey())) {
        // The folder inside the archive stays in the stem: "week/News.NDX" gives the channel
        // "NEWS" and the partner "week/News.pdt", compared without regard to case. Equal names in
        // different archive folders therefore do not pair.
        const std::string stem = WithoutLastFour(history->GetArchivedName());
        channel = kd::ToUpper(BaseName(stem));
        const std::string partner = stem + std::string(kDataSuffix);
        for (const CKdFileHistory& other : history_)
            if (kd::EqualsNoCase(other.GetArchivedName(), partner))
                return FindKnownByKey(other.GetSavedKey());
        return nullptr;
    }
    // A loose pair: two files of one name in one folder.
    const std::string stem = WithoutLastFour(OwnName(index.GetPath()));
    channel = kd::ToUpper(stem);
    // Data files with a history are left out, as they pair only by their archived names.
    for (const auto& file : known_)
        if (file->GetKind() == CKdFileInfo::Kind::JtvData && !file->IsDone() &&
            file->GetPath().parent_path() == index.GetPath().parent_path() &&
            FindHistory(file->GetKey()) == nullptr && kd::EqualsNoCase(WithoutLastFour(OwnName(file->GetPath())), stem))
            return file.get();
    return nullptr;
}

// The history entry goes together with its file, so that a later file with the same key is not
// taken for the archive member.
void IncomingScanner::Forget(const std::vector<std::string>& deleted)
{
    for (const std::string& key : deleted) {
        const auto file =
            std::find_if(known_.begin(), known_.end(), [&](const auto& known) { return known->GetKey() == key; });
        if (file != known_.end())
            known_.erase(file);
        const auto history = std::find_if(history_.begin(), history_.end(),
                                          [&](const CKdFileHistory& entry) { return entry.GetSavedKey() == key; });
        if (history != history_.end())
            history_.erase(history);
    }
}

void IncomingScanner::Prune(const fs::path& folder)
{
    std::error_code error;
    // An entry goes only when the file is known to be absent; if the check itself fails, the entry
    // is kept for a later pass.
    const auto gone = [&](const fs::path& path) { return !fs::exists(path, error) && !error; };
    (void)folder;
    std::erase_if(known_, [&](const auto& file) { return gone(file->GetPath()); });
    std::erase_if(history_, [&](const CKdFileHistory& entry) { return gone(entry.GetSaved()); });
}
