/*
 * Checks the typed proxy values one by one and returns at the first bad field, so the page has a
 * single field to point at.
 */
#include "options/logic/ProxyPageCheck.h"

#include "core/RegistrySettings.h"
#include "options/logic/TypedNumber.h"

namespace rs = RegistrySettings;

std::optional<ProxyPageCheck::Field> ProxyPageCheck::Check(const Typed& typed)
{
    if (!typed.enable)
        return std::nullopt;
    if (typed.server.empty())
        return Field::Server;
    if (!Port(typed.port))
        return Field::Port;
    if (typed.authenticate && typed.user.empty())
        return Field::User;
    return std::nullopt;
}

std::optional<std::int32_t> ProxyPageCheck::Port(const std::string& typed)
{
    // The range check is done in 64 bits, before the value is narrowed.
    const std::optional<std::int64_t> port = TypedNumber::Within(typed, rs::ProxyPort.minimum, rs::ProxyPort.maximum);
    if (!port)
        return std::nullopt;
    return static_cast<std::int32_t>(*port);
}
