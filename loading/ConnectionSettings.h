#pragma once
// The proxy part of "Settings\Connections", read on the user-interface
// thread when a job is made (the settings store is not the job's to read).
// The password is in the clear. Texts are Windows-1251.

#include <string>

struct ConnectionSettings {
    bool proxyEnable = false;
    std::string proxyServer;
    long proxyPort = 0;
    bool proxyAuthenticate = false;
    std::string proxyUser;
    std::string proxyPassword;
};
