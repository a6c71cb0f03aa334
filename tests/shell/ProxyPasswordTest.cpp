// The proxy password is stored protected only, and read back unchanged.

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "shell/ProxyPassword.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

class ProxyPasswordTest : public ::testing::Test {
protected:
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
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    store_.SetString("Settings\\Connections", "ProxyPass", damaged);
    EXPECT_EQ(ProxyPassword::Read(store_, protector_), "");
}

TEST_F(ProxyPasswordTest, SettingsFileTextIsStoredProtected)
{
    const std::string protectedText = protector_.Protect("from file");
    ProxyPassword::WriteFromSettingsFile(store_, protector_, protectedText);
    EXPECT_EQ(Stored(), protectedText);

    ProxyPassword::WriteFromSettingsFile(store_, protector_, "clear in file");
    EXPECT_TRUE(ProxyPassword::IsProtectedForm(Stored()));
    EXPECT_EQ(ProxyPassword::Read(store_, protector_), "clear in file");
}

} // namespace
