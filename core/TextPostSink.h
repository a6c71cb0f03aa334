#pragma once
// Where a job thread posts short status texts ("PROGRESS=40", "SELECTED=3")
// for a window of the user-interface thread. The receiver owns each text it
// is handed; Post must be safe to call from any thread.

#include <string>

class TextPostSink {
public:
    virtual ~TextPostSink() = default;

    virtual void Post(std::string text) = 0;
};
