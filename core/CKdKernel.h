#pragma once
// The kernel: the reference data of the maker's server (zones, categories,
// channels, advisers, banner texts, the common-database setting and the
// server times of the four update archives) and the experts, together with
// the two outside modules bound from the modules folder. It is stored as the
// program folder's "Kadrum.krn"; the experts' run state travels with the
// database file instead.
//
// The kernel owns its records. Experts are shared: the update job's new
// kernel holds the same expert objects as the current one until the hand-over
// (its changes to them wait as expert updates), and a job keeps the expert it
// runs alive after the kernel let it go.
//
// The kernel is read and changed on the user-interface thread; jobs read it
// under the program's model lock.

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CKdAdviser.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdExpert.h"
#include "core/CKdZone.h"
#include "core/ExpertChannelDirectory.h"
#include "core/KernelLookup.h"
#include "core/ModuleBitmap.h"
#include "core/OutsideModule.h"
#include "platform/archive/SerialObject.h"

class StagedModuleVerifier;

class CKdKernel : public kd::SerialObject, public KernelLookup, public ExpertChannelDirectory {
    KD_DECLARE_SERIAL(CKdKernel)
public:
    using ExpertList = std::vector<std::shared_ptr<CKdExpert>>;

    static constexpr const char* kFileName = "Kadrum.krn";
    static constexpr const char* kRecognitionModuleName = "loader.dll";
    static constexpr const char* kLogoModuleName = "images.dll";

    enum class Banner { Overview, Catalogue, Announce, Advice };

    // Server modification times of the update archives.
    struct ArchiveTimes {
        std::time_t ini = 0;
        std::time_t logo = 0;
        std::time_t site = 0;
        std::time_t loader = 0;
    };

    CKdKernel();
    ~CKdKernel() override;
    CKdKernel(const CKdKernel&) = delete;
    CKdKernel& operator=(const CKdKernel&) = delete;

    // ---- the kernel file ----

    // The kernel of the file, null when it is missing, empty or unreadable
    // (a scrambled file whose checksum fails has shown "Password
    // incorrect!!!").
    static std::unique_ptr<CKdKernel> ReadFile(const std::filesystem::path& file);
    // Writes the kernel as the file's one object; false on any failure, the
    // previous file then stays as it was.
    bool WriteFile(const std::filesystem::path& file) const;

    void Serialize(kd::Archive& archive) override;
    // The experts' last data and not-before times and the selected
    // categories, stored in the database file after its own fields.
    void SerializeRunState(kd::Archive& archive);

    // ---- records ----

    std::vector<std::unique_ptr<CKdZone>>& GetZones() { return zones_; }
    const std::vector<std::unique_ptr<CKdZone>>& GetZones() const { return zones_; }
    std::vector<std::unique_ptr<CKdCategory>>& GetCategories() { return categories_; }
    const std::vector<std::unique_ptr<CKdCategory>>& GetCategories() const { return categories_; }
    std::vector<std::unique_ptr<CKdChannel>>& GetChannels() { return channels_; }
    const std::vector<std::unique_ptr<CKdChannel>>& GetChannels() const { return channels_; }
    std::vector<std::unique_ptr<CKdAdviser>>& GetAdvisers() { return advisers_; }
    const std::vector<std::unique_ptr<CKdAdviser>>& GetAdvisers() const { return advisers_; }
    ExpertList& GetExperts() { return experts_; }
    const ExpertList& GetExperts() const { return experts_; }

    const std::string& GetBanner(Banner banner) const { return banners_[static_cast<std::size_t>(banner)]; }
    void SetBanner(Banner banner, std::string text) { banners_[static_cast<std::size_t>(banner)] = std::move(text); }

    std::int32_t GetCommonDbEnable() const { return commonDbEnable_; }
    void SetCommonDbEnable(std::int32_t enable) { commonDbEnable_ = enable; }
    const std::string& GetCommonDbFileName() const { return commonDbFileName_; }
    void SetCommonDbFileName(std::string name) { commonDbFileName_ = std::move(name); }

    const ArchiveTimes& GetArchiveTimes() const { return times_; }
    void SetArchiveTimes(const ArchiveTimes& times) { times_ = times; }

    // Lookups: with byId a search by id, else the key is an index into the
    // array. Null when not found (also for an index out of range).
    const CKdZone* FindZone(long key, bool byId) const;
    const CKdCategory* FindCategory(long key, bool byId) const;
    CKdCategory* FindCategory(long key, bool byId);
    const CKdChannel* FindChannel(long key, bool byId) const;
    const CKdAdviser* FindAdviser(long key, bool byId) const;
    CKdAdviser* FindAdviser(long key, bool byId);
    // By id compared with CKdExpert::GetId.
    std::shared_ptr<CKdExpert> FindExpert(long key, bool byId) const;
    // By title the first expert with exactly that title; else the text must
    // be four characters, packed first character highest, and is the id.
    std::shared_ptr<CKdExpert> FindExpertByText(const std::string& text, bool byTitle) const;
    // Index of the category with id 1, -1 when there is none.
    int GetCategoryOneIndex() const;

    // ---- experts ----

    // Binds the experts to the libraries and site descriptions found in the
    // two folders, and makes new experts of the files no expert claims. Of
    // the libraries only those the program installed (InstalledModuleList)
    // are taken. False when a failure stopped the scan.
    bool ScanExperts(const std::filesystem::path& modulesFolder, const std::filesystem::path& sitesFolder);
    // The connection-type policy for every expert; the number of experts.
    int ApplyConnectionType(int connectionType);
    // Sets the needs-run flags for a run over the channels (or for all);
    // the number of experts with all, else the number of channels.
    int MarkExpertsToRun(const std::vector<std::uint16_t>& channelIds, bool all);
    // An expert that is not withdrawn, whose switches the user has not seen
    // and which brings programmes or announcements.
    bool HasNewExperts() const;

    // What a folder of staged modules holds: libraries (code) or site
    // descriptions (data).
    enum class ModuleFolder { Libraries, SiteDescriptions };

    // Installs the modules that the update job staged in the folder and
    // listed in its "Updates.txt", each through the first expert that claims
    // it, once its byte sum and its signature are good; the list is deleted
    // afterwards. Only binary experts take files from a folder of libraries
    // and only script experts from one of site descriptions, so a file staged
    // as data never becomes code. True when a module was installed.
    bool InstallStagedModules(const std::filesystem::path& folder, ModuleFolder kind,
                              const StagedModuleVerifier& verifier);

    // ---- updates ----

    // True when the downloaded kernel brings nothing new.
    bool IsEqual(const CKdKernel& downloaded) const;
    // Takes the downloaded kernel's data over (its arrays are left empty),
    // keeping the selection of categories with the same id. A download
    // without zones only brings the archive times. The download's expert
    // updates are applied either way.
    bool ReplaceWith(CKdKernel& downloaded);
    // Shares the other kernel's experts (the same objects) and takes its
    // archive times.
    void AppendExperts(const CKdKernel& other);

    // New values for an expert shared with the current kernel. The update
    // job must not write into objects other threads read, so they wait here
    // and ReplaceWith applies them; unset fields stay as they are.
    struct ExpertUpdate {
        std::shared_ptr<CKdExpert> expert;
        std::optional<std::uint16_t> rating;
        std::optional<std::int32_t> reliable;
        std::optional<std::int32_t> common;
        std::optional<std::uint16_t> connectionPolicy;
        std::optional<std::string> comment;
        std::optional<std::time_t> serverModuleTime;
    };
    const std::vector<ExpertUpdate>& GetExpertUpdates() const { return updates_; }
    // The pending update of the expert, made on first use.
    ExpertUpdate& UpdateOf(const std::shared_ptr<CKdExpert>& expert);
    // Gives the shared experts their pending new values and forgets them;
    // on the user-interface thread only.
    void ApplyExpertUpdates();
    // The expert's rating and module time once its update is applied.
    std::uint16_t RatingOf(const CKdExpert& expert) const;
    std::time_t ModuleTimeOf(const CKdExpert& expert) const;

    // Removes the withdrawn experts (rating 0) and hands them to the caller,
    // who stops the jobs using them and calls DeleteExpertModule.
    ExpertList TakeWithdrawnExperts();
    // Unbinds a withdrawn expert and deletes its file from the modules
    // folder (a library) or the sites folder (a site description). False
    // when its module name is not a plain file name or the file stays.
    static bool DeleteExpertModule(CKdExpert& expert, const std::filesystem::path& modulesFolder,
                                   const std::filesystem::path& sitesFolder);

    // ---- outside modules ----

    // Bind loader.dll (with LoadFromBuffer) and images.dll (with GetBitmap)
    // from the folder; false when the file or its export is missing.
    bool LoadLoaderLibrary(const std::filesystem::path& folder);
    bool LoadImagesLibrary(const std::filesystem::path& folder);
    // Replaces loader.dll by the folder's staged "loader.new"; false when
    // nothing was staged or the new file did not bind (the old one is back).
    bool InstallLoaderLibrary(const std::filesystem::path& folder, const StagedModuleVerifier& verifier);
    // Replaces the target's images.dll by the one the update job left in the
    // source folder; false when there is none or it did not bind.
    bool InstallImagesLibrary(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder,
                              const StagedModuleVerifier& verifier);
    // The logo module's picture of a category (kind 1) or channel (kind 2);
    // nothing without the module or a picture.
    std::optional<ModuleBitmap> GetBitmap(int kind, int id, int size) const;
    // The recognition module for the jobs; null when unbound.
    std::shared_ptr<const kd::ModuleLibrary> GetRecognitionModule() const { return recognition_.GetLibrary(); }

    // ---- KernelLookup ----
    bool FindExpertByText(const std::string& text, bool byTitle, std::uint32_t& id) const override;
    bool KnowsChannel(std::uint16_t id) const override;
    bool FindChannelTitle(std::uint16_t id, std::string& title) const override;
    bool FindExpertDescriptionXml(std::uint32_t id, std::string& xml) const override;
    bool FindAdviserDescriptionXml(std::uint32_t id, std::string& xml) const override;
    bool FindCategoryAt(int index, Category& category) const override;

    // ---- ExpertChannelDirectory ----
    bool FindShownChannel(std::uint16_t channelId, ShownChannel& channel) const override;
    int CompareChannelsByZone(const ShownChannel& first, const ShownChannel& second) const override;

private:
    // Each channel finds the index of its category.
    void ResolveChannelCategories();

    std::vector<std::unique_ptr<CKdZone>> zones_;
    std::vector<std::unique_ptr<CKdCategory>> categories_;
    std::vector<std::unique_ptr<CKdChannel>> channels_;
    std::vector<std::unique_ptr<CKdAdviser>> advisers_;
    ExpertList experts_;
    std::vector<ExpertUpdate> updates_;
    std::array<std::string, 4> banners_;
    std::int32_t commonDbEnable_ = 1;
    std::string commonDbFileName_;
    ArchiveTimes times_;
    OutsideModule logo_;
    OutsideModule recognition_;
};
