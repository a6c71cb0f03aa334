#pragma once
// An expert described by a site description, a "*.kds" XML file in Sites/.
// The program reads only the description's head (identity, capabilities,
// texts, channels); the document stays loaded and is handed to the
// recognition module, which alone reads the download and parser sections.
// Binding happens while no job runs the expert; each call keeps its own
// reference to the document, so a call never sees it freed.

#include <memory>

#include "core/CKdExpert.h"
#include "platform/xml/XmlDocument.h"

class CKdScriptExpert : public CKdExpert {
    KD_DECLARE_SERIAL(CKdScriptExpert)
public:
    CKdScriptExpert();
    CKdScriptExpert(std::string module, std::string comment, std::uint16_t rating,
                    std::int32_t reliable, std::int32_t common, std::uint16_t connectionPolicy);
    ~CKdScriptExpert() override;

    std::uint32_t GetId() const override { return id_; }
    std::uint16_t GetDataTypes() const override { return dataTypes_; }
    std::uint8_t GetTopicality() const override { return topicality_; }
    std::string GetTitle() const override { return title_; }
    std::string GetUrl() const override { return url_; }
    std::string GetCopyright() const override { return copyright_; }
    std::string GetDescription() const override { return description_; }

    // The staged file (a plain file name in the folder) replaces
    // "<name>.kds" there, the old one kept as "<name>.old" until the new one
    // loads, and restored when it does not. The module time becomes the
    // replaced file's last-write time.
    bool InstallModule(const std::string& stagedName, const std::string& folder, bool takeName) override;
    // Loads and checks the description (path in Windows-1251); false leaves
    // nothing loaded, id 0 and no channels.
    bool LoadModule(const std::string& path) override;

    // Downloads through the recognition module's LoadPrograms.
    std::int32_t LoadPrograms(const ProgramsJob& job, LoadedFileList& results) override;
    // Recognises a downloaded page through the recognition module's
    // LoadFromBuffer; channel ids default to the expert's own. The host
    // record tells the module of the program (null: nothing).
    std::int32_t RecogniseFile(const kd::ModuleLibrary* recognitionModule, const std::string& pageText,
                               const std::string& outputPath, const std::string& logFolder,
                               const std::vector<std::uint16_t>& channelIds,
                               const KdLoaderHost* host = nullptr,
                               volatile const std::int32_t* cancel = nullptr);
    // The TimeZone attribute of the parser section, empty without one.
    std::string GetTimeZone() const;

    bool IsLoaded() const { return site_ != nullptr; }

private:
    void Unload();

    std::shared_ptr<const kd::XmlDocument> site_;
    std::uint32_t id_ = 0;
    std::uint16_t dataTypes_ = 0;
    std::uint8_t topicality_ = 0;
    std::string title_;
    std::string url_;
    std::string copyright_;
    std::string description_;
};
