#pragma once
// The proxy password of "Settings\Connections" `ProxyPass`: stored only in
// the protected form of kd::SecretProtector; an empty password is stored
// empty.

#include <string>
#include <string_view>

#include "platform/protect/SecretProtector.h"
#include "platform/settings/SettingsStore.h"

class ProxyPassword {
public:
    // The password. A stored text that is not in the protected form at all
    // is a password kept in the clear by an earlier version and is taken as
    // it stands (the next Write protects it); a protected text that does not
    // open (another user's key, damaged) gives an empty password. Throws
    // kd::ProtectException when the key file is unfit.
    static std::string Read(const kd::SettingsStore& store, const kd::SecretProtector& protector);

    // Stores the password protected. Throws kd::ProtectException when the
    // key file cannot be made or used; nothing is stored then.
    static bool Write(kd::SettingsStore& store, const kd::SecretProtector& protector, std::string_view password);

    // The stored text as it stands, for the settings file, which carries the
    // protected form.
    static std::string ReadProtected(const kd::SettingsStore& store);
    // The settings file's text: stored unchanged when it has the protected
    // form, protected first when it is a password in the clear.
    static bool WriteFromSettingsFile(kd::SettingsStore& store, const kd::SecretProtector& protector,
                                      std::string_view text);

    // Whether the text has the shape of a protected secret.
    static bool IsProtectedForm(std::string_view text);
};
