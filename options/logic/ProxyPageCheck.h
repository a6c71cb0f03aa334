#pragma once
// The check of the proxy page's Apply. Only a proxy that is switched on is
// checked, in this order: it needs a server, a port from 1 to 65535 (the
// port edit holds what was typed) and, when it asks for a login, a user
// name; the password may be empty. Texts are as typed.

#include <cstdint>
#include <optional>
#include <string>

class ProxyPageCheck {
public:
    struct Typed {
        bool enable = false;
        std::string server;
        std::string port;
        bool authenticate = false;
        std::string user;
    };
    enum class Field { Server, Port, User };

    // The field refused first, nothing when the values pass.
    static std::optional<Field> Check(const Typed& typed);
    // The typed port, nothing when it is no port.
    static std::optional<std::int32_t> Port(const std::string& typed);
};
