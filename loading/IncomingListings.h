#pragma once
// The part of the programme job's cycle that turns what lies in the
// incoming folders into the cycle's programme items and announcements (the
// context's lists): the scan with its unpacking, the recognition through
// the recognition module and the experts, and the JTV import, all sharing
// what the program tells the module of itself.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "loading/IncomingFolders.h"
#include "loading/IncomingRecogniser.h"
#include "loading/IncomingScanner.h"
#include "loading/JtvImporter.h"
#include "loading/LoaderChannelRecogniser.h"
#include "loading/LoaderHostTable.h"

class IncomingListings {
public:
    // The recognition module is the kernel's unless one is given. The
    // context, the records and the module outlive the object; the context
    // gets the folders and, when it has none, the note of unknown channels.
    IncomingListings(ListingContext& context, const IncomingFolders& folders, const LoadedRecords& loaded,
                     IncomingUnpacker::Limits limits = {},
                     std::shared_ptr<const kd::ModuleLibrary> module = nullptr);

    // One cycle over both folders; throws kd::CKdException when cancelled.
    void RunCycle() { scanner_.ScanIncomingFolders(); }

    IncomingScanner& Scanner() { return scanner_; }
    IncomingRecogniser& Recogniser() { return recogniser_; }
    // The channel names the recognition module could not place.
    const std::vector<std::string>& UnknownChannels() const { return host_.UnknownChannels(); }

private:
    static std::shared_ptr<const kd::ModuleLibrary> ModuleOf(const ListingContext& context,
                                                             std::shared_ptr<const kd::ModuleLibrary> module);

    LoaderHostTable host_;
    std::shared_ptr<const kd::ModuleLibrary> module_;
    std::unique_ptr<LoaderChannelRecogniser> channelNames_;
    JtvImporter jtv_;
    IncomingRecogniser recogniser_;
    IncomingScanner scanner_;
};
