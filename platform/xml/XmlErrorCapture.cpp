/*
 * Points libxml2's error sinks on this thread at two static functions, which find the innermost
 * capture through a thread-local pointer and store the message there. A capture remembers the
 * sinks and the capture it displaces and restores them when destroyed, so captures must end on
 * their own thread, in the reverse order of their creation.
 */
#include "platform/xml/XmlErrorCapture.h"

#include <cstdarg>
#include <cstdio>

#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace kd::xml {

namespace {

thread_local ErrorCapture* tCurrent = nullptr;

// A style sheet may send messages in a loop; the first ones say enough.
constexpr std::size_t kGenericLimit = 4096;

} // namespace

ErrorCapture::ErrorCapture()
    : outer_(tCurrent),
      outerStructured_(xmlStructuredError),
      outerStructuredContext_(xmlStructuredErrorContext),
      outerGeneric_(xmlGenericError),
      outerGenericContext_(xmlGenericErrorContext) {
    tCurrent = this;
    // libxml2 keeps these per thread.
    xmlSetStructuredErrorFunc(nullptr, &ErrorCapture::OnStructuredError);
    xmlSetGenericErrorFunc(nullptr, &ErrorCapture::OnGenericError);
}

ErrorCapture::~ErrorCapture() {
    xmlSetStructuredErrorFunc(outerStructuredContext_, outerStructured_);
    xmlSetGenericErrorFunc(outerGenericContext_, outerGeneric_);
    tCurrent = outer_;
}

namespace {

std::string OneLine(std::string text) {
    Replace(text, '\n', ' ');
    Trim(text);
    return Utf8ToCp1251(text);
}

} // namespace

// The structured text was converted when it was stored; the generic text is still raw and is
// converted at each call.
std::string ErrorCapture::Text() const { return structured_.empty() ? OneLine(generic_) : structured_; }

std::string ErrorCapture::Describe(const xmlError& error) {
    std::string message = error.message != nullptr ? error.message : "unknown error";
    Trim(message);
    return OneLine(error.line > 0 ? Format("line %d: %s", error.line, message.c_str()) : message);
}

void ErrorCapture::OnStructuredError(void*, xmlErrorPtr error) {
    ErrorCapture* const capture = tCurrent;
    // Warnings are skipped, and only the first error is kept, as later ones often just follow from
    // it.
    if (capture == nullptr || error == nullptr || error->level < XML_ERR_ERROR || !capture->structured_.empty())
        return;
    capture->structured_ = Describe(*error);
}

void ErrorCapture::OnGenericError(void*, const char* format, ...) {
    ErrorCapture* const capture = tCurrent;
    // The size is tested before appending, so the text may pass the limit by one piece: at 4096
    // bytes another 1023 still go in, giving 5119.
    if (capture == nullptr || capture->generic_.size() > kGenericLimit)
        return;
    char piece[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    capture->generic_ += piece;
}

} // namespace kd::xml
