/*
 * Runs a database search for repeats of a sample topic as a job and posts what it finds to the
 * target window. Texts from the search go out as progress messages, and one finishing message then
 * carries the results. Cancel only raises flags, so that message is posted whenever the search
 * returns, even a stopped one.
 */
#include "loading/CKdThreadFindDuplicates.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/CKdBase.h"
#include "core/TextPostSink.h"

namespace {

class ProgressTexts : public TextPostSink {
public:
    explicit ProgressTexts(std::function<void(kd::JobMessage)> post) : post_(std::move(post)) {}
    void Post(std::string text) override
    {
        post_(kd::JobMessage::Data(kd::ThreadDataCode::DuplicateSearchProgress,
                                   std::make_unique<std::string>(std::move(text))));
    }

private:
    std::function<void(kd::JobMessage)> post_;
};

} // namespace

CKdThreadFindDuplicates::CKdThreadFindDuplicates(const JobEnvironment& environment, kd::TargetId target,
                                                 CKdTopic& sample, CKdBase& database, bool allChannels)
    : CKdThreadLight(environment, target), sample_(sample), database_(database), allChannels_(allChannels)
{
}

void CKdThreadFindDuplicates::Cancel()
{
    // The search watches this flag, not the base's, so both must be raised.
    stop_.store(true, std::memory_order_release);
    CKdThreadLight::Cancel();
}

int CKdThreadFindDuplicates::Run()
{
    auto results = std::make_unique<Results>();
    ProgressTexts texts([this](kd::JobMessage message) { PostData(std::move(message)); });
    database_.FindRepeats(sample_, allChannels_, *results, texts, stop_);
    // The cast gives the job's address as a WorkerJob, the form CKdThread::Identity also uses.
    kd::JobMessage finished = kd::JobMessage::Finished(kd::ThreadResult::DuplicateSearchEnded,
                                                             static_cast<const WorkerJob*>(this));
    // Ownership of the results passes to the message here.
    finished.payload = kd::JobPayload(std::move(results));
    PostData(std::move(finished));
    return 0;
}
