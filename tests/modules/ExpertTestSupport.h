#pragma once
// Shared pieces of the tests that bind module libraries: the fixed clock,
// file reading, and a view of what the test expert module was handed.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestExpertModule.h"
#include "platform/module/ModuleLibrary.h"
#include "platform/text/Cp1251.h"
#include "tests/support/FixedClock.h"

namespace kd::test {

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string ReadStream(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}

using FilePointer = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
inline FilePointer TempStream()
{
    return FilePointer(std::tmpfile(), &std::fclose);
}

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
