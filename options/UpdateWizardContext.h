#pragma once
// What the module update wizard's pages share with its opener: the kernel
// current when it opened and the program version the update announced
// (Windows-1251; empty until announced).

#include <string>

class CKdKernel;

struct UpdateWizardContext {
    CKdKernel* kernel = nullptr;
    std::string version;
};
