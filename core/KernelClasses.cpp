/*
 * Makes one Add call per class, by its C++ type, on a registry that the caller owns. A further
 * class stored in the kernel file needs its own call here.
 */
#include "core/KernelClasses.h"

#include "core/CKdAdviser.h"
#include "core/CKdBinaryExpert.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdScriptExpert.h"
#include "core/CKdZone.h"
#include "platform/archive/SerialRegistry.h"

void RegisterKernelClasses(kd::SerialRegistry& registry)
{
    registry.Add<CKdKernel>();
    registry.Add<CKdZone>();
    registry.Add<CKdCategory>();
    registry.Add<CKdChannel>();
    registry.Add<CKdAdviser>();
    // The base expert is never stored on its own.
    registry.Add<CKdBinaryExpert>();
    registry.Add<CKdScriptExpert>();
}
