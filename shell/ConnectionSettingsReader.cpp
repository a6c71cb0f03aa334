/*
 * Gathers the proxy values from the store one by one into a record returned by value.
 */
#include "shell/ConnectionSettingsReader.h"

#include "core/RegistrySettings.h"
#include "loading/ProxyPassword.h"

ConnectionSettings ReadConnectionSettings(const kd::SettingsStore& store, const kd::SecretProtector& protector)
{
    namespace rs = RegistrySettings;
    ConnectionSettings settings;
    settings.proxyEnable = rs::ProxyEnable.IsOn(store);
    settings.proxyServer = rs::ProxyServer.Read(store);
    settings.proxyPort = rs::ProxyPort.Read(store);
    settings.proxyAuthenticate = rs::ProxyAuthenticate.IsOn(store);
    settings.proxyUser = rs::ProxyUser.Read(store);
    // The password needs the protector as well; the other values are read from the store alone.
    settings.proxyPassword = ProxyPassword::Read(store, protector);
    return settings;
}
