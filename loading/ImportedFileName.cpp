/*
 * Builds the queued name's pattern and takes such a name apart again; both rely on the same prefix
 * and unique length.
 */
#include "loading/ImportedFileName.h"

namespace {
// Names of most file systems hold at most 255 bytes.
constexpr std::size_t kLongestName = 255;
} // namespace

std::string ImportedFilePattern(std::string_view originalName, int& suffixLength)
{
    std::string pattern = std::string(kImportPrefix) + std::string(kImportUniqueLength, 'X');
    suffixLength = 0;
    // The pattern takes 9 bytes and the "_" one, so an original name of up to 245 bytes fits.
    if (!originalName.empty() && pattern.size() + 1 + originalName.size() <= kLongestName) {
        pattern += '_';
        pattern += originalName;
        suffixLength = static_cast<int>(originalName.size() + 1);
    }
    return pattern;
}

std::string_view OriginalFileName(std::string_view fileName)
{
    const std::size_t mark = kImportPrefix.size() + kImportUniqueLength;
    // With the mark at 9, "impAb12Cd_a.zip" gives "a.zip"; a name with nothing after the "_" is
    // returned whole.
    if (fileName.size() > mark + 1 && fileName.substr(0, kImportPrefix.size()) == kImportPrefix &&
        fileName[mark] == '_')
        return fileName.substr(mark + 1);
    return fileName;
}
