#pragma once
// A function of a library the process has loaded already (the toolkit's own
// libraries), looked up by name; null where this build of it has none.

#include <dlfcn.h>

template <class Function>
void FindLoadedSymbol(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
