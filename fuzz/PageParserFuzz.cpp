// A site page, its text prepared, as a site description with the parser
// dialect has the recognition module read it (LoadFromBuffer), and the
// "KADRUM PROGRAM BLOCKS" listing the module writes read for the expert.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CKdScriptExpert.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ListingFuzzWorld.h"
#include "fuzz/RecognitionModule.h"
#include "loading/BlockListingReader.h"
#include "loading/LoaderHostTable.h"
#include "platform/text/Cp1251.h"
#include "tests/loading/ParserSiteFixture.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<CKdScriptExpert> AddSite(kd::fuzz::ListingFuzzWorld& world)
{
    const std::string site = kd::test::ParserSiteDescription(world.SubscribedChannel(), world.ParentChannel());
    const fs::path path = kd::fuzz::WriteInput("page.kds", reinterpret_cast<const std::uint8_t*>(site.data()), site.size());
    auto expert = std::make_shared<CKdScriptExpert>("page.kds", "", 1, 1, 0, 0);
    if (!expert->LoadModule(kd::Utf8ToCp1251(path.string())))
        kd::fuzz::Fail("the site description of the pages does not load");
    expert->SetAutoLoad(7);
    world.Kernel().GetExperts().push_back(expert);
    return expert;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kd::fuzz::ListingFuzzWorld world;
    static const fs::path modules = kd::fuzz::WriteModulesFolder(world);
    static const std::shared_ptr<CKdScriptExpert> expert = AddSite(world);
    static const std::string logFolder = kd::Utf8ToCp1251((kd::fuzz::ScratchFolder() / "").string());

    // The page text ends at its first zero byte, as the job hands it over.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path output = kd::fuzz::ScratchFolder() / "page.blocks";
    fs::remove(output);
    // The expert's log and its file of unknown channels grow with every run.
    fs::remove(kd::fuzz::ScratchFolder() / "page.log");
    fs::remove(kd::fuzz::ScratchFolder() / "page.add");
    const LoaderHostTable host(world.Kernel(), modules);
    if (expert->RecogniseFile(&kd::fuzz::RecognitionModule(), text.c_str(), kd::Utf8ToCp1251(output.string()),
                              logFolder, {}, host.Host()) != KD_RESULT_SUCCESS)
        return 0;
    kd::fuzz::CheckListingLayout(output, BlockListingReader::kFormatLine);
    int complete = -1;
    ListingContext& context = world.Fresh();
    BlockListingReader(context).Read(output, nullptr, expert->GetId(), complete);
    world.CheckResults();
    return 0;
}
