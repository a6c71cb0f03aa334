#pragma once
// The serial classes that the kernel file may hold.

namespace kd {
class SerialRegistry;
}

// Registers the kernel, its four kinds of reference records and the two
// kinds of experts.
void RegisterKernelClasses(kd::SerialRegistry& registry);
