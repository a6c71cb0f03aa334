#pragma once
// The single document of the main window: the open programme database, the
// file it lives in, the modified state, three times of its own and the
// kernel's run state stored with it, the merges of what the jobs deliver,
// the programme operations the views and wizards call, and the 30-second
// periodic check (reminders, automatic saving, due scheduled exports).
//
// The database is shared: a job that was told to stop may still read the
// database it started on, so an earlier database lives until its last
// reader lets go of it. Everything runs on the user-interface thread.
//
// Paths are Windows-1251 texts, like every text of the model.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/LoadedSourceTimes.h"

class CKdApp;
class CKdBase;
class CKdCatalogue;
class CKdLoaded;
class CKdMovie;
class CKdTopic;
class CKdUnit;
class CKdUpdate;
class DocumentAlerts;
class DocumentProcesses;
class DocumentViews;
class DocumentWizards;
class ProgressSink;
struct AdvicesDelivery;
struct ProgramsDelivery;
struct ReviewsDelivery;
struct StartTimeCorrections;

class CKdDocument {
public:
    // Turns the job's loaded-file records into what the source times need.
    using LoadedFileReader =
        std::function<std::vector<LoadedSourceTimes>(const std::vector<std::unique_ptr<CKdLoaded>>&)>;
    // The save of the File menu (a file dialog when there is no path yet);
    // true when saved.
    using SaveCommand = std::function<bool()>;

    static constexpr const char* kAppTitle = "Kadrum";

    // The collaborators are not owned and must outlive the document.
    CKdDocument(CKdApp& app, DocumentViews& views, DocumentAlerts& alerts, DocumentProcesses& processes,
                DocumentWizards& wizards);
    ~CKdDocument();
    CKdDocument(const CKdDocument&) = delete;
    CKdDocument& operator=(const CKdDocument&) = delete;

    // ---- state ----

    // Null before the first database was opened or created.
    CKdBase* GetDatabase() const { return database_.get(); }
    // For jobs, which keep the database they read alive.
    std::shared_ptr<CKdBase> ShareDatabase() const { return database_; }
    const std::string& GetPath() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    // The name after the path's last separator; empty without a path.
    std::string GetTitle() const;
    // "<title> - Kadrum", or the program's name alone without a path.
    std::string GetFrameTitle() const;

    bool IsModified() const { return modified_; }
    void SetModified(bool modified = true) { modified_ = modified; }
    bool IsFirstCheckDone() const { return firstCheckDone_; }

    std::time_t GetNextDownloadTime() const { return nextDownload_; }
    void SetNextDownloadTime(std::time_t time) { nextDownload_ = time; }
    std::time_t GetLastCheckTime() const { return lastCheck_; }
    std::time_t GetLastAdviceTime() const { return newestAdvice_; }
    // 0: as if no recommendation had been received.
    void SetLastAdviceTime(std::time_t time) { newestAdvice_ = time; }

    void SetLoadedFileReader(LoadedFileReader reader) { loadedFileReader_ = std::move(reader); }
    // Without one, the save writes to the path and fails without a path.
    void SetSaveCommand(SaveCommand command) { saveCommand_ = std::move(command); }

    // ---- file operations ----

    // True when a database was created or opened; the document then has the
    // chosen path. A cancelled wizard sets the start-up-cancelled flag.
    bool OnNewDocument();
    // True when the database of the file is now the document's. A refused
    // file leaves the previous database, times, modified state and the
    // kernel's run state as they were. The caller sets the path.
    bool OnOpenDocument(const std::string& path);
    // Writes the file and records the application's last save time.
    bool OnSaveDocument(const std::string& path);
    // False to cancel closing: asks whether to save a modified database.
    bool SaveModified();
    // Stops every job.
    void DeleteContents();
    // The database of the file becomes the document's; false (told) when it
    // cannot be read.
    bool LoadDatabaseArchive(const std::string& path);
    // False (told) when the file cannot be written; the previous file then
    // stays as it was and the modified state is kept.
    bool SaveDatabaseArchive(const std::string& path);
    // The File menu's save.
    bool DoFileSave();

    // ---- deliveries ----

    // True when channel-days were touched.
    bool MergeLoadedPrograms(ProgramsDelivery& delivery, std::vector<std::unique_ptr<CKdUpdate>>& updates,
                             std::vector<CKdUnit*>& touched, ProgressSink* progress);
    // The programme job's delivery as it arrives: merged, announced when new
    // channel-days came, and the programmes folded into stored ones freed.
    // True when the delivery changed the programme.
    bool ReceivePrograms(std::unique_ptr<ProgramsDelivery> delivery, ProgressSink* progress);
    bool UpdateSourceTimes(const std::vector<LoadedSourceTimes>& records);
    bool MergeAdvices(AdvicesDelivery& delivery);
    bool MergeReviews(ReviewsDelivery& delivery);
    void ApplyStartTimeCorrections(const StartTimeCorrections& corrections, ProgressSink* progress);

    // ---- programme operations ----

    // Moves every programme of the programme's group by the minutes.
    void ShiftChannelTimes(CKdTopic& topic, int minutes);
    // Scope 0 the programme's day, 1 its Monday-to-Sunday week, 2 every day;
    // the programme's channel, or every channel.
    void DeleteDubiousPrograms(const CKdTopic& topic, int scope, bool allChannels);
    void CancelReviewSearch(CKdMovie& film);
    void DeleteAnnouncementsAndReviews(CKdMovie& film);
    void DequeueFilm(CKdMovie& film, bool requeue);
    // Does not mark the document modified.
    void MarkCatalogueAutoSelection(CKdCatalogue& catalogue);

    // ---- the 30-second check ----

    void PeriodicCheck();
    // Whether a reminder is due now, by the last check so far.
    bool IsReminderDue(std::time_t now) const;

private:
    struct ReadResult;
    // The file's database and times, not yet the document's; null (told)
    // when the file cannot be read.
    std::unique_ptr<ReadResult> ReadDatabaseFile(const std::string& path);
    void Adopt(ReadResult& read);
    void ReleaseViews();
    // Opening steps after the channel check: experts to run, locales,
    // auto-selection marks, cache, last save time.
    void PrepareOpenedDatabase();
    // Past start-up the jobs restart on the new database.
    void RestartProcesses(bool created);
    CKdCatalogue* Catalogue() const;

    CKdApp& app_;
    DocumentViews& views_;
    DocumentAlerts& alerts_;
    DocumentProcesses& processes_;
    DocumentWizards& wizards_;
    LoadedFileReader loadedFileReader_;
    SaveCommand saveCommand_;

    std::shared_ptr<CKdBase> database_;
    std::string path_;
    bool modified_ = false;
    std::time_t nextDownload_ = 0;
    std::time_t lastCheck_ = 0;
    std::time_t newestAdvice_ = 0;
    bool firstCheckDone_ = false;
};
