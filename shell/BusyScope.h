#pragma once
// The application's busy state for one scope, ended on every way out.

#include "shell/CKdApp.h"

class BusyScope {
public:
    explicit BusyScope(CKdApp& app) : app_(app) { app_.SetBusy(true); }
    ~BusyScope() { app_.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CKdApp& app_;
};
