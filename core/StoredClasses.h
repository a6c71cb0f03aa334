#pragma once
// The serial classes of the programme database model that a database file
// may hold, under the class names written into it.

namespace kd {
class SerialRegistry;
}

void RegisterStoredClasses(kd::SerialRegistry& registry);
