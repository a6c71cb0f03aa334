#pragma once
// Where the update job sends its progress and result lines for the window
// that follows it (the main frame or the module-update wizard). An empty
// post closes the current module's group of lines. Texts are Windows-1251;
// Post may be called from the job's thread.

#include <string>

class UpdaterLineSink {
public:
    virtual ~UpdaterLineSink() = default;

    virtual void Post(std::string text) = 0;
    virtual void PostEmpty() = 0;
};
