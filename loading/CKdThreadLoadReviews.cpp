/*
 * Collects reviews of one film from the experts and posts them to the window, one delivery for
 * each expert called. Run makes two passes; in each, an expert saves pages to a folder named after
 * its module, the links in each page are exchanged for local file names while pictures and style
 * sheets are fetched, and the page becomes a review with its files. newReviews_, newFiles_ and
 * storedFiles_ gather the finds of the current expert and are emptied between experts. The model
 * lock is held for short reads, not during downloads.
 */
#include "loading/CKdThreadLoadReviews.h"

#include <algorithm>
#include <cstdlib>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/FileHelpers.h"
#include "core/ReviewPageList.h"
#include "core/ReviewsDelivery.h"
#include "loading/DownloadFile.h"
#include "loading/IncomingPaths.h"
#include "loading/ReviewHtmlRewriter.h"
#include "loading/SessionHttpHost.h"
#include "loading/TemporaryFile.h"
#include "loading/ThreadDataPayloads.h"
#include "platform/jobs/CKdException.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

namespace {

// Both are bits of the auto-load mask: the first makes up for a needs-run value of 0, the second
// is required in either pass.
constexpr std::uint16_t kAutoLoadAlways = 0x40;
constexpr std::uint16_t kAutoLoadReviews = 0x04;
constexpr const char* kPictureHeaders =
    "Accept: */*\r\nAccept: image/gif\r\nAccept: image/x-xbitmap\r\nAccept: image/jpeg\r\nUser-Agent: %s\r\n";
constexpr const char* kStyleSheetHeaders = "Accept: text/*\r\nUser-Agent: %s\r\n";

// The film's description for a plug-in, freed with the plug-in's allocator.
struct Query {
    ReviewQuery block{};
    Query() = default;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query()
    {
        // The block starts zeroed and free accepts null, so a query that was never filled, as when
        // the film is gone, is released the same way.
        std::free(block.russianTitles);
        std::free(block.originalTitles);
        std::free(block.directors);
        std::free(block.nativeDirectors);
        std::free(block.countries);
    }
};

bool IsWebAddress(const std::string& address)
{
    // Eight characters are enough for the longer of the two prefixes, and lowering them makes the
    // test ignore case.
    const std::string lower = kd::ToLower(address.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

// The type of a picture by the address: what follows its last ".", when it
// may become a file name's extension.
std::string PictureType(const std::string& address)
{
    // "photo.jpg" gives "jpg". An address without a dot, or with nothing after the last one, gives
    // an empty type.
    const std::size_t dot = address.rfind('.');
    if (dot == std::string::npos || dot + 1 >= address.size())
        return {};
    const std::string type = address.substr(dot + 1);
    return CKdFile::IsSafeType(type) ? type : std::string();
}

// Whether the path lies inside the folder, as the page a plug-in saved must.
bool IsInside(const fs::path& path, const fs::path& folder)
{
    // Both paths are normalised as text first, so steps upward cannot hide in the middle:
    // "rev/../x.htm" against "rev" comes out as "../x.htm" and is refused. An empty result means
    // that no relative path exists between the two.
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// Deletes the page files of a list that is not imported; only files of the
// review folder are touched.
void DiscardPages(const ReviewPage* page, const fs::path& folder)
{
    for (; page != nullptr; page = page->next) {
        if (page->path == nullptr || *page->path == '\0')
            continue;
        fs::path file = page->path;
        if (file.is_relative())
            file = folder / file;
        std::error_code ignored;
        if (IsInside(file, folder))
            fs::remove(file, ignored);
    }
}

} // namespace

void SplitTabList(const char* text, std::vector<std::string>& list)
{
    if (text == nullptr)
        return;
    // Pieces are trimmed and empty ones dropped, so "A\t\t B " adds "A" and "B". They are appended
    // to what the list already holds, and a null text adds nothing.
    std::string_view rest = text;
    while (true) {
        const std::size_t tab = rest.find('\t');
        std::string piece = kd::Trimmed(rest.substr(0, tab));
        if (!piece.empty())
            list.push_back(std::move(piece));
        if (tab == std::string_view::npos)
            break;
        rest.remove_prefix(tab + 1);
    }
}

// The tried list starts with the experts the film was already asked of, so this job passes over
// them.
CKdThreadLoadReviews::CKdThreadLoadReviews(const JobEnvironment& environment, kd::TargetId target,
                                           ConnectionSettings connection, std::shared_ptr<const CKdKernel> kernel,
                                           std::shared_ptr<const CKdBase> base, CKdMovie& film, Settings settings)
    : CKdThread(environment, target, std::move(connection)), kernel_(std::move(kernel)), base_(std::move(base)),
      film_(&film), settings_(std::move(settings)), statusLines_{this, &CKdThreadLoadReviews::SendStatusLine},
      tried_(film.AskedExperts())
{
}

CKdThreadLoadReviews::~CKdThreadLoadReviews() = default;

kd::ThreadResult CKdThreadLoadReviews::Run()
{
    const bool first = RunExperts(true);
    // Kept in a variable of its own: inside the && below, the second pass would be skipped
    // whenever the first had failed.
    const bool second = RunExperts(false);
    return first && second ? kd::ThreadResult::Done : kd::ThreadResult::Failed;
}

// Compares addresses only, so the film is not touched before it is known to be still in the
// database. The caller must hold the model lock.
bool CKdThreadLoadReviews::FilmIsHeld() const
{
    return std::any_of(base_->Movies().begin(), base_->Movies().end(),
                       [this](const std::unique_ptr<CKdMovie>& film) { return film.get() == film_; });
}

// The first pass is limited to experts with the local-title bit; the second drops that limit and
// so reaches the others. The tried list keeps an expert called in the first pass from being called
// again.
bool CKdThreadLoadReviews::IsEligible(const CKdExpert& expert, bool firstPass) const
{
    const std::uint16_t types = expert.GetDataTypes();
    const std::uint16_t autoLoad = expert.GetAutoLoad();
    if (expert.GetNeedsRun() == 0 && (autoLoad & kAutoLoadAlways) == 0)
        return false;
    if (expert.GetRating() == 0 || (types & KD_DATA_REVIEWS) == 0 || (types & KD_DATA_ONLINE) == 0
        || (autoLoad & kAutoLoadReviews) == 0)
        return false;
    if (firstPass && (types & KD_DATA_LOCAL_TITLE) == 0)
        return false;
    return std::find(tried_.begin(), tried_.end(), expert.GetId()) == tried_.end();
}

bool CKdThreadLoadReviews::RunExperts(bool firstPass)
{
    bool outcome = true;
    // Goes round until no eligible expert was busy. If the second of three is busy, the first
    // round calls the first and third, and after the wait the next round calls only the second, as
    // the others are in tried_ by then.
    while (true) {
        bool allFree = true;
        CKdKernel::ExpertList experts;
        {
            const kd::ModelLock::ReadGuard reading(GetModelLock());
            experts = kernel_->GetExperts();
        }
        for (const std::shared_ptr<CKdExpert>& expert : experts) {
            CheckPoint();
            std::uint32_t id = 0;
            {
                const kd::ModelLock::ReadGuard reading(GetModelLock());
                if (!expert || !IsEligible(*expert, firstPass))
                    continue;
                id = expert->GetId();
            }
            newReviews_.clear();
            newFiles_.clear();
            storedFiles_.clear();
            const std::optional<std::int32_t> result =
                CallExpertIfFree(*expert, [&] { return LoadFromExpert(expert); });
            if (!result) {
                // Not added to tried_, which is what lets the next round come back to this expert.
                allFree = false;
                continue;
            }
            if (*result != KD_RESULT_SUCCESS && *result != KD_RESULT_MISSING)
                outcome = false;
            // Added whatever the result, so an expert that failed is not asked again by this job.
            // A delivery follows even without reviews, telling the window which expert answered
            // and how.
            tried_.push_back(id);
            PostDelivery(id, *result);
        }
        CheckPoint();
        if (allFree)
            return outcome;
        Sleep(settings_.busyWait);
    }
}

void CKdThreadLoadReviews::PostDelivery(std::uint32_t expertId, std::int32_t result)
{
    auto delivery = std::make_unique<ReviewsDelivery>();
    delivery->film = film_;
    delivery->expertId = expertId;
    delivery->result = result;
    delivery->reviews = std::move(newReviews_);
    // The reviews point at these files, so both travel together. Moving the list hands over
    // ownership without moving the files themselves, and those pointers stay valid.
    delivery->newFiles = std::move(newFiles_);
    delivery->storedFiles = std::move(storedFiles_);
    {
        const kd::ModelLock::ReadGuard reading(GetModelLock());
        for (const auto& topic : base_->Topics())
            if (topic->GetFilm() == film_)
                delivery->topics.push_back(topic.get());
    }
    // The standard leaves open what a moved-from container holds, so the lists are emptied
    // explicitly before the next expert uses them.
    newReviews_.clear();
    newFiles_.clear();
    storedFiles_.clear();
    PostData(kd::JobMessage::Data(kd::ThreadDataCode::ReviewsDelivery, std::move(delivery)));
}

// A static callback for the plug-in, with the job passed as its context. It takes over the line:
// the text is copied into the payload first, then the text and the block are freed with the C
// allocator.
void CKdThreadLoadReviews::SendStatusLine(void* context, StatusLine* line)
{
    if (line == nullptr)
        return;
    auto payload = std::make_unique<ProtocolLine>();
    payload->owner = static_cast<CKdMovie*>(line->owner);
    payload->text = line->text != nullptr ? line->text : "";
    std::free(line->text);
    std::free(line);
    kd::JobMessage message;
    message.message = kd::WM_PROTOCOL_LINE;
    message.payload = kd::JobPayload(std::move(payload));
    try {
        static_cast<CKdThreadLoadReviews*>(context)->SendData(message);
    } catch (const std::exception&) {
        // A line that cannot go is dropped.
    }
}

std::int32_t CKdThreadLoadReviews::LoadFromExpert(const std::shared_ptr<CKdExpert>& expert)
{
    Query query;
    std::string moduleName;
    {
        const kd::ModelLock::ReadGuard reading(GetModelLock());
        // The film may have been removed since the job was made. The test and the reading of its
        // description share one guard, so it cannot go in between; if it is gone, the exception
        // ends the job.
        if (!FilmIsHeld())
            throw kd::CKdException();
        film_->FillReviewItem(query.block);
        const std::string module = expert->GetModuleName();
        // Cuts a four-character ending and lowers the rest, so "Kino.dll" becomes "kino". A name
        // shorter than four characters becomes empty.
        moduleName = kd::ToLower(module.substr(0, module.size() >= 4 ? module.size() - 4 : 0));
    }
    // The name is about to become a folder under the cache folder, and RewriteReviewHtml builds
    // the same path from it, so it has to be a plain name.
    if (!kd::IsPlainFileName(moduleName))
        return KD_RESULT_ERROR;
    const fs::path folder = settings_.cacheFolder / kd::Cp1251ToUtf8(moduleName);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    SetCurrentExpert(expert);
    if (!OpenSession()) {
        SetCurrentExpert(nullptr);
        return KD_RESULT_ERROR;
    }
    std::int32_t result = KD_RESULT_ERROR;
    try {
        ReviewsJob job;
        job.host = &SessionHttpHost();
        job.session = GetSession();
        job.proxyUser = GetProxyUser();
        job.proxyPassword = GetProxyPassword();
        job.statusLines = &statusLines_;
        job.query = &query.block;
        job.pageFolder = IncomingPathText(folder / "");
        job.cancel = ModuleCancelFlag();
        ReviewPageList pages;
        result = expert->LoadReviews(job, pages);
        const std::uint32_t id = expert->GetId();
        SetCurrentExpert(nullptr);
        // A search that failed on some pages (its status lines said which)
        // still hands over the pages it did fetch.
        if (IsCancelled() || (result != KD_RESULT_SUCCESS && result != KD_RESULT_ERROR)) {
            // These pages will not be imported, so their files are removed here; the import loop,
            // which deletes each page after reading it, is not reached.
            DiscardPages(pages.Head(), folder);
            CloseSession();
            return result;
        }
        for (const ReviewPage* page = pages.Head(); page != nullptr; page = page->next) {
            if (page->path == nullptr || *page->path == '\0')
                continue;
            fs::path file = page->path;
            if (file.is_relative())
                file = folder / file;
            // Only a page of the review folder is read and deleted.
            if (!IsInside(file, folder))
                continue;
            const std::string address = page->address != nullptr ? page->address : "";
            auto review = std::make_unique<CKdReview>(film_, id, page->source != nullptr ? page->source : "", false);
            // Replaces the page on disk, so it has to come before LoadFromDisk. When it fails, the
            // page is loaded as it was fetched.
            RewriteReviewHtml(*review, file, address, moduleName);
            auto text = std::make_unique<CKdFile>(address);
            if (text->LoadFromDisk(file, "htm"))
                Attach(*review, *newFiles_.emplace_back(std::move(text)), true);
            fs::remove(file, ignored);
            SplitTabList(page->russianTitles, review->RussianTitles());
            SplitTabList(page->originalTitles, review->OriginalTitles());
            SplitTabList(page->directors, review->RussianDirectors());
            SplitTabList(page->nativeDirectors, review->NativeDirectors());
            // The year is kept in one byte as an offset from 1800: 1994 is stored as 194, and the
            // range runs from 1801 to 2055. Years outside it become 0.
            review->SetYear(page->year > 1800 && page->year <= 1800 + 255 ? static_cast<std::uint8_t>(page->year - 1800)
                                                                          : 0);
            if (page->countries != nullptr)
                review->Countries().assign(page->countries, page->countries + page->countryCount);
            if (page->genres != nullptr)
                review->Genres().assign(page->genres, page->genres + page->genreCount);
            newReviews_.push_back(std::move(review));
        }
    } catch (const std::exception&) {
        // Reviews finished before the exception stay in newReviews_, so without a cancellation
        // they are still posted along with the error.
        result = IsCancelled() ? KD_RESULT_CANCELLED : KD_RESULT_ERROR;
    }
    SetCurrentExpert(nullptr);
    CloseSession();
    if (IsCancelled())
        throw kd::CKdException();
    return result;
}

bool CKdThreadLoadReviews::IsNewFile(const CKdFile* file) const
{
    return std::any_of(newFiles_.begin(), newFiles_.end(),
                       [file](const std::unique_ptr<CKdFile>& made) { return made.get() == file; });
}

void CKdThreadLoadReviews::Attach(CKdReview& review, CKdFile& file, bool first)
{
    auto& files = review.Files();
    files.insert(first ? files.begin() : files.end(), &file);
    // The job counts its own files; the database's are counted when merged.
    if (IsNewFile(&file))
        file.AddReference();
}

// Looks among the job's own new files before the database, so a picture shared by several pages is
// downloaded once. A file found in the database is noted once with its address, for the delivery
// to name it.
CKdFile* CKdThreadLoadReviews::FindKnownFile(const std::string& address)
{
    for (const auto& file : newFiles_)
        if (file->GetName() == address)
            return file.get();
    const kd::ModelLock::ReadGuard reading(GetModelLock());
    CKdFile* stored = base_->FindFile(address);
    if (stored != nullptr
        && std::none_of(storedFiles_.begin(), storedFiles_.end(),
                        [stored](const auto& held) { return held.first == stored; }))
        storedFiles_.emplace_back(stored, address);
    return stored;
}

bool CKdThreadLoadReviews::RewriteReviewHtml(CKdReview& review, const fs::path& page, const std::string& address,
                                             const std::string& moduleName)
{
    try {
        const std::optional<std::string> text = ReadWholeFile(page);
        if (!text)
            return false;
        const fs::path folder = settings_.cacheFolder / kd::Cp1251ToUtf8(moduleName);
        int number = 0;
        const auto resolve = [&](const std::string& link,
                                 ReviewHtmlRewriter::Kind kind) -> std::optional<std::string> {
            CKdFile* file = FindKnownFile(link);
            // Reached with null only when the address is not known yet. Style sheets are fetched
            // regardless of the picture setting; pictures need it to be on.
            if (file == nullptr && (kind == ReviewHtmlRewriter::Kind::StyleSheet || settings_.loadPictures))
                file = kind == ReviewHtmlRewriter::Kind::Picture
                           ? DownloadImage(link, folder)
                           : FetchFile(link, folder, "css", kTransferText, kStyleSheetHeaders, "css");
            if (file == nullptr)
                return std::nullopt;
            Attach(review, *file);
            // The number counts the files attached to this review, so the first, if a jpg, becomes
            // a bell character followed by "001.jpg". Attaching and counting must stay in step,
            // since the number matches the file's place in the review's list.
            return kd::Format("\a%03d.%s", ++number, file->GetType().c_str());
        };
        const std::string rewritten = ReviewHtmlRewriter::Rewrite(*text, address, resolve);
        // The new text is written to a temporary file in the same folder and then renamed over the
        // page, so a failed write leaves the fetched page as it was.
        TemporaryFile written = TemporaryFile::Make(folder, "rvw");
        if (written.Empty() || !WriteWholeFile(written.Path(), rewritten))
            return false;
        std::error_code error;
        fs::rename(written.Path(), page, error);
        if (error)
            return false;
        // The file now bears the page's name, so the temporary one is given up only after the
        // rename has succeeded.
        written.Release();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

CKdFile* CKdThreadLoadReviews::DownloadImage(const std::string& address, const fs::path& folder)
{
    return FetchFile(address, folder, "img", kTransferBinary, kPictureHeaders, PictureType(address));
}

// Gives null on each failure, and the link is then left without a file. Only a download that is
// complete and not empty joins newFiles_, where FindKnownFile will meet it when the same link
// comes up again.
CKdFile* CKdThreadLoadReviews::FetchFile(const std::string& address, const fs::path& folder, const char* prefix,
                                         std::uint32_t mode, const char* headers, std::string type)
{
    if (!IsWebAddress(address) || GetSession() == nullptr)
        return nullptr;
    // Has to outlive LoadFromDisk below, which reads the downloaded bytes back from this path.
    const TemporaryFile temporary = TemporaryFile::Make(folder, prefix);
    if (temporary.Empty())
        return nullptr;
    std::time_t stored = 0;
    if (DownloadFile(*GetSession(), address, temporary.Path(), mode,
                     kd::Format(headers, std::string(kd::kAgentText).c_str()), stored, false,
                     settings_.fileLimit) != 1)
        return nullptr;
    auto file = std::make_unique<CKdFile>(address);
    if (!file->LoadFromDisk(temporary.Path(), std::move(type)) || file->GetSize() == 0)
        return nullptr;
    // The list owns the file through a pointer, so the address returned here stays valid when the
    // list grows.
    return newFiles_.emplace_back(std::move(file)).get();
}
