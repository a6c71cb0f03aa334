/*
 * Streams one HTTP answer into a pending file and turns what happens on the way into a 1 or 0
 * result. DownloadFile hands a DownloadReceiver to the session: OnHead decides from status and
 * date whether a body is wanted, OnBody writes it directly or through the line reader, and
 * Complete runs only for an answer that ended normally. Close comes last, since it alone puts the
 * file in place. The result starts at 1 and Fail turns it to 0, so stopping early is not in itself
 * a failure.
 */
#include "loading/DownloadFile.h"

#include <memory>
#include <optional>

#include "platform/archive/PendingFile.h"
#include "platform/jobs/CKdException.h"
#include "platform/http/LineReader.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

enum class Mode { None, Text, Binary };

// A Last-Modified dated 2000 or earlier counts as none.
bool IsDatedAfter2000(std::time_t time)
{
    // gmtime_r gives null for a time whose year does not fit, which then counts as no date. The
    // last second of 2000 has tm_year 100, giving 2000, and is refused.
    std::tm fields{};
    return gmtime_r(&time, &fields) != nullptr && fields.tm_year + 1900 > 2000;
}

// Takes the answer into the output file and decides the result on the way.
class DownloadReceiver : public kd::HttpReceiver {
public:
    // The page end is looked for in WriteLine only, which binary mode never reaches, so the
    // requirement is dropped outside text mode.
    DownloadReceiver(const kd::HttpSession& session, const std::filesystem::path& output, Mode mode,
                     std::time_t& storedTime, bool requirePageEnd, std::uint64_t maxBytes)
        : session_(session), output_(output), mode_(mode), storedTime_(storedTime),
          requirePageEnd_(requirePageEnd && mode == Mode::Text), maxBytes_(maxBytes),
          lines_([this](std::string_view line) { return WriteLine(line); })
    {
    }

    bool OnHead(long status, std::optional<std::time_t> lastModified) override
    {
        if (session_.Cancelled() || status <= 0 || status >= 400)
            return Fail();
        if (lastModified && IsDatedAfter2000(*lastModified)) {
            // Equal times count as current. Returning false without Fail keeps the result at 1,
            // and as file_ is still empty, Close leaves the stored output alone.
            if (*lastModified <= storedTime_)
                return false; // the stored file is current
            storedTime_ = *lastModified;
        }
        if (mode_ == Mode::None)
            return false;
        file_.emplace(output_);
        if (!file_->IsOpen())
            return Fail();
        return true;
    }

    bool OnBody(std::string_view bytes) override
    {
        // received_ never exceeds maxBytes_, so the subtraction cannot wrap as a sum might. With a
        // limit of 100 and 90 received, 10 more bytes pass and 11 fail before any are written.
        if (bytes.size() > maxBytes_ - received_)
            return Fail();
        received_ += bytes.size();
        if (mode_ == Mode::Text)
            return lines_.Feed(bytes);
        return Write(bytes) && !session_.Cancelled();
    }

    // The answer has arrived in full.
    void Complete()
    {
        if (mode_ == Mode::Text && !lines_.Finish())
            return;
        if (requirePageEnd_ && !pageEnd_)
            Fail();
    }

    // Puts the output in place; a failed or empty download leaves none. The result.
    int Close()
    {
        if (file_) {
            // The order matters: Commit is tried only for a successful, non-empty file. Otherwise
            // the pending file is let go before whatever stands at the output path is removed.
            if (result_ == 0 || file_->Size() == 0 || !file_->Commit()) {
                result_ = 0;
                file_.reset();
                std::error_code ignored;
                std::filesystem::remove(output_, ignored);
            }
        }
        return result_;
    }

    bool Fail()
    {
        result_ = 0;
        return false;
    }

private:
    bool WriteLine(std::string_view line)
    {
        if (requirePageEnd_ && !pageEnd_ && kd::Find(kd::ToLower(line), "</html>") >= 0)
            pageEnd_ = true;
        return Write(line) && Write("\n") && !session_.Cancelled();
    }

    // Fail returns false, so a write error both clears the result and stops the transfer.
    bool Write(std::string_view bytes) { return file_->Write(bytes) || Fail(); }

    const kd::HttpSession& session_;
    const std::filesystem::path& output_;
    const Mode mode_;
    std::time_t& storedTime_;
    const bool requirePageEnd_;
    const std::uint64_t maxBytes_;
    kd::LineReader lines_;
    // Written under a unique name, put in place only when complete.
    std::optional<kd::PendingFile> file_;
    bool pageEnd_ = false;
    std::uint64_t received_ = 0;
    int result_ = 1;
};

} // namespace

int DownloadFile(kd::HttpSession& session, const std::string& url, const std::filesystem::path& output,
                 std::uint32_t transferFlags, std::string_view headers, std::time_t& storedTime,
                 bool requirePageEnd, std::uint64_t maxBytes)
{
    if (session.Cancelled())
        throw kd::CKdException();
    const Mode mode = (transferFlags & kTransferText) != 0     ? Mode::Text
                      : (transferFlags & kTransferBinary) != 0 ? Mode::Binary
                                                               : Mode::None;
    DownloadReceiver receiver(session, output, mode, storedTime, requirePageEnd, maxBytes);
    const kd::HttpResult answer = session.Get(url, headers, receiver);
    // A stopped answer keeps the result the receiver had already settled: 1 for a current file, 0
    // after Fail.
    if (answer.outcome == kd::HttpOutcome::Done)
        receiver.Complete();
    else if (answer.outcome != kd::HttpOutcome::Stopped)
        receiver.Fail();
    const int result = receiver.Close();
    // Checked again after Close, so a cancel during the transfer reaches the caller as an
    // exception and not as a result.
    if (session.Cancelled())
        throw kd::CKdException();
    return result;
}
