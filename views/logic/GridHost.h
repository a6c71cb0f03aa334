#pragma once
// What the programme grid and the navigation tree need of the running
// program: the open database and the kernel (either may be missing), the
// open encyclopedia, the minutes of the "now" list, the view mode, the busy
// state and the status bar. The shell implements it; tests use a fake.

#include <string>

class CKdBase;
class CKdKernel;
class CKdCatalogue;
class GridCatalogue;

class GridHost {
public:
    struct NowRanges {
        long before = 10; // minutes after the finish a programme stays "now"
        long after = 60;  // minutes before its start it is "now"
        long update = 5;  // minutes between refills of the "now" list; 0 never
    };

    virtual ~GridHost() = default;

    virtual CKdBase* GetDatabase() const = 0;
    virtual const CKdKernel* GetKernel() const = 0;
    // Null while no encyclopedia is open.
    virtual GridCatalogue* GetCatalogue() const = 0;
    // The open encyclopedia itself, for its lists; null while none is open.
    virtual CKdCatalogue* GetEncyclopedia() const { return nullptr; }
    virtual NowRanges GetNowRanges() const = 0;
    // 0 programme mode, 1 to 4 the encyclopedia modes.
    virtual int GetViewMode() const = 0;
    // Calls nest.
    virtual void SetBusy(bool on) = 0;
    // Pane 0 of the status bar, Windows-1251.
    virtual void SetStatusText(const std::string& text) = 0;
};
