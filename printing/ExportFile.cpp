/*
 * Writes an output file in one go with Replace, or hands it out through Open to be filled and
 * committed by the caller. Both turn the Windows-1251 path into UTF-8 and make the folder before
 * they touch the file. A FileException ends here as a reason text, so the caller sees it as false
 * or nullopt with `error` set.
 */
#include "printing/ExportFile.h"

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/SystemErrorText.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

// Makes the path's folder when it is not there; false with the reason.
bool MakeFolder(const std::filesystem::path& file, std::string& error)
{
    const std::filesystem::path folder = file.parent_path();
    // A bare name such as "a.htm" has no parent folder, so there is nothing to make.
    if (folder.empty())
        return true;
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // create_directories also returns false when the folder was already there, so the error code
    // decides and not the result.
    if (!code)
        return true;
    error = kd::Format(kd::Utf8ToCp1251("папку %s невозможно создать: %s").c_str(),
                       kd::Utf8ToCp1251(folder.string()).c_str(), SystemErrorText(code).c_str());
    return false;
}

} // namespace

std::string ExportFile::Reason(const kd::FileException& failure) { return SystemErrorText(failure.error()); }

bool ExportFile::Replace(const std::string& path, std::string_view bytes, std::string& error)
{
    const std::filesystem::path file(kd::Cp1251ToUtf8(path));
    if (!MakeFolder(file, error))
        return false;
    try {
        kd::DiskFile::WriteAtomically(
            file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
            kMode);
        return true;
    } catch (const kd::FileException& failure) {
        error = Reason(failure);
        return false;
    }
}

std::optional<kd::ReplacingFile> ExportFile::Open(const std::string& path, std::string& error)
{
    const std::filesystem::path file(kd::Cp1251ToUtf8(path));
    if (!MakeFolder(file, error))
        return std::nullopt;
    try {
        return kd::ReplacingFile(file, kMode);
    } catch (const kd::FileException& failure) {
        error = Reason(failure);
        return std::nullopt;
    }
}
