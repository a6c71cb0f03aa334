// The channel recognition of the bound recognition module.
#include "loading/LoaderChannelRecogniser.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/module/ModuleLibrary.h"

TEST(LoaderChannelRecogniserTest, BindsOnlyAModuleWithTheExport)
{
    // Neither a null module nor one that was never loaded has the export, so both yield a null
    // recogniser instead of failing later in a call.
    EXPECT_EQ(LoaderChannelRecogniser::Bind(nullptr), nullptr);
    EXPECT_EQ(LoaderChannelRecogniser::Bind(std::make_shared<kd::ModuleLibrary>()), nullptr);

    auto module = std::make_shared<kd::ModuleLibrary>();
    ASSERT_TRUE(module->Load(LOADER_MODULE)) << module->Error();
    const auto recogniser = LoaderChannelRecogniser::Bind(module);
    // The calls below go through this pointer, so a failed bind must end the test here.
    ASSERT_NE(recogniser, nullptr);
    // The stand-in knows no channel yet.
    EXPECT_EQ(recogniser->ParseChannel("FIRST", nullptr, {1, 2}), 0);
    EXPECT_EQ(recogniser->ParseChannel("", nullptr, {}), 0);
}
