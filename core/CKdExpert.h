#pragma once
// An information source of the kernel: a web site whose programme listings,
// announcements or reviews the program can fetch. CKdBinaryExpert (a module
// library) and CKdScriptExpert (a site description read by the recognition
// module) implement it. The kernel owns the experts; the programme and
// review jobs call them on their threads under the expert's named mutex, and
// a call writes no field but the expert's last run time. Texts are
// Windows-1251.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LoadedFileList.h"
#include "core/ProgramsJob.h"
#include "core/ReviewPageList.h"
#include "core/ReviewsJob.h"
#include "modules/include/KadrumModule.h"
#include "platform/archive/SerialObject.h"

class ExpertChannelDirectory;
class ExpertRunLog;

class CKdExpert : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdExpert)
public:
    CKdExpert();
    CKdExpert(std::string module, std::string comment, std::uint16_t rating, std::int32_t reliable,
              std::int32_t common, std::uint16_t connectionPolicy);
    ~CKdExpert() override;

    void Serialize(kd::Archive& archive) override;

    // Four characters packed first character highest; 0xFFFFFFFF for the base.
    virtual std::uint32_t GetId() const;
    // The id as characters, highest byte first; zero bytes inside are blanks,
    // leading zero bytes are not shown.
    std::string GetIdText() const;
    // KD_DATA_* flags.
    virtual std::uint16_t GetDataTypes() const;
    // 0 today, 1 this week, 2 this and next week, 3 next weeks, 4 this month.
    virtual std::uint8_t GetTopicality() const;
    virtual std::string GetTitle() const;
    virtual std::string GetUrl() const;
    virtual std::string GetCopyright() const;
    virtual std::string GetDescription() const;

    bool ServesChannel(std::uint16_t channelId) const;
    // Compared lower-cased; unless whole, both names are cut before their
    // first "." (a name without one becomes empty).
    bool IsModule(std::string_view name, bool whole) const;
    // True when the time is later than the module time.
    virtual bool IsOutdated(std::time_t time) const;
    // True while the not-before time is set and lies in the future.
    virtual bool IsResting() const;

    // Replaces the module file by the staged file in the folder, with roll
    // back; takeName makes the staged name the module name.
    virtual bool InstallModule(const std::string& stagedName, const std::string& folder, bool takeName);
    // Binds the module file; an empty path unbinds.
    virtual bool LoadModule(const std::string& path);

    // Result codes KD_RESULT_*. The files the module downloaded are put into
    // the results, each node carrying the expert's id.
    virtual std::int32_t LoadPrograms(const ProgramsJob& job, LoadedFileList& results);
    // The page list is in and out.
    virtual std::int32_t LoadReviews(const ReviewsJob& job, ReviewPageList& pages);

    // The description of the sources dialog (short) and the dossier pane (full).
    std::string GetDescriptionXml(const ExpertChannelDirectory& kernel, bool full) const;
    // The expert's element of the settings XML.
    std::string GetSettingsXml() const;

    // Auto-load bit of a source the user chose although the kernel does not
    // need it for the subscribed channels.
    static constexpr std::uint16_t kAutoLoadAccepted = 0x40;

    // The automatic loading switches (1 programmes, 2 announcements, 4
    // reviews) the connection policy gives for the connection type: within
    // each triple of the policy the top bit loads only with type 3, the
    // middle one with types 2 and 3, the low one with every type.
    std::uint16_t AutoLoadByPolicy(int connectionType) const;
    // The connection type (1, 2 or 3) through the policy gives the automatic
    // loading switches; settings seen becomes 1.
    void ApplyConnectionType(int connectionType);
    // In use: the kernel marked it to run, or the user accepted it.
    bool IsAllowed() const { return needsRun_ != 0 || (autoLoad_ & kAutoLoadAccepted) != 0; }

    std::string GetModuleName() const { return module_; }
    void SetModuleName(std::string module) { module_ = std::move(module); }
    // The later of the module time and the server's module time.
    std::time_t GetModuleTime() const;

    const std::vector<std::uint16_t>& GetChannels() const { return channels_; }
    const std::string& GetComment() const { return comment_; }
    void SetComment(std::string comment) { comment_ = std::move(comment); }
    std::int32_t GetReliable() const { return reliable_; }
    void SetReliable(std::int32_t reliable) { reliable_ = reliable; }
    std::int32_t GetCommon() const { return common_; }
    void SetCommon(std::int32_t common) { common_ = common; }
    std::int32_t GetNeedsRun() const { return needsRun_; }
    void SetNeedsRun(std::int32_t needsRun) { needsRun_ = needsRun; }
    std::int32_t GetSettingsSeen() const { return settingsSeen_; }
    void SetSettingsSeen(std::int32_t seen) { settingsSeen_ = seen; }
    std::uint16_t GetRating() const { return rating_; }
    void SetRating(std::uint16_t rating) { rating_ = rating; }
    std::uint16_t GetAutoLoad() const { return autoLoad_; }
    void SetAutoLoad(std::uint16_t autoLoad) { autoLoad_ = autoLoad; }
    std::uint16_t GetConnectionPolicy() const { return connectionPolicy_; }
    void SetConnectionPolicy(std::uint16_t policy) { connectionPolicy_ = policy; }
    std::int32_t GetLogSwitch() const { return logSwitch_; }
    void SetLogSwitch(std::int32_t on) { logSwitch_ = on; }
    std::time_t GetLastRun() const { return lastRun_; }
    void SetLastRun(std::time_t time) { lastRun_ = time; }
    std::time_t GetLastDataTime() const { return lastDataTime_; }
    void SetLastDataTime(std::time_t time) { lastDataTime_ = time; }
    std::time_t GetNotBefore() const { return notBefore_; }
    void SetNotBefore(std::time_t time) { notBefore_ = time; }
    std::time_t GetStoredNotBefore() const { return storedNotBefore_; }
    void SetStoredNotBefore(std::time_t time) { storedNotBefore_ = time; }
    std::time_t GetOwnModuleTime() const { return moduleTime_; }
    void SetModuleTime(std::time_t time) { moduleTime_ = time; }
    std::time_t GetServerModuleTime() const { return serverModuleTime_; }
    void SetServerModuleTime(std::time_t time) { serverModuleTime_ = time; }

protected:
    // The programme run's start line and the checks before the module is
    // asked: KD_RESULT_SUCCESS to go on, else the code to return.
    std::int32_t StartProgramsRun(const ProgramsJob& job, ExpertRunLog& log) const;
    // Calls a LoadPrograms export with the job's block (the site description
    // for script experts), takes the downloaded files and writes the exit line.
    std::int32_t RunPrograms(LoadProgramsFunction loadPrograms, const ProgramsJob& job,
                             ExpertRunLog& log, struct _xmlDoc* site, LoadedFileList& results);

    std::vector<std::uint16_t> channels_;
    std::string module_;
    std::string comment_;
    std::int32_t reliable_ = 1;
    std::int32_t common_ = 1;
    std::int32_t needsRun_ = 1;
    std::int32_t settingsSeen_ = 0;
    std::uint16_t rating_ = 0;
    std::uint16_t autoLoad_ = 7;
    std::uint16_t connectionPolicy_ = 0x92;
    std::int32_t logSwitch_ = 0;
    std::time_t lastRun_ = 0;
    std::time_t lastDataTime_ = 0;
    std::time_t notBefore_ = 0;
    std::time_t storedNotBefore_ = 0;
    std::time_t moduleTime_ = 0;
    std::time_t serverModuleTime_ = 0;
};
