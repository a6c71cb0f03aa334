#pragma once
// The recognition of one incoming file: first as XML (the recognition
// module's LoadFromXML writes a "KADRUM PROGRAM SOLID" listing), then as
// text (the page without HTML, converted to Windows-1251) read as a
// "KADRUM PROGRAM BLOCKS" listing, then by the experts that read offline
// files (their BLOCKS output), last as a binary listing (the module's
// LoadFromBinary). Only a recogniser that answers 0 and a listing reader
// that takes the file count; then the file is consumed: deleted and its
// key put on the scan's list of deleted files. A file nothing recognised
// stays where it is, and with an expert's log switched on copies of it are
// kept for the expert's author.
//
// It reads the database and the kernel of the context, which stay
// unchanged while it runs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loading/FailureEvidence.h"
#include "loading/IncomingFolders.h"
#include "loading/ListingContext.h"
#include "loading/LoadedRecords.h"
#include "modules/include/KadrumModule.h"

class CKdExpert;
class CKdFileInfo;
class ExpertRunLog;

namespace kd {
class ModuleLibrary;
}

class IncomingRecogniser {
public:
    // The module may be null (nothing is recognised through it); the host
    // record, the loaded-file records and the module outlive the recogniser.
    IncomingRecogniser(ListingContext& context, IncomingFolders folders, const LoadedRecords& loaded,
                       std::shared_ptr<const kd::ModuleLibrary> module, const KdLoaderHost* host);

    // Told of the expert whose recogniser runs, and of none (null) after it.
    std::function<void(std::shared_ptr<const CKdExpert>)> currentExpert;

    // 1 when the file was consumed, or an expert took part of it and others
    // may take the rest; 0 when it was not recognised or a step failed.
    int RecogniseFile(CKdFileInfo& file, std::vector<std::string>& deletedKeys);

    // A result code; on 0 the out path names the SOLID listing written.
    std::int32_t RecogniseXml(const std::filesystem::path& path, const CKdLoaded* loaded,
                              std::filesystem::path& out);
    std::int32_t RecogniseBinary(const std::filesystem::path& path, const CKdLoaded* loaded,
                                 std::filesystem::path& out);
    // Runs the expert's recogniser on the file and reads its output; the
    // completeness flag as the block reader leaves it.
    std::int32_t RecogniseByExpert(const std::shared_ptr<CKdExpert>& expert, const std::filesystem::path& path,
                                   const std::filesystem::path& converted, const std::string& text,
                                   CKdLoaded* loaded, int& complete);

private:
    // The channels the module looks for: those of the base that are taken
    // and available, without those the record's expert may not deliver.
    std::vector<std::uint16_t> BaseChannels(const CKdLoaded* loaded) const;
    std::vector<std::uint16_t> ExpertChannels(const CKdLoaded* loaded) const;
    std::string ExpertFolder(const CKdExpert& expert) const;
    bool AnyExpertLogs() const;
    int RecogniseByExperts(CKdFileInfo& file, const std::shared_ptr<CKdExpert>& downloader,
                           const std::filesystem::path& converted, const std::string& text, CKdLoaded* loaded,
                           std::vector<std::string>& deletedKeys);
    static void LogModuleResult(ExpertRunLog& log, std::int32_t result);
    ExpertRunLog OpenLog(const CKdLoaded* loaded) const;
    bool ReadSolid(const std::filesystem::path& solid, CKdLoaded* loaded);
    void Consume(const CKdFileInfo& file, std::vector<std::string>& deletedKeys) const;
    std::filesystem::path TempFile(const char* prefix) const;

    ListingContext& context_;
    IncomingFolders folders_;
    const LoadedRecords& loaded_;
    std::shared_ptr<const kd::ModuleLibrary> module_;
    const KdLoaderHost* host_;
    FailureEvidence evidence_;
};
