#pragma once
// An expert implemented by a module library in Libs/: a review plug-in or a
// programme-source module. Bound, it holds the library and the information
// record its GetDllInfo returned; unbound, it answers as an expert with no
// record (id 0, empty texts, always resting and outdated).

#include <memory>

#include "core/CKdExpert.h"
#include "platform/module/ModuleLibrary.h"

class CKdBinaryExpert : public CKdExpert {
    KD_DECLARE_SERIAL(CKdBinaryExpert)
public:
    CKdBinaryExpert();
    CKdBinaryExpert(std::string module, std::string comment, std::uint16_t rating,
                    std::int32_t reliable, std::int32_t common, std::uint16_t connectionPolicy);
    ~CKdBinaryExpert() override;

    std::uint32_t GetId() const override;
    std::uint16_t GetDataTypes() const override;
    std::uint8_t GetTopicality() const override;
    std::string GetTitle() const override;
    std::string GetUrl() const override;
    std::string GetCopyright() const override;
    std::string GetDescription() const override;

    bool IsOutdated(std::time_t time) const override;
    bool IsResting() const override;

    // The staged file (a plain file name in the folder) replaces
    // "<name>.dll" there, the old one kept as "<name>.old" until the new one
    // binds, and restored when it does not.
    bool InstallModule(const std::string& stagedName, const std::string& folder, bool takeName) override;
    // Absolute path of the library (Windows-1251); an empty path unbinds.
    bool LoadModule(const std::string& path) override;

    std::int32_t LoadPrograms(const ProgramsJob& job, LoadedFileList& results) override;
    std::int32_t LoadReviews(const ReviewsJob& job, ReviewPageList& pages) override;
    // Recognises an incoming file through the module's LoadFromFile export.
    std::int32_t RecogniseFile(const std::string& incomingPath, const std::string& convertedPath,
                               const std::string& outputPath, const std::string& workFolder,
                               const std::string& logFolder);

    bool IsBound() const { return info_ != nullptr; }

private:
    struct InfoDeleter {
        void operator()(ModuleInfo* info) const;
    };

    void Unbind();

    kd::ModuleLibrary library_;
    std::unique_ptr<ModuleInfo, InfoDeleter> info_;
};
