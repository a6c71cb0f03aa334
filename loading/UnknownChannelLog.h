#pragma once
// What a reader notes when an expert delivers a channel that the expert's
// channel list lacks, and where an expert's log files lie.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class CKdExpert;

// "<folder><module name in lower case without its last four
// characters>.<extension>", the folder being the sites folder for a site
// description and the modules folder for a module library; empty for
// another kind of expert or a module name that is no plain file name.
// Folders end with a separator; all Windows-1251.
std::string GetExpertLogPath(const CKdExpert& expert, std::string_view extension, std::string_view sitesFolder,
                             std::string_view libsFolder);

// 1 when the expert lists the channel; otherwise 0, after writing the note
// into the run log, and for a site description with its log switched on a
// warning with the line to add to the description into its log (the module
// log when one is open) and the line alone into its additions file; a link
// at either file's name is not followed.
int LogUnknownChannel(const CKdExpert& expert, const std::string& name, std::uint16_t id, std::FILE* moduleLog,
                      std::FILE* runLog, std::string_view sitesFolder, std::string_view libsFolder);
