#include "printing/ExportFile.h"

#include <cstdint>
#include <span>

#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/text/Cp1251.h"

bool ExportFile::Replace(const std::string& path, std::string_view bytes, std::string& error)
{
    try {
        kd::DiskFile::WriteAtomically(
            kd::Cp1251ToUtf8(path),
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), kMode);
        return true;
    } catch (const kd::FileException& failure) {
        error = kd::Utf8ToCp1251(failure.what());
        return false;
    }
}
