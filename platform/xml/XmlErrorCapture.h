#pragma once
// Collects what libxml2 and libxslt report while one operation runs on the
// current thread, so that failures come back as text instead of reaching the
// standard error stream. Captures nest; each thread has its own.

#include <string>

#include <libxml/xmlerror.h>

namespace kd::xml {

class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    bool HasError() const { return !structured_.empty() || !generic_.empty(); }
    // The first error with its line ("line 3: ..."), else the collected
    // messages of the transformer; UTF-8 from the libraries, Windows-1251 here.
    std::string Text() const;

    // How Text() gives a structured error: "line 3: ..." in Windows-1251.
    static std::string Describe(const xmlError& error);

    // Sinks installed in the libraries. Outside a capture they drop the message.
    static void OnStructuredError(void* context, xmlErrorPtr error);
    static void OnGenericError(void* context, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

private:
    ErrorCapture* outer_;
    xmlStructuredErrorFunc outerStructured_;
    void* outerStructuredContext_;
    xmlGenericErrorFunc outerGeneric_;
    void* outerGenericContext_;
    std::string structured_;
    std::string generic_;
};

} // namespace kd::xml
