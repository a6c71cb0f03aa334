// An incoming XMLTV listing as the programme job hands it to the
// recognition module (LoadFromXML): opened up to its root, read forward by
// the module, which writes a "KADRUM PROGRAM SOLID" listing the job reads
// once the rest of the file is found well formed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ListingFuzzWorld.h"
#include "fuzz/RecognitionModule.h"
#include "loading/LoaderHostTable.h"
#include "loading/SolidListingReader.h"
#include "modules/include/KadrumModule.h"
#include "platform/text/Cp1251.h"
#include "platform/xml/XmlFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static kd::fuzz::ListingFuzzWorld world;
    static const fs::path modules = kd::fuzz::WriteModulesFolder(world);
    static const auto loadFromXml = kd::fuzz::RecognitionModule().Find<LoadFromXmlFunction>("LoadFromXML");
    static const std::vector<std::uint16_t> offered = world.OfferedChannels();

    kd::XmlFileReader document;
    if (!document.Open(kd::fuzz::WriteInput("listing.xml", data, size)) ||
        kd::EqualsNoCase(document.DocumentType(), "html"))
        return 0;
    const LoaderHostTable host(world.Kernel(), modules);
    const std::string output = (kd::fuzz::ScratchFolder() / "listing.solid").string();
    fs::remove(output);
    XmlRequest request{};
    request.reader = document.Raw();
    request.outputPath = output.c_str();
    request.unused = "";
    request.channels = KdWordArray{offered.data(), static_cast<std::int32_t>(offered.size())};
    request.host = host.Host();
    // The job takes the output only from a file that turns out whole.
    if (loadFromXml(&request) != KD_RESULT_SUCCESS || !document.Finish())
        return 0;
    kd::fuzz::CheckListingLayout(output, SolidListingReader::kFormatLine);
    ListingContext& context = world.Fresh();
    SolidListingReader(context).Read(output, nullptr);
    world.CheckResults();
    return 0;
}
