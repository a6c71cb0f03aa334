/*
 * Runs GET and POST requests on an HttpSession that the caller holds only as an untyped pointer.
 * Get and Post both empty the outputs, check the arguments and the cancel flag, make the request
 * and let Hand turn its result into a code and a copied body. Exceptions end here as
 * KD_RESULT_ERROR, so none crosses into the calling module.
 */
#include "loading/SessionHttpHost.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/http/HttpSession.h"

namespace {

// Without a flag the request counts as not cancelled; volatile makes each call read the flag
// afresh.
bool Raised(volatile const std::int32_t* cancel) { return cancel != nullptr && *cancel != 0; }

// The answer as the module receives it: the body copied with malloc, since
// the module frees it.
std::int32_t Hand(const kd::HttpResult& result, volatile const std::int32_t* cancel, std::int32_t* status,
                  KdHttpBody* body)
{
    // The flag is read again after the request, so an answer that arrived in the meantime is
    // dropped.
    if (result.outcome == kd::HttpOutcome::Cancelled || Raised(cancel))
        return KD_RESULT_CANCELLED;
    if (!result.Done())
        return KD_RESULT_ERROR;
    if (body != nullptr) {
        // The extra byte holds a terminating zero that size does not count; an empty body thus
        // still gets a pointer that is not null.
        char* data = static_cast<char*>(std::malloc(result.body.size() + 1));
        if (data == nullptr)
            return KD_RESULT_ERROR;
        std::memcpy(data, result.body.data(), result.body.size());
        data[result.body.size()] = '\0';
        body->data = data;
        body->size = static_cast<std::uint32_t>(result.body.size());
    }
    // Reached on success only; otherwise the 0 from Clear stays.
    if (status != nullptr)
        *status = static_cast<std::int32_t>(result.status);
    return KD_RESULT_SUCCESS;
}

void Clear(std::int32_t* status, KdHttpBody* body)
{
    if (status != nullptr)
        *status = 0;
    if (body != nullptr) {
        body->data = nullptr;
        body->size = 0;
    }
}

std::int32_t Get(void* session, const char* url, const char* headers, volatile const std::int32_t* cancel,
                 std::int32_t* status, KdHttpBody* body)
{
    Clear(status, body);
    if (session == nullptr || url == nullptr)
        return KD_RESULT_ERROR;
    if (Raised(cancel))
        return KD_RESULT_CANCELLED;
    try {
        auto& http = *static_cast<kd::HttpSession*>(session);
        // A string_view must not be built from a null pointer, so missing headers become an empty
        // view.
        return Hand(http.Get(url, headers != nullptr ? std::string_view(headers) : std::string_view()), cancel,
                    status, body);
    } catch (...) {
        return KD_RESULT_ERROR;
    }
}

std::int32_t Post(void* session, const char* url, const char* headers, const void* data, std::uint32_t size,
                  volatile const std::int32_t* cancel, std::int32_t* status, KdHttpBody* body)
{
    Clear(status, body);
    // Null data is accepted only with size 0, which posts an empty form.
    if (session == nullptr || url == nullptr || (data == nullptr && size != 0))
        return KD_RESULT_ERROR;
    if (Raised(cancel))
        return KD_RESULT_CANCELLED;
    try {
        auto& http = *static_cast<kd::HttpSession*>(session);
        const std::string_view form(static_cast<const char*>(data), size);
        return Hand(http.Post(url, headers != nullptr ? std::string_view(headers) : std::string_view(), form),
                    cancel, status, body);
    } catch (...) {
        return KD_RESULT_ERROR;
    }
}

const KdHttpHost kHost{&Get, &Post};

} // namespace

const KdHttpHost& SessionHttpHost() { return kHost; }
