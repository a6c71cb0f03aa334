#include "printing/ExportFile.h"

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/SystemErrorText.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

bool ExportFile::Replace(const std::string& path, std::string_view bytes, std::string& error)
{
    const std::filesystem::path file(kd::Cp1251ToUtf8(path));
    if (const std::filesystem::path folder = file.parent_path(); !folder.empty()) {
        std::error_code code;
        std::filesystem::create_directories(folder, code);
        if (code) {
            error = kd::Format(kd::Utf8ToCp1251("папку %s невозможно создать: %s").c_str(),
                               kd::Utf8ToCp1251(folder.string()).c_str(), SystemErrorText(code).c_str());
            return false;
        }
    }
    try {
        kd::DiskFile::WriteAtomically(
            file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
            0644);
        return true;
    } catch (const kd::FileException& failure) {
        error = SystemErrorText(failure.error());
        return false;
    }
}
