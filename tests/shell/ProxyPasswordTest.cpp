// The proxy password is stored protected only, and read back unchanged.

#include <gtest/gtest.h>

#include "loading/ProxyPassword.h"
#include "platform/settings/MemorySettingsStore.h"
#include "shell/ConnectionSettingsReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

// Every test starts with an empty store and a key path in a folder of its own. keys_ has to be
// declared before protector_, because members are built in that order and the key's path comes
// from the folder.
class ProxyPasswordTest : public ::testing::Test {
protected:
    // The raw text in the store, read without ProxyPassword. An absent value comes back as "?",
    // which tells it apart from a password stored empty.
    std::string Stored() const { return store_.GetString("Settings\\Connections", "ProxyPass", "?"); }

    kd::test::TempFolder keys_;
    const kd::SecretProtector protector_ {keys_.Path() / "secret.key"};
    kd::MemorySettingsStore store_;
};

TEST_F(ProxyPasswordTest, RoundTripNeverStoresTheClearText)
{
    const std::string password = kd::test::W("пароль секрет");
    ASSERT_TRUE(ProxyPassword::Write(store_, protector_, password));
    EXPECT_EQ(Stored().find(password), std::string::npos);
    EXPECT_TRUE(ProxyPassword::IsProtectedForm(Stored()));
    EXPECT_EQ(ProxyPassword::Read(store_, protector_), password);
    EXPECT_EQ(ProxyPassword::ReadProtected(store_), Stored());
}

TEST_F(ProxyPasswordTest, EmptyPasswordIsStoredEmpty)
{
    // An empty password is not given a protected form. Reading gives an empty text both for the
    // value stored empty and for a store that has no value at all.
    ProxyPassword::Write(store_, protector_, "");
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(ProxyPassword::Read(store_, protector_), "");
    EXPECT_EQ(ProxyPassword::Read(kd::MemorySettingsStore(), protector_), "");
}

TEST_F(ProxyPasswordTest, AClearTextIsTakenAsItStandsAndADamagedOneGivesNothing)
{
    store_.SetString("Settings\\Connections", "ProxyPass", "plain");
    EXPECT_EQ(ProxyPassword::Read(store_, protector_), "plain");

    ProxyPassword::Write(store_, protector_, "secret");
    std::string damaged = Stored();
    // Swaps one character for A, or for B if it was A already, so the text is sure to differ while
    // keeping its length. Reading must then give an empty password, neither the damaged text nor
    // an error.
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    store_.SetString("Settings\\Connections", "ProxyPass", damaged);
    EXPECT_EQ(ProxyPassword::Read(store_, protector_), "");
}

TEST_F(ProxyPasswordTest, SettingsFileTextIsStoredProtected)
{
    // Text already in protected form goes into the store unchanged and is not protected a second
    // time; clear text, tried below, is protected first.
    const std::string protectedText = protector_.Protect("from file");
    ProxyPassword::WriteFromSettingsFile(store_, protector_, protectedText);
    EXPECT_EQ(Stored(), protectedText);

    ProxyPassword::WriteFromSettingsFile(store_, protector_, "clear in file");
    EXPECT_TRUE(ProxyPassword::IsProtectedForm(Stored()));
    EXPECT_EQ(ProxyPassword::Read(store_, protector_), "clear in file");
}

} // namespace

namespace {

// What a job gets of "Settings\Connections": the proxy with its password
// unprotected, defaults when nothing is stored.
TEST_F(ProxyPasswordTest, ConnectionSettingsCarryTheProxyForAJob)
{
    // The store is still empty here, so these are the reader's own defaults: no proxy, port 80 and
    // an empty password.
    const ConnectionSettings defaults = ReadConnectionSettings(store_, protector_);
    EXPECT_FALSE(defaults.proxyEnable);
    EXPECT_EQ(defaults.proxyPort, 80);
    EXPECT_EQ(defaults.proxyPassword, "");

    store_.SetNumber("Settings\\Connections", "ProxyEnable", 1);
    store_.SetString("Settings\\Connections", "ProxyServer", "proxy.local");
    store_.SetNumber("Settings\\Connections", "ProxyPort", 3128);
    store_.SetNumber("Settings\\Connections", "ProxyAuthenticate", 1);
    store_.SetString("Settings\\Connections", "ProxyUser", "user");
    // The other values go straight into the store, but the password needs Write, so that the
    // reader has a protected text to turn back into "secret".
    ASSERT_TRUE(ProxyPassword::Write(store_, protector_, "secret"));
    const ConnectionSettings set = ReadConnectionSettings(store_, protector_);
    EXPECT_TRUE(set.proxyEnable);
    EXPECT_EQ(set.proxyServer, "proxy.local");
    EXPECT_EQ(set.proxyPort, 3128);
    EXPECT_TRUE(set.proxyAuthenticate);
    EXPECT_EQ(set.proxyUser, "user");
    EXPECT_EQ(set.proxyPassword, "secret");
}

} // namespace
