/*
 * Wires the parts of the incoming scan together: one host table and one recognition module are
 * shared by the channel names, the recogniser and, through these, the JTV import and the scanner.
 * The constructor also completes the context that those parts work on.
 */
#include "loading/IncomingListings.h"

#include "core/CKdKernel.h"
#include "loading/IncomingPaths.h"
#include "loading/UnknownChannelLog.h"

std::shared_ptr<const kd::ModuleLibrary> IncomingListings::ModuleOf(const ListingContext& context,
                                                                    std::shared_ptr<const kd::ModuleLibrary> module)
{
    return module ? module : context.kernel.GetRecognitionModule();
}

// Members are built in the order the class declares them, and each uses earlier ones: the module
// and host table must stand before the channel names, and the scanner comes last.
IncomingListings::IncomingListings(ListingContext& context, const IncomingFolders& folders,
                                   const LoadedRecords& loaded, IncomingUnpacker::Limits limits,
                                   std::shared_ptr<const kd::ModuleLibrary> module)
    : host_(context.kernel, folders.libs), module_(ModuleOf(context, std::move(module))),
      channelNames_(LoaderChannelRecogniser::Bind(module_, host_.Host())), jtv_(context, channelNames_.get()),
      recogniser_(context, folders, loaded, module_, host_.Host()),
      scanner_(context, folders, loaded, recogniser_, jtv_, limits)
{
    // Joining an empty part gives the path a trailing separator.
    context.sitesFolder = IncomingPathText(folders.sites / "");
    context.libsFolder = IncomingPathText(folders.libs / "");
    if (!context.unknownChannel) {
        std::FILE* runLog = context.log;
        const std::string sites = context.sitesFolder;
        const std::string libs = context.libsFolder;
        // The texts and the log pointer are captured by value, so the callback does not depend on
        // this object; it keeps the run log set at this moment.
        context.unknownChannel = [runLog, sites, libs](const CKdExpert& expert, const std::string& name,
                                                       std::uint16_t id, std::FILE* moduleLog) {
            LogUnknownChannel(expert, name, id, moduleLog, runLog, sites, libs);
        };
    }
}
