#pragma once
// The program's busy state around a fill, a refresh or a search of the
// views, on every path out. Without a host nothing happens.

#include "views/logic/GridHost.h"

class BusyGuard {
public:
    explicit BusyGuard(GridHost* host) : host_(host)
    {
        if (host_ != nullptr)
            host_->SetBusy(true);
    }
    ~BusyGuard()
    {
        if (host_ != nullptr)
            host_->SetBusy(false);
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    GridHost* host_;
};
