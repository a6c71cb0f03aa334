#pragma once
// Fetches one URL over a job's Internet session into one local file.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/http/HttpSession.h"

// The mode bits of the transfer flags; text wins when both are set.
inline constexpr std::uint32_t kTransferText = 0x01;
inline constexpr std::uint32_t kTransferBinary = 0x02;

// The largest file a download writes unless the caller says otherwise.
inline constexpr std::uint64_t kDownloadSizeCap = 64u << 20;

// Downloads url into output and returns 1 on success, 0 on failure. The body
// is written under a unique name beside output and renamed over it once
// complete (never through a link planted at output); a failed download
// leaves no output file.
// - An answer of status 400 or more, an empty file, a transfer failure, a
//   file error or a body beyond maxBytes give 0.
// - When the answer's Last-Modified is dated after 2000 and is not later than
//   storedTime, nothing is written and the result is 1; when later, it is
//   stored in storedTime before the body is read.
// - Text mode writes the answer line by line, each line ending in "\n"
//   (carriage returns before line feeds dropped); with requirePageEnd a page
//   counts only when some line, lower-cased, holds "</html>". Binary mode
//   writes the bytes as received. With neither mode nothing is written.
// - headers are complete lines, each ending in "\r\n", sent with the request.
// Throws CKdException, after the partial file is removed, when the session's
// cancel flag is raised.
int DownloadFile(kd::HttpSession& session, const std::string& url, const std::filesystem::path& output,
                 std::uint32_t transferFlags, std::string_view headers, std::time_t& storedTime,
                 bool requirePageEnd, std::uint64_t maxBytes = kDownloadSizeCap);
