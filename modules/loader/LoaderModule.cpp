// The recognition module loader.dll as this program ships it. It downloads
// the pages of sites whose description carries the download dialect of
// SiteDownloads (LoadPrograms), reads XMLTV listings (LoadFromXML) and pages
// of sites whose description carries the parser dialect of PageParser
// (LoadFromBuffer), and names channels by the kernel's titles and the alias
// file (ParseChannel). It knows no binary format.
#include <exception>

#include "ChannelDirectory.h"
#include "KadrumModule.h"
#include "ListingFile.h"
#include "PageParser.h"
#include "SiteDownloads.h"
#include "XmltvListing.h"
#include "platform/text/Cp1251.h"

namespace {

// The messages are UTF-8 literals in this source, but the log takes Windows-1251.
void Log(std::FILE* log, const char* utf8)
{
    if (log != nullptr)
        std::fputs(kd::Utf8ToCp1251(utf8).c_str(), log);
}

} // namespace

extern "C" {

KD_EXPORT int32_t KD_CALL LoadPrograms(ProgramsRequest* request)
{
    if (request == nullptr)
        return KD_RESULT_MISSING;
    // Cleared before the site description is examined, so that an early return does not leave the
    // caller an old pointer.
    request->results = nullptr;
    // The host calls through a C interface, which a std::exception must not cross, so each entry
    // point that does work turns it into its failure value.
    try {
        const SiteDownloads downloads(request->site);
        if (!downloads.IsUsable()) {
            Log(request->log, "Ошибка: Описание сайта не задаёт загрузку страниц.\n");
            return KD_RESULT_MISSING;
        }
        return downloads.Run(*request);
    } catch (const std::exception&) {
        return KD_RESULT_ERROR;
    }
}

KD_EXPORT int32_t KD_CALL LoadFromXML(XmlRequest* request)
{
    if (request == nullptr || request->reader == nullptr || request->outputPath == nullptr)
        return KD_RESULT_MISSING;
    try {
        if (!XmltvListing::IsXmltv(request->reader))
            return KD_RESULT_ERROR;
        ChannelDirectory directory(request->host);
        XmltvListing listing(directory, request->channels, request->log);
        if (!listing.Read(request->reader))
            return KD_RESULT_ERROR;
        // The output path is used only after Read has succeeded, so a failed read leaves that file
        // alone.
        if (!listing.Write(request->outputPath)) {
            Log(request->log, "Ошибка: Не удалось записать результат распознавания.\n");
            return KD_RESULT_ERROR;
        }
        return KD_RESULT_SUCCESS;
    } catch (const std::exception&) {
        return KD_RESULT_ERROR;
    }
}

KD_EXPORT int32_t KD_CALL LoadFromBuffer(BufferRequest* request)
{
    if (request == nullptr || request->text == nullptr || request->outputPath == nullptr)
        return KD_RESULT_MISSING;
    try {
        // The parser adds the site's channel names to this directory, where they rank above the
        // aliases and titles loaded here. The directory has to outlive the parser, which keeps
        // searching it while parsing.
        ChannelDirectory directory(request->host);
        PageParser parser(request->site, directory, request->channels, request->log);
        if (!parser.IsUsable()) {
            Log(request->log, "Ошибка: Описание сайта не задаёт разбор страниц.\n");
            return KD_RESULT_MISSING;
        }
        long written = 0;
        switch (parser.Parse(request->text, request->outputPath, request->additionsPath, request->cancel, written)) {
        case PageParser::Outcome::Cancelled: return KD_RESULT_CANCELLED;
        case PageParser::Outcome::OutputFailed:
            Log(request->log, "Ошибка: Не удалось записать результат распознавания.\n");
            return KD_RESULT_ERROR;
        case PageParser::Outcome::Written: break;
        }
        // A page can be written without an error and still hold no programme, for example when its
        // channel is unknown. The file then has only the format line and the empty line, and the
        // result is "not recognised".
        return written > 0 ? KD_RESULT_SUCCESS : KD_RESULT_NOT_RECOGNISED;
    } catch (const std::exception&) {
        return KD_RESULT_ERROR;
    }
}

KD_EXPORT int32_t KD_CALL LoadFromBinary(BinaryRequest* request)
{
    (void)request;
    return KD_RESULT_NOT_RECOGNISED;
}

KD_EXPORT int32_t KD_CALL ParseChannel(ChannelRequest* request)
{
    if (request == nullptr || request->channelName == nullptr)
        return 0;
    try {
        // Built anew for each call, so a changed alias file or title takes effect at the next one.
        ChannelDirectory directory(request->host);
        const std::uint16_t id = directory.Find(request->channelName, request->channels);
        // 0 cannot be a real channel, as the directory refuses to store that id.
        if (id == 0)
            directory.ReportUnknown(request->channelName);
        return id;
    } catch (const std::exception&) {
        return 0;
    }
}

} // extern "C"
