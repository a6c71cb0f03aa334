/*
 * Feeds listings to the window in a loop: each cycle recognises the files in the incoming folders,
 * sends what was found, and then either takes a download step over the experts or checks start
 * times and waits. A download is spread over several cycles, with its place kept in position_,
 * sweep_ and passComplete_, so files fetched in one cycle are recognised at the start of the next.
 * The model lock is taken for short reads and let go before a download or a send. Prepare must
 * come first, and Cleanup follows however the loop ends.
 */
#include "loading/CKdThreadLoadPrograms.h"

#include <algorithm>
#include <unordered_set>

#include "core/CKdBase.h"
#include "core/CKdBinaryExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdScriptExpert.h"
#include "core/CatalogueLookup.h"
#include "core/FileHelpers.h"
#include "core/TvDate.h"
#include "loading/AdvicesCollector.h"
#include "loading/DeliveryImport.h"
#include "loading/DeliveryPreparation.h"
#include "loading/IncomingListings.h"
#include "loading/IncomingPaths.h"
#include "loading/ListingContext.h"
#include "loading/RecommendationsClient.h"
#include "loading/SessionHttpHost.h"
#include "loading/StartTimeCheck.h"
#include "platform/jobs/CKdException.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

namespace {

// With this bit set in the auto-load mask, IsEligible accepts an expert even when its needs-run
// value is 0.
constexpr std::uint16_t kAutoLoadAlways = 0x40;

std::string Text(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

bool IsEmpty(const ProgramsDelivery& delivery)
{
    return delivery.newTopics.empty() && delivery.newReviews.empty() && delivery.newFilms.empty()
           && delivery.newFiles.empty() && delivery.bindings.empty() && delivery.retestTopics.empty()
           && delivery.duplicateReviews.empty() && delivery.determinations.empty()
           && delivery.confirmedTopics.empty();
}

// Success and postponed both count as an orderly outcome. RunExperts outside fast mode stops at
// the first expert that gives one of them, and RunCycle reports a pass as failed for a result that
// is neither.
bool IsPlanned(std::int32_t result)
{
    return result == KD_RESULT_SUCCESS || result == KD_RESULT_POSTPONED;
}

} // namespace

CKdThreadLoadPrograms::CKdThreadLoadPrograms(const JobEnvironment& environment, kd::TargetId target,
                                             ConnectionSettings connection, std::shared_ptr<const CKdKernel> kernel,
                                             std::shared_ptr<const CKdBase> base, std::time_t newestAdvice,
                                             Settings settings, DownloadRequest downloadRequested,
                                             CatalogueOpener openCatalogue)
    : CKdThread(environment, target, std::move(connection)), kernel_(std::move(kernel)), base_(std::move(base)),
      newestAdvice_(newestAdvice), settings_(std::move(settings)), downloadRequested_(std::move(downloadRequested)),
      openCatalogue_(std::move(openCatalogue))
{
}

CKdThreadLoadPrograms::~CKdThreadLoadPrograms() = default;

void CKdThreadLoadPrograms::PostStatus(const char* utf8) { PostText(kd::ThreadDataCode::StatusText, Text(utf8)); }

void CKdThreadLoadPrograms::PostClear() { PostText(kd::ThreadDataCode::StatusText, std::nullopt); }

void CKdThreadLoadPrograms::PostResult(std::int32_t result)
{
    PostData(kd::JobMessage::DataValue(kd::ThreadDataCode::DownloadResult, result));
}

kd::ThreadResult CKdThreadLoadPrograms::Run()
{
    try {
        const kd::NamedLock lock =
            LockJobKind(kLockName, [this] { PostStatus("Прерываем предыдущее обновление программ..."); });
        Prepare();
        while (!IsCancelled())
            RunCycle();
        // The loop is left without an exception only when the job is cancelled; the throw sends
        // that case down the same path as an exception raised inside a cycle.
        throw kd::CKdException();
    } catch (...) {
        // A failure ends the job as a cancellation does.
    }
    Cleanup();
    PostClear();
    return IsCancelled() ? kd::ThreadResult::Cancelled : kd::ThreadResult::Done;
}

void CKdThreadLoadPrograms::Prepare()
{
    std::error_code ignored;
    fs::create_directories(settings_.folders.incomingCache, ignored);
    // An opener that throws leaves the pointer null. Deliver then passes null to the preparation,
    // and the job goes on without an encyclopedia.
    if (openCatalogue_) {
        try {
            catalogue_ = openCatalogue_();
        } catch (const std::exception&) {
            catalogue_.reset();
        }
    }
    const kd::ModelLock::ReadGuard reading(GetModelLock());
    // Seeded from the database only while still 0, so that calling Prepare again does not set a
    // counter in use back to an earlier key.
    if (results_.GetListingCounter() == 0)
        results_.SetListingCounter(FirstListingKey(*base_));
    context_ = std::make_unique<ListingContext>(ListingContext{*base_, *kernel_, results_, &CancelFlag()});
    context_->moduleCancel = ModuleCancelFlag();
    listings_ = std::make_unique<IncomingListings>(*context_, settings_.folders, loaded_, settings_.limits);
    listings_->Scanner().status = [this](std::optional<std::string> text) {
        PostText(kd::ThreadDataCode::StatusText, std::move(text));
    };
}

// One turn of the loop. Recognition and delivery come before the download branch, so when
// RunExperts completes a pass, the files of its last expert are recognised and sent in the next
// turn before that turn reports the end of the pass.
void CKdThreadLoadPrograms::RunCycle()
{
    CheckPoint();
    if (!listings_)
        Prepare();
    {
        // Recognition reads the database and the kernel throughout.
        const kd::ModelLock::ReadGuard reading(GetModelLock());
        listings_->RunCycle();
    }
    // The read guard is closed before this call, because the window that receives the delivery
    // changes the very database the guard protects.
    Deliver();

    if (downloadRequested_ && downloadRequested_()) {
        if (passComplete_) {
            CheckStartTimes();
            const std::int32_t result = LoadAdvices();
            PostResult(result);
            PostClear();
            // This ends a pass, not the job. The loop runs on, and the three resets below make the
            // next request start again at the first expert of the first sweep.
            kd::JobMessage finished = kd::JobMessage::Finished(
                IsPlanned(result) ? kd::ThreadResult::Done : kd::ThreadResult::Failed, Identity());
            SendData(finished);
            position_ = 0;
            sweep_ = 0;
            // Outside fast mode this usually asks only part of the experts and leaves the pass
            // open. After a success the analysis text stays up, as the next cycle has new files to
            // recognise; other results clear the status.
            passComplete_ = false;
        } else if (RunExperts() != KD_RESULT_SUCCESS) {
            PostClear();
        } else {
            PostStatus("Идёт анализ загруженных программ...");
        }
        // No idle wait while a download is requested, so the next cycle takes up the pass at once.
        return;
    }
    bool unchecked = false;
    {
        const kd::ModelLock::ReadGuard reading(GetModelLock());
        unchecked = StartTimeCheck::HasUncheckedListings(*base_, results_.GetListingCounter());
    }
    if (unchecked) {
        CheckStartTimes();
        PostClear();
    } else {
        Sleep(settings_.idleWait);
    }
}

// Turns the topics recognised so far into one delivery. The loaded records are pruned only on the
// two paths that send nothing, since a sent delivery points at that list.
bool CKdThreadLoadPrograms::Deliver()
{
    if (results_.Topics().empty()) {
        PostClear();
        PruneLoadedRecords();
        return false;
    }
    PostStatus("Идёт анализ загруженных программ...");
    auto delivery = std::make_unique<ProgramsDelivery>();
    {
        const kd::ModelLock::ReadGuard reading(GetModelLock());
        *delivery = DeliveryPreparation::Prepare(results_.Topics(), results_.Announcements(), *base_, *kernel_,
                                                 catalogue_.get());
    }
    PostClear();
    if (IsEmpty(*delivery)) {
        PruneLoadedRecords();
        return false;
    }
    // The delivery borrows the job's own list and does not own it, so the records have to stay in
    // place while the window handles the message.
    delivery->loadedFiles = &loaded_;
    kd::JobMessage message = kd::JobMessage::Data(kd::ThreadDataCode::ProgramsDelivery, std::move(delivery));
    SendData(message);
    return true;
}

void CKdThreadLoadPrograms::PruneLoadedRecords()
{
    // Folder entries and records are compared by the same key that LoadFromExpert stores, so both
    // sides must go through IncomingPathKey. A record with two files stays while either is still
    // in the folder; a record with no names is dropped.
    std::unordered_set<std::string> waiting;
    std::error_code error;
    for (fs::directory_iterator it(settings_.folders.incomingCache, error), end; !error && it != end;
         it.increment(error))
        waiting.insert(IncomingPathKey(it->path()));
    std::erase_if(loaded_, [&](const std::unique_ptr<CKdLoaded>& record) {
        return std::none_of(record->FileNames().begin(), record->FileNames().end(),
                            [&](const std::string& name) { return waiting.count(name) != 0; });
    });
}

// Needs a reason to run, a nonzero rating, the online bit, and programmes or announcements set in
// both masks: an expert that offers only programmes but is set to auto-load only announcements is
// refused. Sweep 0 takes those whose common value is 0 and sweep 1 the others, so no expert fits
// both. The caller holds the model lock.
bool CKdThreadLoadPrograms::IsEligible(const CKdExpert& expert, int sweep) const
{
    const std::uint16_t types = expert.GetDataTypes();
    const std::uint16_t autoLoad = expert.GetAutoLoad();
    if (expert.GetNeedsRun() == 0 && (autoLoad & kAutoLoadAlways) == 0)
        return false;
    if (expert.GetRating() == 0 || (types & KD_DATA_ONLINE) == 0)
        return false;
    const bool programmes = (types & KD_DATA_PROGRAMS) != 0 && (autoLoad & KD_DATA_PROGRAMS) != 0;
    const bool announcements = (types & KD_DATA_ANNOUNCES) != 0 && (autoLoad & KD_DATA_ANNOUNCES) != 0;
    if (!programmes && !announcements)
        return false;
    return sweep == 0 ? expert.GetCommon() == 0 : expert.GetCommon() != 0;
}

// Goes on from the place where the last call stopped. Outside fast mode, with experts at positions
// 0, 1 and 2, if 0 fails and 1 succeeds, the call returns success with position_ at 2, and the
// next call begins there. In fast mode one call covers all that is left of the pass and returns
// success if at least one expert succeeded, else postponed.
std::int32_t CKdThreadLoadPrograms::RunExperts()
{
    std::int32_t result = KD_RESULT_POSTPONED;
    bool busy = false;
    while (sweep_ < 2) {
        CKdKernel::ExpertList experts;
        {
            const kd::ModelLock::ReadGuard reading(GetModelLock());
            // A copy of the list is taken under the lock. Its shared pointers keep the experts
            // alive while they are called without the lock, which a download could otherwise hold
            // for a long time.
            experts = kernel_->GetExperts();
        }
        for (; position_ < experts.size(); ++position_) {
            CheckPoint();
            const std::shared_ptr<CKdExpert>& expert = experts[position_];
            {
                const kd::ModelLock::ReadGuard reading(GetModelLock());
                if (!expert || !IsEligible(*expert, sweep_))
                    continue;
            }
            const std::optional<std::int32_t> called =
                CallExpertIfFree(*expert, [&] { return LoadFromExpert(expert); });
            // No value means the expert was in use elsewhere. It is passed over for this sweep,
            // and the flag causes the wait before the next step.
            if (!called) {
                busy = true;
                continue;
            }
            const std::int32_t loaded = *called;
            if (!settings_.fastLoadMode) {
                if (IsPlanned(loaded)) {
                    // The return skips the loop's own increment. Without this one the next call
                    // would ask the same expert again, and the pass would not advance.
                    ++position_;
                    return loaded;
                }
                result = loaded;
            } else if (loaded == KD_RESULT_SUCCESS) {
                result = KD_RESULT_SUCCESS;
            }
        }
        CheckPoint();
        if (busy)
            Sleep(settings_.busyWait);
        position_ = 0;
        ++sweep_;
    }
    // Reached only when both sweeps have run to their end; the early return above leaves the flag
    // down. RunCycle reads it in the next cycle to close the pass.
    passComplete_ = true;
    return result;
}

RequestMatrix CKdThreadLoadPrograms::BuildRequestMatrix(const CKdExpert& expert) const
{
    const kd::ModelLock::ReadGuard reading(GetModelLock());
    return RequestMatrix::Build(*base_, *kernel_, expert, CurrentTime());
}

// Asks one expert for the channel-days it lacks and records each file it lists, so that later
// recognition can tie the files to their source. The result is posted to the window as well as
// returned. RunExperts calls this only through CallExpertIfFree.
std::int32_t CKdThreadLoadPrograms::LoadFromExpert(const std::shared_ptr<CKdExpert>& expert)
{
    SetCurrentExpert(expert);
    const RequestMatrix matrix = BuildRequestMatrix(*expert);
    // With no channel-day left to ask for, no session is opened; postponed counts as an orderly
    // outcome in IsPlanned.
    if (matrix.Empty())
        return KD_RESULT_POSTPONED;
    std::int32_t result = KD_RESULT_ERROR;
    try {
        std::string title;
        std::shared_ptr<const kd::ModuleLibrary> module;
        {
            const kd::ModelLock::ReadGuard reading(GetModelLock());
            title = expert->GetTitle();
            // The job below gets a raw pointer to this module, so the shared pointer has to live
            // until LoadPrograms has returned. The matrix, whose status part is also passed by
            // address, must do the same.
            module = kernel_->GetRecognitionModule();
        }
        PostText(kd::ThreadDataCode::StatusText,
                 kd::Format(Text("Идёт загрузка программ: %s...").c_str(), title.c_str()));
        if (!OpenSession()) {
            PostClear();
            PostResult(KD_RESULT_ERROR);
            return KD_RESULT_ERROR;
        }
        const fs::path& logFolder = dynamic_cast<const CKdScriptExpert*>(expert.get()) != nullptr
                                        ? settings_.folders.sites
                                        : settings_.folders.libs;
        ProgramsJob job;
        job.recognitionModule = module.get();
        job.host = &SessionHttpHost();
        job.session = GetSession();
        job.proxyUser = GetProxyUser();
        job.proxyPassword = GetProxyPassword();
        job.channels = matrix.channels;
        job.firstDay = matrix.firstDay;
        job.dayCount = matrix.dayCount;
        job.statusMatrix = &matrix.status;
        job.cacheFolder = IncomingPathText(settings_.folders.cache / "");
        job.incomingFolder = IncomingPathText(settings_.folders.incomingCache / "");
        job.logFolder = IncomingPathText(logFolder / "");
        job.cancel = ModuleCancelFlag();
        LoadedFileList files;
        result = expert->LoadPrograms(job, files);

        switch (result) {
        case KD_RESULT_SUCCESS:
        case KD_RESULT_MISSING:
            break;
        case KD_RESULT_POSTPONED:
            PostStatus("...новые телепрограммы не обнаружены!");
            break;
        case KD_RESULT_ERROR:
            PostStatus("...невозможно загрузить телепрограмму!");
            break;
        default:
            PostStatus("...произошла неизвестная ошибка!");
            break;
        }
        // The list is walked whatever the result was, so files that were listed before an expert
        // reported an error get their records too.
        for (const LoadedFileNode* node = files.Head(); node != nullptr; node = node->next) {
            if (node->path == nullptr || *node->path == '\0')
                continue;
            std::vector<std::uint16_t> pairs;
            // The count is checked before it sizes the copy: it must lie between 1 and
            // kChannelSlots. A pair is two 16-bit values, so a count of 3 copies 6 of them. With a
            // count outside the range the record is still made, without pairs.
            if (node->pairs != nullptr && node->pairCount > 0
                && node->pairCount <= static_cast<std::int32_t>(CKdBase::kChannelSlots))
                pairs.assign(node->pairs, node->pairs + 2 * node->pairCount);
            loaded_.push_back(std::make_unique<CKdLoaded>(node->expertId, node->firstDay, node->lastDay,
                                                          node->dataTime, node->notBefore,
                                                          IncomingPathKey(fs::path(node->path)), std::move(pairs)));
        }
    } catch (const kd::CKdException&) {
        // Turned into a result so that the steps below still let go of the expert and the session
        // and post the outcome. After a cancellation the next CheckPoint in RunExperts ends the
        // job.
        result = KD_RESULT_ERROR;
    } catch (const std::exception&) {
        result = KD_RESULT_ERROR;
    }
    SetCurrentExpert(nullptr);
    CloseSession();
    PostClear();
    PostResult(result);
    return result;
}

// Looks first, so that the status text appears only when there is something to check. The
// corrections are worked out under a second guard and sent after it has closed; an empty result
// sends nothing.
void CKdThreadLoadPrograms::CheckStartTimes()
{
    std::optional<StartTimeCorrections> corrections;
    {
        const kd::ModelLock::ReadGuard reading(GetModelLock());
        if (!StartTimeCheck::HasUncheckedListings(*base_, results_.GetListingCounter()))
            return;
    }
    PostText(kd::ThreadDataCode::StatusText, StartTimeCheck::StatusText());
    {
        const kd::ModelLock::ReadGuard reading(GetModelLock());
        StartTimeCheck check(*base_, *kernel_);
        corrections = check.CheckStartTimes(results_.GetListingCounter());
    }
    PostClear();
    if (!corrections)
        return;
    kd::JobMessage message = kd::JobMessage::Data(kd::ThreadDataCode::StartTimeCorrections,
                                                  std::make_unique<StartTimeCorrections>(std::move(*corrections)));
    SendData(message);
}

// Each value returned here is success or postponed, and IsPlanned accepts both, so a server that
// cannot be reached does not make the pass end as failed.
std::int32_t CKdThreadLoadPrograms::LoadAdvices()
{
    std::optional<std::string> body;
    {
        const kd::ModelLock::ReadGuard reading(GetModelLock());
        body = RecommendationsClient::BuildAdvicesRequest(*kernel_, *base_, newestAdvice_);
    }
    // Having nothing to ask, or no server to ask, counts as success and opens no session.
    if (!body || settings_.serverRoot.empty())
        return KD_RESULT_SUCCESS;
    PostStatus("Идёт поиск новых рекомендаций...");
    if (!OpenSession()) {
        PostClear();
        return KD_RESULT_POSTPONED;
    }
    auto delivery = std::make_unique<AdvicesDelivery>();
    bool outcome = false;
    try {
        const std::optional<std::string> answer = RecommendationsClient::PostAdvicesRequest(
            *GetSession(), settings_.serverRoot, settings_.folders.cache, *body);
        if (answer) {
            const kd::ModelLock::ReadGuard reading(GetModelLock());
            AdvicesCollector collector(*base_, *kernel_, *delivery);
            outcome = AdvicesAnswer::ParseAdvicesAnswer(
                *answer, [&](const AdviceRecord& record) { collector.StoreAdvice(record); }, newestAdvice_);
            collector.Finish();
        }
    } catch (const kd::CKdException&) {
        // The exception travels on through RunCycle to Run, so the session is closed before it
        // leaves.
        CloseSession();
        throw;
    }
    // Does not depend on the outcome: advices or films collected from an answer that was judged
    // unsuccessful are still handed over.
    if (!delivery->newAdvices.empty() || !delivery->newFilms.empty()) {
        kd::JobMessage message = kd::JobMessage::Data(kd::ThreadDataCode::AdvicesDelivery, std::move(delivery));
        SendData(message);
    }
    CloseSession();
    PostClear();
    return outcome ? KD_RESULT_SUCCESS : KD_RESULT_POSTPONED;
}

void CKdThreadLoadPrograms::Cleanup()
{
    // The listings were built from the context and the loaded records, so they are let go before
    // either of those.
    listings_.reset();
    context_.reset();
    catalogue_.reset();
    loaded_.clear();
    results_.Topics().clear();
    results_.Announcements().clear();
    SetCurrentExpert(nullptr);
    CloseSession();
    DeleteFilesInFolder(settings_.folders.incomingCache);
}
