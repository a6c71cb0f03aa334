#pragma once
// The arguments of one expert's programme download, as the programme job
// hands them over. Texts and folders are Windows-1251.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "modules/include/KadrumModule.h"

namespace kd {
class ModuleLibrary;
}

// What a programme job hands an expert for one LoadPrograms call.
struct ProgramsJob {
    // loader.dll, bound by the kernel; only script experts use it.
    const kd::ModuleLibrary* recognitionModule = nullptr;
    // The job's Internet session (null where there is none, as in tests).
    const KdHttpHost* host = nullptr;
    void* session = nullptr;
    std::string proxyUser;
    std::string proxyPassword;
    std::vector<std::uint16_t> channels; // ascending
    std::time_t firstDay = 0;
    std::int32_t dayCount = 0;
    // days x channels bytes, day-major (ProgramsRequest); null, or a matrix of
    // another size, counts as no statistics.
    const std::vector<std::uint8_t>* statusMatrix = nullptr;
    std::string cacheFolder;
    std::string incomingFolder;
    std::string logFolder; // with a trailing separator
    // The job's cancel flag: the job raises it through std::atomic_ref, the
    // module polls it.
    const std::int32_t* cancel = nullptr;
};
