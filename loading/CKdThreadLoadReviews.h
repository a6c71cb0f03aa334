#pragma once
// The review job: fetches descriptions and reviews of one film of the
// database's review queue. It asks the review experts in kernel order, first
// those that search by the film's local title, then the others, each
// through its LoadReviews; every page an expert returns becomes a review of
// the film whose page is rewritten (no scripts, absolute links, pictures and
// style sheets kept as files of the review), also when the search failed on
// some of its pages; the pages of a search that ended otherwise are deleted
// unread. After each expert it posts a ReviewsDelivery with the reviews and
// the files they hold; the window adds them to the database. It ends with WM_THREAD_FINISHED: 0 when no expert
// failed, 1 when one did, 3 when cancelled.
//
// The film belongs to the database; the job reads it only under the model
// lock and only while the database still holds it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CKdFile.h"
#include "core/CKdReview.h"
#include "loading/CKdThread.h"
#include "modules/include/KadrumModule.h"

class CKdBase;
class CKdKernel;
class CKdMovie;

// Appends each TAB-separated, trimmed, non-empty piece of the text (null:
// none).
void SplitTabList(const char* text, std::vector<std::string>& list);

class CKdThreadLoadReviews : public CKdThread {
public:
    struct Settings {
        std::filesystem::path cacheFolder; // Cache/
        // "Settings\Connections" "AutoLoadImages".
        bool loadPictures = true;
        // The largest picture or style sheet fetched for a page.
        std::uint64_t fileLimit = std::uint64_t{4} << 20;
        // Busy experts are tried again after this long.
        std::chrono::milliseconds busyWait{5000};
    };

    // Made on the user-interface thread: the experts already asked for the
    // film are taken from it here.
    CKdThreadLoadReviews(const JobEnvironment& environment, kd::TargetId target, ConnectionSettings connection,
                         std::shared_ptr<const CKdKernel> kernel, std::shared_ptr<const CKdBase> base,
                         CKdMovie& film, Settings settings);
    ~CKdThreadLoadReviews() override;

    JobKind Kind() const override { return JobKind::LoadReviews; }
    CKdMovie* GetFilm() const override { return film_; }

    // The steps of the body, on the calling thread; each throws
    // CKdException once cancelled.
    // True when every expert asked answered 0 or 10001.
    bool RunExperts(bool firstPass);
    std::int32_t LoadFromExpert(const std::shared_ptr<CKdExpert>& expert);
    // True when the page file was rewritten.
    bool RewriteReviewHtml(CKdReview& review, const std::filesystem::path& page, const std::string& address,
                           const std::string& moduleName);
    // A new file of the picture at the address, held for the delivery; null
    // when it cannot be had (not http or https, larger than the limit).
    CKdFile* DownloadImage(const std::string& address, const std::filesystem::path& folder);

    const std::vector<std::uint32_t>& GetTriedExperts() const { return tried_; }

protected:
    kd::ThreadResult Run() override;

private:
    bool IsEligible(const CKdExpert& expert, bool firstPass) const;
    // Whether the database still holds the film (under the model lock).
    bool FilmIsHeld() const;
    // A new file of what the address holds, held for the delivery.
    CKdFile* FetchFile(const std::string& address, const std::filesystem::path& folder, const char* prefix,
                       std::uint32_t mode, const char* headers, std::string type);
    // A file of the address that the delivery or the database has already.
    CKdFile* FindKnownFile(const std::string& address);
    // Takes the file as one of the review's.
    void Attach(CKdReview& review, CKdFile& file, bool first = false);
    bool IsNewFile(const CKdFile* file) const;
    void PostDelivery(std::uint32_t expertId, std::int32_t result);
    static void SendStatusLine(void* context, StatusLine* line);

    const std::shared_ptr<const CKdKernel> kernel_;
    const std::shared_ptr<const CKdBase> base_;
    CKdMovie* const film_;
    const Settings settings_;
    const KdLogSink statusLines_;
    std::vector<std::uint32_t> tried_;
    // What the expert being asked delivers.
    std::vector<std::unique_ptr<CKdReview>> newReviews_;
    std::vector<std::unique_ptr<CKdFile>> newFiles_;
    std::vector<std::pair<CKdFile*, std::string>> storedFiles_;
};
