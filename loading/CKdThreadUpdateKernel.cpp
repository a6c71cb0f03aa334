/*
 * Runs one module update on the job's thread: it takes the job kind's named lock, opens the
 * session, builds and runs a KernelUpdater, and posts the kernel that comes out. The updater's
 * lines pass through a small sink that turns each into a post, an empty one becoming a post
 * without text. A cancel, whether seen as a flag or thrown as CKdException, ends in the Cancelled
 * result.
 */
#include "loading/CKdThreadUpdateKernel.h"

#include "core/CKdKernel.h"
#include "loading/ModuleSignature.h"
#include "loading/UpdaterLineSink.h"
#include "platform/jobs/CKdException.h"
#include "platform/text/Cp1251.h"

// Turns the updater's lines into the job's code 3 posts.
class CKdThreadUpdateKernel::LineSink : public UpdaterLineSink {
public:
    using PostFunction = std::function<void(std::optional<std::string>)>;
    explicit LineSink(PostFunction post) : post_(std::move(post)) {}
    void Post(std::string text) override { post_(std::move(text)); }
    void PostEmpty() override { post_(std::nullopt); }

private:
    PostFunction post_;
};

// A null signature is replaced by a default-made ModuleSignature, so Run can dereference it
// untested. The current kernel has no such fallback and must not be null.
CKdThreadUpdateKernel::CKdThreadUpdateKernel(const JobEnvironment& environment, kd::TargetId target,
                                             ConnectionSettings connection, std::shared_ptr<const CKdKernel> current,
                                             KernelUpdater::Settings settings,
                                             std::shared_ptr<const ModuleSignature> signature)
    : CKdThread(environment, target, std::move(connection)), current_(std::move(current)),
      settings_(std::move(settings)),
      signature_(signature ? std::move(signature) : std::make_shared<const ModuleSignature>())
{
}

CKdThreadUpdateKernel::~CKdThreadUpdateKernel() = default;

bool CKdThreadUpdateKernel::ReportsEnd(kd::ThreadResult result) const
{
    return result != kd::ThreadResult::Cancelled;
}

kd::ThreadResult CKdThreadUpdateKernel::Run()
{
    LineSink sink([this](std::optional<std::string> text) { PostText(kd::ThreadDataCode::UpdaterLine, std::move(text)); });
    try {
        const kd::NamedLock lock = LockJobKind(kLockName, [&] {
            sink.Post(kd::Utf8ToCp1251("Прерываем предыдущее обновление модулей..."));
        });
        // OpenSession can also return false because of a cancel, so the flag is asked again to
        // tell Cancelled from Failed.
        if (!OpenSession() || IsCancelled())
            return IsCancelled() ? kd::ThreadResult::Cancelled : kd::ThreadResult::Failed;

        std::unique_ptr<KernelUpdater> updater;
        {
            // The model lock is held for reading only while the updater is constructed, not during
            // its run. The pointer is declared outside the block so that the updater outlives the
            // guard.
            const kd::ModelLock::ReadGuard reading(GetModelLock());
            updater = std::make_unique<KernelUpdater>(*GetSession(), settings_, *current_, sink, *signature_);
        }
        const kd::ThreadResult result = updater->Run();
        std::unique_ptr<CKdKernel> kernel = updater->TakeKernel();
        // The updater was given the session, so it goes before the session is closed.
        updater.reset();
        CloseSession();
        if (result == kd::ThreadResult::Done && kernel)
            PostData(kd::JobMessage::Data(kd::ThreadDataCode::UpdatedKernel, std::move(kernel)));
        return result;
    } catch (const kd::CKdException&) {
        // The throw skipped the normal close. Unwinding has already destroyed the updater, so the
        // order is the same here.
        CloseSession();
        return kd::ThreadResult::Cancelled;
    }
}
