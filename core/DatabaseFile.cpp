/*
 * Saves and loads one packed archive whose items have a fixed order: the database object, three
 * 32-bit times and, when a kernel was given, its run state. Nothing in the file marks where the
 * run state begins, so Load takes whatever follows the times. Load works on local variables and
 * fills the caller's only after the archive has closed without an error. The run state stays a
 * plain byte copy until ApplyTo replays it into a kernel.
 */
#include "core/DatabaseFile.h"

#include <limits>
#include <span>
#include <string>
#include <utility>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdPackedArchive.h"
#include "core/PackedArchiveKeys.h"
#include "core/StoredClasses.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"
#include "platform/archive/SerialRegistry.h"

namespace {

void StoreTime(kd::Archive& archive, std::time_t time)
{
    // A wider time_t would lose its upper bits in the cast below; 2147483648, one past the largest
    // 32-bit value, throws instead of being stored as a negative time.
    if (time < std::numeric_limits<std::int32_t>::min() || time > std::numeric_limits<std::int32_t>::max())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Limit, "time outside the stored range");
    archive << static_cast<std::int32_t>(time);
}

std::time_t LoadTime(kd::Archive& archive)
{
    std::int32_t time = 0;
    archive >> time;
    return time;
}

// The run state is the file's last item: its bytes are what follows the
// times, as far as the kernel reads them.
std::vector<std::uint8_t> ReadRunState(kd::Archive& archive)
{
    std::vector<std::uint8_t> rest(archive.BytesLeft());
    archive.Read(rest.data(), rest.size());
    // An empty kernel reads the state through and keeps none of it, so a
    // damaged state fails the file now, while it is being read.
    kd::Archive check = kd::Archive::ForLoading(std::span<const std::uint8_t>(rest), DatabaseFile::Registry());
    CKdKernel().SerializeRunState(check);
    // Cuts off what the kernel did not read: of 40 bytes with 10 left over by the check, the first
    // 30 are kept.
    rest.resize(rest.size() - check.BytesLeft());
    return rest;
}

} // namespace

void DatabaseFile::RunState::ApplyTo(CKdKernel& kernel) const
{
    if (!stored_)
        return;
    kd::Archive archive = kd::Archive::ForLoading(std::span<const std::uint8_t>(*stored_), Registry());
    kernel.SerializeRunState(archive);
}

DatabaseFile::DatabaseFile(CKdKernel* kernel) : kernel_(kernel) {}

const kd::SerialRegistry& DatabaseFile::Registry()
{
    // Built on the first call and shared by file archives and in-memory run state archives, so
    // both know the same classes.
    static const kd::SerialRegistry registry = [] {
        kd::SerialRegistry made;
        RegisterStoredClasses(made);
        made.Add<CKdBase>();
        return made;
    }();
    return registry;
}

void DatabaseFile::Save(const std::filesystem::path& file, CKdBase& base, const Times& times) const
{
    CKdPackedArchive packed(file, CKdPackedArchive::Mode::Store, std::string(kDatabaseArchiveKey), true, Registry());
    kd::Archive& archive = packed.GetArchive();
    // The order of these writes is the file format; Load must read in the same order.
    archive.WriteObject(&base);
    StoreTime(archive, times.nextDownload);
    StoreTime(archive, times.lastCheck);
    StoreTime(archive, times.newestAdvice);
    if (kernel_ != nullptr)
        kernel_->SerializeRunState(archive);
    packed.Close();
}

std::unique_ptr<CKdBase> DatabaseFile::Load(const std::filesystem::path& file, Times& times,
                                            RunState* runState) const
{
    std::error_code error;
    // A missing file is not a regular file, so it goes on to the archive below. For an empty file
    // `times` is left as the caller passed it.
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 && !error) {
        if (runState != nullptr)
            *runState = RunState();
        return std::make_unique<CKdBase>();
    }

    CKdPackedArchive packed(file, CKdPackedArchive::Mode::Load, std::string(kDatabaseArchiveKey), true, Registry());
    kd::Archive& archive = packed.GetArchive();
    // Declared after the archive: on failure the database goes first and the
    // archive then deletes what nobody adopted.
    std::unique_ptr<CKdBase> base = archive.Adopt(archive.ReadObject<CKdBase>());
    // Without this test a stored null object would come back as a successful load.
    if (!base)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "database file without a database");
    Times read;
    read.nextDownload = LoadTime(archive);
    read.lastCheck = LoadTime(archive);
    read.newestAdvice = LoadTime(archive);
    RunState held;
    if (kernel_ != nullptr)
        held.stored_ = ReadRunState(archive);
    archive.CheckAllAdopted();
    packed.Close();
    // Nothing from here on can throw, so the caller gets the times, the run state and the database
    // together or none of them.
    times = read;
    if (runState != nullptr)
        *runState = std::move(held);
    return base;
}
