/*
 * Keeps the catalogue of zones, categories, channels, advisers and experts, reads and writes it as
 * a packed archive, and answers lookups by position or id. ScanExperts binds the experts to the
 * module files found on disk, and MarkExpertsToRun decides which of them the chosen channels need.
 * A downloaded catalogue is compared by IsEqual and taken over by ReplaceWith. Experts may be
 * shared between two catalogues, so changes to them are first collected as update records and
 * written by ApplyExpertUpdates. Channels refer to categories of the same catalogue, so
 * ResolveChannelCategories must run whenever these lists have been replaced.
 */
#include "core/CKdKernel.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/CKdBinaryExpert.h"
#include "core/CKdPackedArchive.h"
#include "core/CKdScriptExpert.h"
#include "core/FileHelpers.h"
#include "core/InstalledModuleList.h"
#include "core/KernelClasses.h"
#include "core/ModuleFileName.h"
#include "core/PackedArchiveKeys.h"
#include "core/StagedModuleLine.h"
#include "core/StagedModuleVerifier.h"
#include "modules/include/KadrumModule.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/archive/SerialRegistry.h"
#include "platform/archive/UserException.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

KD_IMPLEMENT_SERIAL(CKdKernel, "CKdKernel", 1)

namespace {

// Bits 7, 4 and 1, the middle bit of each triple of the policy, so new experts load automatically
// with connection types 2 and 3. CKdExpert starts with the same value.
constexpr std::uint16_t kDefaultPolicy = 0x92;

// Times are 32-bit in the files.
std::int32_t ToStored(std::time_t time) { return static_cast<std::int32_t>(time); }

void Store(kd::Archive& archive, std::time_t time) { archive << ToStored(time); }

// Reads through a 32-bit value, because reading straight into a time_t could take more bytes than
// Store wrote and shift everything after it.
void Load(kd::Archive& archive, std::time_t& time)
{
    std::int32_t stored = 0;
    archive >> stored;
    time = stored;
}

// An archive can hold a null in place of an object. The lookups and loops below dereference their
// elements without a test, so such a file is refused while loading.
template <class T>
void RefuseNulls(const std::vector<T>& items, const char* what)
{
    if (std::find(items.begin(), items.end(), nullptr) != items.end())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, std::string("null ") + what);
}

// The element at the index, or the first whose id equals the key.
template <class Item>
Item* FindIn(const std::vector<std::unique_ptr<Item>>& items, long key, bool byId)
{
    // A position outside the list, negative ones included, gives null, so callers may count
    // upwards until nothing is found.
    if (!byId)
        return key >= 0 && static_cast<std::size_t>(key) < items.size() ? items[key].get() : nullptr;
    for (const auto& item : items) {
        if (static_cast<long>(item->GetId()) == key)
            return item.get();
    }
    return nullptr;
}

// Gives 0 when the file cannot be examined, the value that also stands for a time not yet set.
std::time_t LastWriteTime(const fs::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mtime : 0;
}

// File names are UTF-8 on disk while module names are Windows-1251, so a name must be converted
// before it is compared with an expert's module or the installed list.
std::string NameOf(const fs::path& file) { return kd::Utf8ToCp1251(file.filename().string()); }

std::string PathText(const fs::path& file) { return kd::Utf8ToCp1251(file.string()); }

// The regular files of the folder whose extension is the given one in any
// case, by name so that new experts join in a stable order.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> files;
    std::error_code error;
    // A folder that is missing or cannot be read gives an empty list, and an error on the way ends
    // the walk with the files found so far. The type test has its own error code, so one odd entry
    // is passed over without ending the walk.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && kd::EqualsNoCase(it->path().extension().string(), extension))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Binds the experts of one kind to the files of a folder; a file that no
// expert claims becomes a new expert when it binds.
template <class Expert>
void ScanFolder(CKdKernel::ExpertList& experts, const std::vector<fs::path>& files)
{
    for (const fs::path& file : files) {
        const std::string name = NameOf(file);
        const fs::path absolute = fs::absolute(file);
        // The whole name is compared, extension included, so a ".kds" file is not claimed by an
        // expert whose module is the ".dll" of the same base name.
        const auto claimed = std::find_if(experts.begin(), experts.end(),
                                          [&](const auto& expert) { return expert->IsModule(name, true); });
        if (claimed != experts.end()) {
            CKdExpert& expert = **claimed;
            expert.LoadModule(PathText(absolute));
            // GetModuleTime gives the later of the own and the server's time, so the file's time
            // is used only when both are unset. A known expert stays in the list even when its
            // file does not bind.
            if (expert.GetModuleTime() == 0)
                expert.SetModuleTime(LastWriteTime(file));
            continue;
        }
        auto expert = std::make_shared<Expert>(name, std::string(), 1, 1, 1, kDefaultPolicy);
        // The expert joins the list only once its file has bound; otherwise it is dropped here and
        // the next scan tries the file again.
        if (expert->LoadModule(PathText(absolute))) {
            expert->SetModuleTime(LastWriteTime(file));
            experts.push_back(std::move(expert));
        }
    }
}

// The text of a staged list, split into trimmed lines.
std::vector<std::string> ReadLines(const fs::path& file)
{
    const std::vector<std::uint8_t> bytes = kd::DiskFile::ReadAll(file);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string> lines;
    while (!text.empty()) {
        // "a\nb\n" gives two lines, because the loop ends when nothing follows the last break.
        // Empty lines in the middle are kept and left to the line parser.
        const std::size_t end = text.find('\n');
        lines.push_back(kd::Trimmed(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string WithoutExtension(const std::string& name)
{
    // Cuts at the last dot, so "a.b.dll" gives "a.b", unlike IsModule, which cuts at the first. A
    // name without a dot is returned unchanged.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

CKdKernel::CKdKernel() : logo_(kLogoModuleName, "GetBitmap"), recognition_(kRecognitionModuleName, "LoadFromBuffer")
{
}

CKdKernel::~CKdKernel() = default;

// ---- the kernel file ----

std::unique_ptr<CKdKernel> CKdKernel::ReadFile(const fs::path& file)
{
    kd::SerialRegistry registry;
    // The classes must be registered before the first object is read, since the archive creates
    // objects by their stored class.
    RegisterKernelClasses(registry);
    try {
        CKdPackedArchive packed(file, CKdPackedArchive::Mode::Load, std::string(kKernelArchiveKey), true, registry);
        kd::Archive& archive = packed.GetArchive();
        std::unique_ptr<CKdKernel> kernel = archive.Adopt(archive.ReadObject<CKdKernel>());
        // Only the kernel is adopted here, and its lists take their objects while they load. An
        // object that nobody took makes this check throw, and the file then counts as unreadable.
        archive.CheckAllAdopted();
        packed.Close();
        return kernel;
    } catch (const kd::ArchiveException&) {
    } catch (const kd::FileException&) {
    } catch (const kd::UserException&) {
    }
    // Archive, file and user exceptions all end here as null; other exceptions, such as running
    // out of memory, reach the caller.
    return nullptr;
}

bool CKdKernel::WriteFile(const fs::path& file) const
{
    // Stays empty, unlike in ReadFile: storing starts from living objects and has none to create.
    kd::SerialRegistry registry;
    try {
        CKdPackedArchive packed(file, CKdPackedArchive::Mode::Store, std::string(kKernelArchiveKey), true, registry);
        packed.GetArchive().WriteObject(this);
        // Closed inside the try block, so that an exception while the file is being finished also
        // gives false.
        packed.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The order of the fields is the file format, and no version is stored with them here, so both
// halves must change together and files already written would no longer load.
void CKdKernel::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        for (const std::string& banner : banners_)
            archive << banner;
        archive << commonDbEnable_ << commonDbFileName_;
        Store(archive, times_.logo);
        Store(archive, times_.loader);
        Store(archive, times_.site);
        Store(archive, times_.ini);
        archive.SerializeOwned(zones_);
        archive.SerializeOwned(categories_);
        archive.SerializeOwned(channels_);
        archive.SerializeOwned(advisers_);
        // The experts are shared pointers, so they are written by hand as a count and then the
        // objects, the layout SerializeOwned expects when loading.
        archive.WriteCount(experts_.size());
        for (const auto& expert : experts_)
            archive.WriteObject(expert.get());
        return;
    }

    for (std::string& banner : banners_)
        archive >> banner;
    archive >> commonDbEnable_ >> commonDbFileName_;
    Load(archive, times_.logo);
    Load(archive, times_.loader);
    Load(archive, times_.site);
    Load(archive, times_.ini);
    archive.SerializeOwned(zones_);
    RefuseNulls(zones_, "zone");
    archive.SerializeOwned(categories_);
    RefuseNulls(categories_, "category");
    archive.SerializeOwned(channels_);
    RefuseNulls(channels_, "channel");
    archive.SerializeOwned(advisers_);
    RefuseNulls(advisers_, "adviser");
    // The experts are read into sole ownership and become shared only when all have arrived and
    // none is null. If reading them fails, the expert list keeps its former content.
    std::vector<std::unique_ptr<CKdExpert>> experts;
    archive.SerializeOwned(experts);
    RefuseNulls(experts, "expert");
    experts_.assign(std::make_move_iterator(experts.begin()), std::make_move_iterator(experts.end()));
    ResolveChannelCategories();
}

// Keeps what changes from run to run apart from the kernel file. Experts are recorded by module
// name and categories by id, so the state still fits after the lists were reordered or replaced.
void CKdKernel::SerializeRunState(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << static_cast<std::int32_t>(experts_.size());
        for (const auto& expert : experts_) {
            archive << expert->GetModuleName();
            Store(archive, expert->GetLastDataTime());
            Store(archive, expert->GetStoredNotBefore());
        }
        std::vector<std::uint8_t> selected;
        for (const auto& category : categories_) {
            if (category->IsSelected())
                selected.push_back(category->GetId());
        }
        archive << static_cast<std::int32_t>(selected.size());
        for (const std::uint8_t id : selected)
            archive << id;
        return;
    }

    // Cleared first, so that an expert without a record does not keep values from before. When the
    // archive breaks off later, the experts not yet reached stay cleared.
    for (const auto& expert : experts_) {
        expert->SetLastDataTime(0);
        expert->SetNotBefore(0);
        expert->SetStoredNotBefore(0);
    }
    std::int32_t count = 0;
    archive >> count;
    if (count < 0)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "negative expert count");
    for (std::int32_t i = 0; i < count; ++i) {
        std::string module;
        std::time_t lastData = 0;
        std::time_t notBefore = 0;
        archive >> module;
        Load(archive, lastData);
        Load(archive, notBefore);
        const auto found = std::find_if(experts_.begin(), experts_.end(),
                                        [&](const auto& expert) { return expert->GetModuleName() == module; });
        // The record has already been read in full at this point, so skipping a module the kernel
        // no longer has keeps the archive at the start of the next record.
        if (found == experts_.end())
            continue;
        (*found)->SetLastDataTime(lastData);
        (*found)->SetNotBefore(notBefore);
        (*found)->SetStoredNotBefore(notBefore);
    }

    // The archive lists only the selected categories, so all others must be switched off first. An
    // id without a category is passed over.
    for (const auto& category : categories_)
        category->SetSelected(false);
    archive >> count;
    if (count < 0)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "negative category count");
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t id = 0;
        archive >> id;
        if (CKdCategory* category = FindCategory(id, true))
            category->SetSelected(true);
    }
}

// ---- lookups ----

const CKdZone* CKdKernel::FindZone(long key, bool byId) const { return FindIn(zones_, key, byId); }

const CKdCategory* CKdKernel::FindCategory(long key, bool byId) const { return FindIn(categories_, key, byId); }

CKdCategory* CKdKernel::FindCategory(long key, bool byId) { return FindIn(categories_, key, byId); }

const CKdChannel* CKdKernel::FindChannel(long key, bool byId) const { return FindIn(channels_, key, byId); }

const CKdAdviser* CKdKernel::FindAdviser(long key, bool byId) const { return FindIn(advisers_, key, byId); }

CKdAdviser* CKdKernel::FindAdviser(long key, bool byId) { return FindIn(advisers_, key, byId); }

// Hands out shared ownership, so an expert the caller holds stays alive when ReplaceWith or
// TakeWithdrawnExperts drops it from the list. The id is cast to long as the callers cast theirs,
// so ids with the top bit set match as well.
std::shared_ptr<CKdExpert> CKdKernel::FindExpert(long key, bool byId) const
{
    if (!byId)
        return key >= 0 && static_cast<std::size_t>(key) < experts_.size() ? experts_[key] : nullptr;
    for (const auto& expert : experts_) {
        if (static_cast<long>(expert->GetId()) == key)
            return expert;
    }
    return nullptr;
}

std::shared_ptr<CKdExpert> CKdKernel::FindExpertByText(const std::string& text, bool byTitle) const
{
    if (byTitle) {
        for (const auto& expert : experts_) {
            if (expert->GetTitle() == text)
                return expert;
        }
        return nullptr;
    }
    // An id is searched only with exactly four characters; shorter or longer texts find nothing.
    if (text.size() != 4)
        return nullptr;
    std::uint32_t id = 0;
    // The first character ends up highest, as in GetId: "ABCD" gives 0x41424344. Without the
    // unsigned cast a Cyrillic character would be a negative number and overwrite the bytes before
    // it.
    for (const char c : text)
        id = id << 8 | static_cast<unsigned char>(c);
    return FindExpert(static_cast<long>(id), true);
}

// The result is a position, as FindCategory takes it without byId, or -1 when no category has the
// id 1.
int CKdKernel::GetCategoryOneIndex() const
{
    for (std::size_t i = 0; i < categories_.size(); ++i) {
        if (categories_[i]->GetId() == 1)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- experts ----

bool CKdKernel::ScanExperts(const fs::path& modulesFolder, const fs::path& sitesFolder)
{
    try {
        // A library is code: only those the program put there are bound.
        const InstalledModuleList installed(modulesFolder);
        std::vector<fs::path> libraries = FilesWithExtension(modulesFolder, ".dll");
        // Both sides are Windows-1251 names here. Site descriptions are not filtered this way and
        // are bound whenever they lie in their folder.
        std::erase_if(libraries, [&](const fs::path& file) { return !installed.Contains(NameOf(file)); });
        ScanFolder<CKdBinaryExpert>(experts_, libraries);
        ScanFolder<CKdScriptExpert>(experts_, FilesWithExtension(sitesFolder, ".kds"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int CKdKernel::ApplyConnectionType(int connectionType)
{
    for (const auto& expert : experts_)
        expert->ApplyConnectionType(connectionType);
    return static_cast<int>(experts_.size());
}

// With `all` every expert is marked and the number of experts returned; otherwise the result is
// the number of channels given, whether or not an expert serves them.
int CKdKernel::MarkExpertsToRun(const std::vector<std::uint16_t>& channelIds, bool all)
{
    if (all) {
        for (const auto& expert : experts_)
            expert->SetNeedsRun(1);
        return static_cast<int>(experts_.size());
    }
    // Experts that offer neither programmes nor announcements do not depend on channels and are
    // always marked. The others start unmarked and must be earned by a channel below.
    for (const auto& expert : experts_)
        expert->SetNeedsRun((expert->GetDataTypes() & (KD_DATA_PROGRAMS | KD_DATA_ANNOUNCES)) == 0 ? 1 : 0);
    for (const std::uint16_t channel : channelIds) {
        // Where a common expert serves the channel, only common ones are marked for it; the others
        // step in for channels without one. If A is common and serves channel 5, and B is not and
        // serves 5 and 7, channel 5 marks A alone and channel 7 marks B. Marks are only added, so
        // the order of the channels does not matter.
        const bool common = std::any_of(experts_.begin(), experts_.end(), [&](const auto& expert) {
            return expert->GetCommon() != 0 && expert->ServesChannel(channel);
        });
        for (const auto& expert : experts_) {
            if (expert->ServesChannel(channel) && (!common || expert->GetCommon() != 0))
                expert->SetNeedsRun(1);
        }
    }
    return static_cast<int>(channelIds.size());
}

// ApplyConnectionType sets the settings of an expert to seen, so after it has run this gives false
// until an expert with unseen settings joins.
bool CKdKernel::HasNewExperts() const
{
    return std::any_of(experts_.begin(), experts_.end(), [](const auto& expert) {
        return expert->GetRating() != 0 && expert->GetSettingsSeen() == 0 &&
               (expert->GetDataTypes() & (KD_DATA_PROGRAMS | KD_DATA_ANNOUNCES)) != 0;
    });
}

// Works through the staged list: each file is checked, matched with an expert of the right kind,
// given the installed spelling and then installed. One bad line or file does not stop the rest.
// The result is true when at least one module was installed.
bool CKdKernel::InstallStagedModules(const fs::path& folder, ModuleFolder kind, const StagedModuleVerifier& verifier)
{
    const fs::path listFile = folder / StagedModuleLine::kListName;
    std::error_code error;
    if (!fs::exists(listFile, error))
        return false;

    std::vector<std::string> lines;
    try {
        lines = ReadLines(listFile);
    } catch (const kd::FileException&) {
        return false;
    }

    // The experts join file names to the folder text.
    const std::string folderText = PathText(fs::absolute(folder, error)) + "/";
    InstalledModuleList installed(folder);
    bool anyInstalled = false;
    bool listChanged = false;
    for (const std::string& line : lines) {
        StagedModuleLine staged;
        // The name is the server's: it must stay inside the folder.
        if (!ParseStagedModuleLine(line, staged) || !kd::IsPlainFileName(staged.name))
            continue;
        const fs::path stagedFile = FindFileNoCase(folder, staged.name);
        if (!fs::is_regular_file(stagedFile, error))
            continue;
        // Both tests come before the file is renamed or handed to an expert. A file that fails
        // either is deleted, so it does not stay behind in the module folder.
        if (SumFileBytes(stagedFile) != staged.checksum || !verifier.Verify(stagedFile)) {
            fs::remove(stagedFile, error);
            continue;
        }
        const std::string stagedName = NameOf(stagedFile);
        const bool libraries = kind == ModuleFolder::Libraries;
        // Names are compared up to the first dot, because a staged file has another extension than
        // the module it replaces. The kind must agree too, or a site description could be given to
        // a library expert of the same base name.
        const auto claimed = std::find_if(experts_.begin(), experts_.end(), [&](const auto& expert) {
            const bool isBinary = dynamic_cast<const CKdBinaryExpert*>(expert.get()) != nullptr;
            return isBinary == libraries && expert->IsModule(stagedName, false);
        });
        // A file that no expert claims is left where it is.
        if (claimed == experts_.end())
            continue;
        CKdExpert& expert = **claimed;

        // The server may spell the name in another case than the file
        // installed before: the staged file takes the installed file's
        // spelling, so that it replaces that file instead of joining it.
        const bool binary = libraries;
        const std::string extension = binary ? ".dll" : ".kds";
        std::string name = stagedName;
        const fs::path existing = FindFileNoCase(folder, WithoutExtension(stagedName) + extension);
        if (fs::exists(existing, error)) {
            const std::string existingBase = WithoutExtension(NameOf(existing));
            // For the staged "NEWS.new" and the installed "News.dll" this gives "News" plus
            // ".new". The two base names differ only in case and so have the same length, which
            // makes the cut fall right before the staged extension.
            const std::string renamed = existingBase + stagedName.substr(existingBase.size());
            if (renamed != stagedName) {
                // When renaming fails, the name stays as it was and the installation goes on under
                // the staged spelling.
                fs::rename(stagedFile, folder / kd::Cp1251ToUtf8(renamed), error);
                if (!error)
                    name = renamed;
            }
        }

        if (!expert.InstallModule(name, folderText, false))
            continue;
        anyInstalled = true;
        if (binary) {
            // ScanExperts binds only libraries on this list, so a library installed but not added
            // would be ignored at the next scan.
            installed.Add(WithoutExtension(name) + extension);
            listChanged = true;
        }
    }
    if (listChanged)
        installed.Save();
    // Removed even when some files failed, so the same list is not worked through again; a new
    // attempt needs a new list.
    fs::remove(listFile, error);
    return anyInstalled;
}

// ---- updates ----

bool CKdKernel::IsEqual(const CKdKernel& downloaded) const
{
    // An empty list in the downloaded kernel means that it brings nothing of that kind, and counts
    // as equal.
    const auto sameCount = [](const auto& mine, const auto& theirs) {
        return theirs.empty() || mine.size() == theirs.size();
    };
    if (!sameCount(zones_, downloaded.zones_) || !sameCount(categories_, downloaded.categories_) ||
        !sameCount(channels_, downloaded.channels_) || !sameCount(advisers_, downloaded.advisers_) ||
        !sameCount(experts_, downloaded.experts_))
        return false;

    // Elements are compared by position, so the same elements in another order count as a
    // difference. The counts checked before make every index valid in the own list.
    const auto samePairs = [](const auto& mine, const auto& theirs) {
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            if (!mine[i]->IsEqual(*theirs[i]))
                return false;
        }
        return true;
    };
    if (!samePairs(zones_, downloaded.zones_) || !samePairs(channels_, downloaded.channels_) ||
        !samePairs(categories_, downloaded.categories_) || !samePairs(advisers_, downloaded.advisers_))
        return false;

    for (std::size_t i = 0; i < downloaded.experts_.size(); ++i) {
        const CKdExpert& theirs = *downloaded.experts_[i];
        const std::string module = theirs.GetModuleName();
        // The rating may still wait in an update record, so RatingOf is asked, not the expert. A
        // rating of 0 marks a withdrawn expert: it is equal only when the own list no longer has
        // its module. Any other must stand at the same position under the same module name.
        if (downloaded.RatingOf(theirs) != 0) {
            if (experts_[i]->GetModuleName() != module)
                return false;
        } else if (std::any_of(experts_.begin(), experts_.end(),
                               [&](const auto& expert) { return expert->GetModuleName() == module; })) {
            return false;
        }
    }

    // An empty downloaded banner brings no change, so it is not compared.
    for (std::size_t i = 0; i < banners_.size(); ++i) {
        if (!downloaded.banners_[i].empty() && downloaded.banners_[i] != banners_[i])
            return false;
    }
    return true;
}

// A field without a value in the record leaves the expert as it is. The records are dropped
// afterwards, so a second call changes nothing.
void CKdKernel::ApplyExpertUpdates()
{
    for (const ExpertUpdate& update : updates_) {
        CKdExpert& expert = *update.expert;
        if (update.rating)
            expert.SetRating(*update.rating);
        if (update.reliable)
            expert.SetReliable(*update.reliable);
        if (update.common)
            expert.SetCommon(*update.common);
        if (update.connectionPolicy)
            expert.SetConnectionPolicy(*update.connectionPolicy);
        if (update.comment)
            expert.SetComment(*update.comment);
        if (update.serverModuleTime)
            expert.SetServerModuleTime(*update.serverModuleTime);
    }
    updates_.clear();
}

bool CKdKernel::ReplaceWith(CKdKernel& downloaded)
{
    // Here on the user-interface thread the shared experts may change.
    downloaded.ApplyExpertUpdates();
    // Updates and times are taken over even when the download carries no lists. Missing zones are
    // the sign of that, and the own lists then stay.
    times_ = downloaded.times_;
    if (downloaded.zones_.empty())
        return true;

    // The selection belongs to the user, not to the download, so it is carried over by category id
    // before the old categories are destroyed. The selection of an id the new list lacks is lost.
    std::set<std::uint8_t> selected;
    for (const auto& category : categories_) {
        if (category->IsSelected())
            selected.insert(category->GetId());
    }
    zones_ = std::move(downloaded.zones_);
    categories_ = std::move(downloaded.categories_);
    channels_ = std::move(downloaded.channels_);
    advisers_ = std::move(downloaded.advisers_);
    experts_ = std::move(downloaded.experts_);
    // The standard does not promise that a moved vector is empty, so the lists are cleared to
    // leave the downloaded kernel in a known state.
    downloaded.zones_.clear();
    downloaded.categories_.clear();
    downloaded.channels_.clear();
    downloaded.advisers_.clear();
    downloaded.experts_.clear();
    banners_ = downloaded.banners_;
    for (const auto& category : categories_)
        category->SetSelected(selected.count(category->GetId()) != 0);
    // The new channels point into the new categories.
    ResolveChannelCategories();
    return true;
}

// Only the pointers are copied, so afterwards both kernels refer to the same expert objects and a
// change made through one shows in the other. Duplicates are not looked for.
void CKdKernel::AppendExperts(const CKdKernel& other)
{
    experts_.insert(experts_.end(), other.experts_.begin(), other.experts_.end());
    times_ = other.times_;
}

// Gives the one record of an expert and creates it when needed, so that several changes to the
// same expert gather in one place. A new record without values changes nothing when applied.
CKdKernel::ExpertUpdate& CKdKernel::UpdateOf(const std::shared_ptr<CKdExpert>& expert)
{
    const auto found = std::find_if(updates_.begin(), updates_.end(),
                                    [&](const ExpertUpdate& update) { return update.expert == expert; });
    if (found != updates_.end())
        return *found;
    ExpertUpdate& update = updates_.emplace_back();
    update.expert = expert;
    return update;
}

// The rating the expert will have once the updates are applied, found without touching the shared
// object.
std::uint16_t CKdKernel::RatingOf(const CKdExpert& expert) const
{
    for (const ExpertUpdate& update : updates_) {
        if (update.expert.get() == &expert && update.rating)
            return *update.rating;
    }
    return expert.GetRating();
}

std::time_t CKdKernel::ModuleTimeOf(const CKdExpert& expert) const
{
    for (const ExpertUpdate& update : updates_) {
        // A waiting server time replaces the stored one and is not compared with it. With an own
        // time of 100, a stored server time of 300 and a waiting one of 200 the result is 200,
        // which is also what GetModuleTime gives after the update.
        if (update.expert.get() == &expert && update.serverModuleTime)
            return std::max(expert.GetOwnModuleTime(), *update.serverModuleTime);
    }
    return expert.GetModuleTime();
}

// Looks at the rating stored in the expert, so waiting updates must be applied first. Each expert
// is copied into the result before it leaves the list, which keeps it alive for the caller and
// preserves the order.
CKdKernel::ExpertList CKdKernel::TakeWithdrawnExperts()
{
    ExpertList withdrawn;
    std::erase_if(experts_, [&](const auto& expert) {
        if (expert->GetRating() != 0)
            return false;
        withdrawn.push_back(expert);
        return true;
    });
    return withdrawn;
}

bool CKdKernel::DeleteExpertModule(CKdExpert& expert, const fs::path& modulesFolder, const fs::path& sitesFolder)
{
    // Unbound before anything else, so that the expert no longer uses the file when it is removed.
    // It also stays unbound when the name is then refused.
    expert.LoadModule(std::string());
    const std::string module = expert.GetModuleName();
    if (!kd::IsPlainFileName(module))
        return false;
    const bool binary = dynamic_cast<const CKdBinaryExpert*>(&expert) != nullptr;
    const fs::path& folder = binary ? modulesFolder : sitesFolder;
    const fs::path file = FindFileNoCase(folder, module);
    std::error_code error;
    fs::remove(file, error);
    if (binary) {
        InstalledModuleList installed(folder);
        // Taken off the list as well, so that a library appearing later under the same name is not
        // bound by ScanExperts.
        if (installed.Contains(NameOf(file))) {
            installed.Remove(NameOf(file));
            installed.Save();
        }
    }
    // Judged by what is left on disk: a file that was already missing counts as deleted.
    return !fs::exists(file, error);
}

// ---- outside modules ----

bool CKdKernel::LoadLoaderLibrary(const fs::path& folder) { return recognition_.Load(folder); }

bool CKdKernel::LoadImagesLibrary(const fs::path& folder) { return logo_.Load(folder); }

bool CKdKernel::InstallLoaderLibrary(const fs::path& folder, const StagedModuleVerifier& verifier)
{
    // The staged library lies in the target folder itself, under the module's name with the
    // extension ".new", while the images library below comes from a folder of its own under its
    // final name.
    const fs::path staged = fs::path(folder / kRecognitionModuleName).replace_extension(".new");
    return recognition_.Install(staged, folder, verifier);
}

bool CKdKernel::InstallImagesLibrary(const fs::path& sourceFolder, const fs::path& targetFolder,
                                     const StagedModuleVerifier& verifier)
{
    return logo_.Install(sourceFolder / kLogoModuleName, targetFolder, verifier);
}

std::optional<ModuleBitmap> CKdKernel::GetBitmap(int kind, int id, int size) const
{
    // Looked up at each call, so no function pointer is kept that could outlive a replaced
    // library. Without the library or its export there is no picture.
    const auto function = reinterpret_cast<GetBitmapFunction>(logo_.FindExport("GetBitmap"));
    if (function == nullptr)
        return std::nullopt;
    return ModuleBitmap::Adopt(function(kind, id, size));
}

// ---- KernelLookup ----

bool CKdKernel::FindExpertByText(const std::string& text, bool byTitle, std::uint32_t& id) const
{
    // The output id is written only when an expert was found; the lookups below treat their
    // outputs the same way.
    const std::shared_ptr<CKdExpert> expert = FindExpertByText(text, byTitle);
    if (!expert)
        return false;
    id = expert->GetId();
    return true;
}

bool CKdKernel::KnowsChannel(std::uint16_t id) const { return FindChannel(id, true) != nullptr; }

bool CKdKernel::FindChannelTitle(std::uint16_t id, std::string& title) const
{
    const CKdChannel* channel = FindChannel(id, true);
    if (channel == nullptr)
        return false;
    title = channel->GetTitle();
    return true;
}

bool CKdKernel::FindExpertDescriptionXml(std::uint32_t id, std::string& xml) const
{
    const std::shared_ptr<CKdExpert> expert = FindExpert(static_cast<long>(id), true);
    if (!expert)
        return false;
    // The kernel passes itself as the channel directory, so the expert can call back for channel
    // and zone titles while it builds the short description.
    xml = expert->GetDescriptionXml(*this, false);
    return true;
}

bool CKdKernel::FindAdviserDescriptionXml(std::uint32_t id, std::string& xml) const
{
    const CKdAdviser* adviser = FindAdviser(static_cast<long>(id), true);
    if (adviser == nullptr)
        return false;
    xml = adviser->GetDescriptionXml();
    return true;
}

bool CKdKernel::FindCategoryAt(int index, Category& category) const
{
    const CKdCategory* found = FindCategory(index, false);
    if (found == nullptr)
        return false;
    category.id = found->GetId();
    category.title = found->GetTitle();
    // A category with neither include nor exclude entries sets no condition of its own and is
    // reported as catching everything.
    category.catchAll = found->GetInclude().empty() && found->GetExclude().empty();
    return true;
}

// ---- ExpertChannelDirectory ----

bool CKdKernel::FindShownChannel(std::uint16_t channelId, ShownChannel& shown) const
{
    const CKdChannel* channel = FindChannel(channelId, true);
    // A channel is shown only when it is marked available and its zone exists, since the caller
    // needs the titles of both.
    if (channel == nullptr || channel->GetAvailable() == 0)
        return false;
    const CKdZone* zone = FindZone(channel->GetZone(), true);
    if (zone == nullptr)
        return false;
    shown.zoneId = zone->GetId();
    shown.zoneTitle = zone->GetTitle();
    shown.channelTitle = channel->GetTitle();
    return true;
}

int CKdKernel::CompareChannelsByZone(const ShownChannel& first, const ShownChannel& second) const
{
    // Byte order of the code page (unsigned), no case folding.
    if (const int zones = first.zoneTitle.compare(second.zoneTitle); zones != 0)
        return zones;
    return first.channelTitle.compare(second.channelTitle);
}

// The categories are held by pointer, so their addresses survive moving the list, but not its
// replacement.
void CKdKernel::ResolveChannelCategories()
{
    for (const auto& channel : channels_)
        channel->ResolveCategory(categories_);
}
