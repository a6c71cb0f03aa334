#pragma once
// The programme job: the long-running job that feeds the programme
// database. In an endless cycle it recognises what arrived in the incoming
// folders and hands the analysed programmes to the window (a sent
// ProgramsDelivery); while the application asks for a download it runs a
// pass over the experts, each asked for the channel-days it still lacks
// over 63 days; at the end of a pass it checks the start times of the new
// listings, asks the maker's server for recommendations and reports the end
// of the pass. It ends only when cancelled, without a WM_THREAD_FINISHED.
//
// The database and the kernel are read under the model lock; what the job
// finds goes to the window, which merges it. Waits end early when the job
// is cancelled.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loading/CKdThread.h"
#include "loading/IncomingFolders.h"
#include "loading/IncomingUnpacker.h"
#include "loading/ListingResults.h"
#include "loading/LoadedRecords.h"
#include "loading/RequestMatrix.h"

class CatalogueLookup;
class CKdBase;
class CKdKernel;
class IncomingListings;
struct ListingContext;

class CKdThreadLoadPrograms : public CKdThread {
public:
    static constexpr const char* kLockName = "CKdThreadLoadPrograms";

    struct Settings {
        IncomingFolders folders;
        // The maker's server (an absolute URL); empty: no recommendations.
        std::string serverRoot;
        bool fastLoadMode = false;
        // A cycle with nothing to do, and a sweep that met busy experts,
        // wait this long.
        std::chrono::milliseconds idleWait{10000};
        std::chrono::milliseconds busyWait{10000};
        IncomingUnpacker::Limits limits;
    };
    // Whether the application asks for a download; called on the job's thread.
    using DownloadRequest = std::function<bool()>;
    // Opens the job's own encyclopedia on its thread; null (or no opener):
    // none.
    using CatalogueOpener = std::function<std::unique_ptr<CatalogueLookup>()>;

    CKdThreadLoadPrograms(const JobEnvironment& environment, kd::TargetId target, ConnectionSettings connection,
                          std::shared_ptr<const CKdKernel> kernel, std::shared_ptr<const CKdBase> base,
                          std::time_t newestAdvice, Settings settings, DownloadRequest downloadRequested,
                          CatalogueOpener openCatalogue = {});
    ~CKdThreadLoadPrograms() override;

    JobKind Kind() const override { return JobKind::LoadPrograms; }

    // The steps of the body, each on the calling thread (the job's, or the
    // user-interface thread in tests, whose sends are then handled at once).
    // Prepare sets the job up; the others throw CKdException once cancelled.
    void Prepare();
    void RunCycle();
    // The pass result: 0 or 10002 of the expert that ended it, else the
    // last failure.
    std::int32_t RunExperts();
    virtual std::int32_t LoadFromExpert(const std::shared_ptr<CKdExpert>& expert);
    RequestMatrix BuildRequestMatrix(const CKdExpert& expert) const;
    // 0 or 10002.
    std::int32_t LoadAdvices();
    void CheckStartTimes();
    // Lets go of what the job holds; the incoming cache folder is emptied.
    void Cleanup();

    const LoadedRecords& GetLoadedRecords() const { return loaded_; }
    std::uint32_t GetListingCounter() const { return results_.GetListingCounter(); }
    std::time_t GetNewestAdvice() const { return newestAdvice_; }
    bool IsPassComplete() const { return passComplete_; }

protected:
    kd::ThreadResult Run() override;
    bool ReportsEnd(kd::ThreadResult) const override { return false; }

private:
    // Whether the expert takes part in this sweep of a pass.
    bool IsEligible(const CKdExpert& expert, int sweep) const;
    // Hands the cycle's delivery to the window; false when there was nothing.
    bool Deliver();
    // Drops the records of downloads whose files are all gone from the
    // incoming cache folder (recognised, or given up).
    void PruneLoadedRecords();
    void PostStatus(const char* utf8);
    void PostClear();
    void PostResult(std::int32_t result);

    const std::shared_ptr<const CKdKernel> kernel_;
    const std::shared_ptr<const CKdBase> base_;
    std::time_t newestAdvice_;
    const Settings settings_;
    const DownloadRequest downloadRequested_;
    const CatalogueOpener openCatalogue_;
    std::unique_ptr<CatalogueLookup> catalogue_;
    ListingResults results_;
    LoadedRecords loaded_;
    std::unique_ptr<ListingContext> context_;
    std::unique_ptr<IncomingListings> listings_;
    std::size_t position_ = 0;
    int sweep_ = 0;
    bool passComplete_ = false;
};
