#pragma once
// The job's Internet session as the program lends it to the modules and
// plug-ins it calls: the host table of the module boundary over a
// kd::HttpSession. The session pointer of a request block is the job's
// HttpSession; a null session fails every request.

#include "modules/include/KadrumModule.h"

namespace kd {
class HttpSession;
}

// The one table; it lives as long as the program.
const KdHttpHost& SessionHttpHost();
