#pragma once
// The programme job's watch over the incoming folders: Incoming/, where the
// user puts files, and Cache/incoming/, where downloads, unpacked entries
// and imported files land. Each scan unpacks the archives it meets (and
// deletes them), remembers every other file by its path, size and
// last-write time, hands new files to the recognition and pairs the halves
// of JTV listings (".ndx" and ".pdt" of one name, from one archive or lying
// loose) for the JTV import. A file of Incoming/ that nothing recognised
// stays there and is not looked at again while it is unchanged; everything
// in Cache/incoming/ is deleted once analysed.
//
// The records live as long as the scanner (the job); those of files that
// are gone are dropped. The scan reads the database and the kernel of the
// context, which stay unchanged while it runs, and throws kd::CKdException
// once the job is cancelled.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loading/CKdFileHistory.h"
#include "loading/CKdFileInfo.h"
#include "loading/IncomingFolders.h"
#include "loading/IncomingUnpacker.h"
#include "loading/LoadedRecords.h"

class ChannelRecogniser;
class IncomingRecogniser;
class JtvImporter;
struct ListingContext;

class IncomingScanner {
public:
    // The status line of the main window: a text, or none to clear it.
    using StatusSink = std::function<void(std::optional<std::string>)>;

    IncomingScanner(ListingContext& context, IncomingFolders folders, const LoadedRecords& loaded,
                    IncomingRecogniser& recogniser, JtvImporter& jtv, IncomingUnpacker::Limits limits = {});
    ~IncomingScanner();

    StatusSink status;

    // One cycle's scans: Incoming/ without deleting, then Cache/incoming/
    // with deleting, again while the second found something to do.
    void ScanIncomingFolders();
    // One scan of the folder; activity becomes 1 when a file record was
    // made, an archive unpacked or a JTV pair imported.
    void ScanFolder(const std::filesystem::path& folder, bool deleteAfter, int& activity);

    const std::vector<std::unique_ptr<CKdFileInfo>>& KnownFiles() const { return known_; }
    const std::vector<CKdFileHistory>& History() const { return history_; }
    // Where the files came from that were recognised (in part, at least):
    // the file's key, or for an unpacked file its archived name in lower
    // case; in the order they were taken.
    const std::vector<std::string>& TakenOrigins() const { return taken_; }

    // Whether no other program still writes the file (it holds no lease
    // against writers); a file whose state cannot be told counts as written.
    static bool IsFileComplete(const std::filesystem::path& file);

private:
    // True when the pass changed something.
    bool ScanPass(const std::filesystem::path& folder, bool deleteAfter, int& activity,
                  std::vector<std::string>& deleted);
    CKdFileInfo* FindKnown(const std::string& key, std::uintmax_t size, std::int64_t writeTime) const;
    CKdFileInfo* FindKnownByKey(const std::string& key) const;
    const CKdFileHistory* FindHistory(const std::string& savedKey) const;
    CKdFileInfo::Kind KindOf(const std::string& key, const std::filesystem::path& path) const;
    // The data half of an index file and the channel named by the pair;
    // null while the data half is not known yet.
    CKdFileInfo* FindJtvData(const CKdFileInfo& index, std::string& channel) const;
    void Forget(const std::vector<std::string>& deleted);
    void Prune(const std::filesystem::path& folder);
    void CheckCancel() const;
    void Status(const std::string& name);
    void NoteTaken(const std::string& key);

    ListingContext& context_;
    IncomingFolders folders_;
    const LoadedRecords& loaded_;
    IncomingRecogniser& recogniser_;
    JtvImporter& jtv_;
    std::vector<std::unique_ptr<CKdFileInfo>> known_;
    std::vector<CKdFileHistory> history_;
    IncomingUnpacker unpacker_;
    std::vector<std::string> taken_;
    bool statusPosted_ = false;
};
