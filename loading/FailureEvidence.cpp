/*
 * Copies an unrecognised file, and its converted text if there is one, into a per-module folder
 * under a shared time stamp. Keep picks the folder, then a free stamp, then copies and logs. The
 * last stamp is kept between calls, so one object should serve a whole run of failures.
 */
#include "loading/FailureEvidence.h"

#include <algorithm>
#include <cstdio>

#include "core/LogFile.h"
#include "core/TvDate.h"
#include "loading/IncomingPaths.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace fs = std::filesystem;

namespace {

std::string StampText(std::time_t stamp)
{
    std::tm fields{};
    gmtime_r(&stamp, &fields);
    return kd::Format("%04d%02d%02d%02d%02d%02d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                      fields.tm_hour, fields.tm_min, fields.tm_sec);
}

} // namespace

fs::path FailureEvidence::Keep(const fs::path& incoming, const fs::path& converted, const std::string& module,
                               std::FILE* log)
{
    const std::string lower = kd::ToLower(module);
    const bool named = !lower.empty() && kd::IsPlainFileName(lower);
    // The last four characters are taken as the extension: "Guide.dll" gives "guide.bad". A module
    // text that is empty or not a plain file name goes to the common folder.
    const std::string folderName =
        named ? lower.substr(0, lower.size() >= 4 ? lower.size() - 4 : 0) + ".bad" : std::string("_undefined.bad");
    const fs::path folder = sites_ / kd::Cp1251ToUtf8(folderName);
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder itself is tested because create_directories also returns false when it already
    // exists.
    if (!fs::is_directory(folder, error))
        return {};
    // In place of waiting for the clock: the next free second after the last.
    std::time_t stamp = std::max(CurrentTime(), lastStamp_ + 1);
    // Two failures in the same second get consecutive stamps through lastStamp_; the loop also
    // steps past copies already in the folder, such as those of an earlier run.
    while (fs::exists(folder / (StampText(stamp) + ".src"), error))
        ++stamp;
    lastStamp_ = stamp;
    const fs::path source = folder / (StampText(stamp) + ".src");
    const fs::path text = folder / (StampText(stamp) + ".txt");
    fs::copy_file(incoming, source, fs::copy_options::overwrite_existing, error);
    if (fs::exists(converted, error))
        fs::copy_file(converted, text, fs::copy_options::overwrite_existing, error);
    if (named && log != nullptr) {
        WriteLogLine(log, kd::Format(kd::Utf8ToCp1251("Оригинальный файл сохранён под именем %s").c_str(),
                                     IncomingPathText(source).c_str()));
        WriteLogLine(log, kd::Format(kd::Utf8ToCp1251("Конвертированный файл сохранён под именем %s").c_str(),
                                     IncomingPathText(text).c_str()));
    }
    return source;
}
