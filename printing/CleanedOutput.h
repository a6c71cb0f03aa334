#pragma once
// The clean-up of a template's output (CKdTemplate::CleanOutput) made while
// the output is written in pieces, so that a large output never stands in
// memory: line ends are mended as the bytes pass. The other two rules (the
// processor's UTF-16 meta line, a bare XML declaration) hang on the whole
// text; an output that holds either must be cleaned once more as a whole
// (NeedsWholeText), which the libraries' own output never calls for.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class CleanedOutput {
public:
    // Receives the cleaned bytes in order; false stops the writing.
    using Writer = std::function<bool(std::string_view bytes)>;

    CleanedOutput(Writer writer, bool removeUtf16Meta);

    bool Write(std::string_view piece);
    // The end of the output: the bytes held back go out.
    bool Finish();

    bool NeedsWholeText() const { return needsWholeText_; }
    // Bytes handed to the writer.
    std::size_t Written() const { return written_; }

private:
    bool Emit(std::string& bytes);

    Writer writer_;
    bool removeUtf16Meta_;
    // Carriage returns not yet known to end a line.
    std::size_t returns_ = 0;
    // The last bytes written, where a text searched for may have begun.
    std::string tail_;
    std::string out_;
    std::size_t written_ = 0;
    bool needsWholeText_ = false;
};
