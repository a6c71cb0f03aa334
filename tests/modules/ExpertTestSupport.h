#pragma once
// Shared pieces of the tests that bind module libraries: the fixed clock,
// file reading, and a view of what the test expert module was handed.

#include <ctime>
#include <filesystem>
#include <string>

#include "TestExpertModule.h"
#include "platform/module/ModuleLibrary.h"
#include "platform/text/Cp1251.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"

namespace kd::test {

// The test expert module's own record of its calls. Opening the path the
// expert bound gives the same loaded instance; it must be let go before the
// file is replaced, or the loader would keep the old code.
class ModuleHooks {
public:
    explicit ModuleHooks(const std::filesystem::path& path)
    {
        library_.Load(path);
        lastCall_ = library_.Find<TestExpertLastCallFunction>("TestExpertLastCall");
        setResult_ = library_.Find<TestExpertSetResultFunction>("TestExpertSetResult");
    }
    ~ModuleHooks()
    {
        if (setResult_ != nullptr)
            setResult_(KD_RESULT_SUCCESS);
    }
    bool IsReady() const { return lastCall_ != nullptr && setResult_ != nullptr; }
    const TestExpertCall& Last() const { return *lastCall_(); }
    void SetResult(std::int32_t result) const { setResult_(result); }

private:
    kd::ModuleLibrary library_;
    TestExpertLastCallFunction lastCall_ = nullptr;
    TestExpertSetResultFunction setResult_ = nullptr;
};

// A folder in Windows-1251 with a trailing separator, as the model keeps it.
inline std::string ModelFolder(const std::filesystem::path& path)
{
    return Utf8ToCp1251(path.string()) + "/";
}

} // namespace kd::test
