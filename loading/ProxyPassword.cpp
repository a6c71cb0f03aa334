/*
 * Moves the proxy password between the settings store and its protected form. IsProtectedForm
 * decides by shape alone which of two paths a text takes: Read opens a protected text and returns
 * another as it stands, while WriteFromSettingsFile stores a protected text as it stands and
 * protects another through Write. Whether a protected text really opens is left to the protector.
 */
#include "loading/ProxyPassword.h"

#include "core/RegistrySettings.h"
#include "platform/protect/Base64.h"

namespace {

// Version byte, nonce and tag of the protector's form.
constexpr std::size_t kProtectedOverhead = 1 + 12 + 16;
constexpr std::uint8_t kProtectedVersion = 1;

} // namespace

std::string ProxyPassword::Read(const kd::SettingsStore& store, const kd::SecretProtector& protector)
{
    const std::string stored = ReadProtected(store);
    if (stored.empty())
        return {};
    if (!IsProtectedForm(stored))
        return stored;
    return protector.Unprotect(stored).value_or(std::string());
}

bool ProxyPassword::Write(kd::SettingsStore& store, const kd::SecretProtector& protector, std::string_view password)
{
    // Protect runs before SetString is called, so the stored text is untouched when it throws.
    return store.SetString(RegistrySettings::kConnections, RegistrySettings::kProxyPass,
                           protector.Protect(password));
}

std::string ProxyPassword::ReadProtected(const kd::SettingsStore& store)
{
    return store.GetString(RegistrySettings::kConnections, RegistrySettings::kProxyPass, "");
}

bool ProxyPassword::WriteFromSettingsFile(kd::SettingsStore& store, const kd::SecretProtector& protector,
                                          std::string_view text)
{
    // An empty text clears the password without needing the key.
    if (text.empty() || IsProtectedForm(text))
        return store.SetString(RegistrySettings::kConnections, RegistrySettings::kProxyPass, text);
    return Write(store, protector, text);
}

bool ProxyPassword::IsProtectedForm(std::string_view text)
{
    const std::optional<std::vector<std::uint8_t>> bytes = kd::Base64::Decode(text);
    // The shortest such text decodes to 1 + 12 + 16 = 29 bytes, the first of them 1; the tag is
    // not checked here.
    return bytes && bytes->size() >= kProtectedOverhead && bytes->front() == kProtectedVersion;
}
