#pragma once
// Small file checks shared by the tests, and the whole-file helpers they
// go with.

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/FileContent.h"

namespace kd::test {

// The permission bits of a file or folder.
inline unsigned ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

} // namespace kd::test
