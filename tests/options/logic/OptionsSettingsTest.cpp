// The numbers the options pages edit, against the program's settings: the
// names, defaults and spin ranges the pages show, the typed numbers Apply
// keeps or refuses, and the program reading back what a page may store.

#include "options/logic/OptionsSettings.h"

#include <limits>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "shell/CKdApp.h"
#include "tests/support/TempFolder.h"

namespace os = OptionsSettings;

namespace {

// One expected row. The values are written out again instead of being taken from the settings, so
// a changed name, default or range fails here until both places agree. The number is held by
// reference because the test compares its address.
struct Expected {
    const EditedNumber& number;
    std::string_view section;
    std::string_view name;
    std::int32_t defaultValue;
    SpinRange spin;
};

// The rows have to stand in the order of os::kAll, since the two are compared index by index. A
// number added there needs a row here at the same place.
const Expected kExpected[] = {
    {os::kMaxConnections, "Settings\\Connections", "MaxConnections", 4, {1, 32}},
    {os::kDurationPrograms, "Settings\\Connections", "DurationPrograms", 60, {1, 1440}},
    {os::kDurationExperts, "Settings\\Connections", "DurationExperts", 600, {1, 1440}},
    {os::kDurationTryAgain, "Settings\\Connections", "DurationTryAgain", 10, {1, 1440}},
    {os::kArchiveSize, "", "ArchiveSize", 4, {0, 52}},
    {os::kAutoSaveDuration, "Settings\\General", "AutoSaveDuration", 60, {0, 300}},
    {os::kRemindMinutes, "Settings\\General", "RemindMinutes", 10, {0, 300}},
    {os::kRangeNowAfter, "Views\\DataGrid", "RangeNowAfter", 60, {0, 240}},
    {os::kRangeNowBefore, "Views\\DataGrid", "RangeNowBefore", 10, {0, 240}},
    {os::kRangeNowUpdate, "Views\\DataGrid", "RangeNowUpdate", 5, {0, 1440}},
};

TEST(OptionsSettingsTest, EveryNumberHasItsNameDefaultAndSpinRangeAndTheSpinOffersOnlyWhatApplyKeeps)
{
    // An ASSERT, because the loop below uses one index for both arrays and would read past the end
    // of the shorter one.
    ASSERT_EQ(std::size(os::kAll), std::size(kExpected));
    for (std::size_t index = 0; index < std::size(kExpected); ++index) {
        const Expected& expected = kExpected[index];
        const EditedNumber& number = expected.number;
        SCOPED_TRACE(std::string(expected.name));
        // Compares addresses: kAll has to point at the named constants themselves, not at copies
        // with equal contents.
        EXPECT_EQ(os::kAll[index], &number);
        EXPECT_EQ(number.setting.section, expected.section);
        EXPECT_EQ(number.setting.name, expected.name);
        EXPECT_EQ(number.setting.defaultValue, expected.defaultValue);
        EXPECT_EQ(number.spin.lower, expected.spin.lower);
        EXPECT_EQ(number.spin.upper, expected.spin.upper);
        // The null test comes first, so the text is read only when there is one.
        EXPECT_TRUE(number.refusal != nullptr && *number.refusal != '\0');
        // Both ends of the spin range have to pass Accept unchanged. For kMaxConnections that
        // means "1" gives 1 and "32" gives 32.
        EXPECT_EQ(number.Accept(std::to_string(number.spin.lower)), number.spin.lower);
        EXPECT_EQ(number.Accept(std::to_string(number.spin.upper)), number.spin.upper);
        // The default has to lie inside the spin range, for example 600 within 1 to 1440 for
        // kDurationExperts.
        EXPECT_LE(number.spin.lower, expected.defaultValue);
        EXPECT_GE(number.spin.upper, expected.defaultValue);
    }
}

TEST(OptionsSettingsTest, ApplyKeepsNumbersAboveTheSpinRangeAndRefusesWhatTheProgramCannotWorkWith)
{
    // An empty kept means that Accept refuses the text; otherwise it is the number to be stored.
    struct Case {
        const EditedNumber& number;
        std::string_view typed;
        std::optional<std::int32_t> kept;
    };
    // The spin range does not limit typing: kMaxConnections spins up to 32 but keeps 40. Spaces
    // around the number and one leading plus are accepted, while letters after the digits, an
    // exponent, a doubled sign and an empty text are refused. The values around 2147483647 probe
    // the largest 32-bit signed number, and the row of twenty nines would not fit into 64 bits
    // either, so the parser has to notice overflow instead of wrapping.
    const Case cases[] = {
        {os::kMaxConnections, "40", 40},
        {os::kMaxConnections, "0", std::nullopt},
        {os::kMaxConnections, "-3", std::nullopt},
        // A zero interval would start the next search without a pause.
        {os::kDurationPrograms, "0", std::nullopt},
        {os::kDurationExperts, "0", std::nullopt},
        {os::kDurationTryAgain, "0", std::nullopt},
        {os::kDurationPrograms, "2000", 2000},
        {os::kDurationPrograms, " 15 ", 15},
        {os::kDurationPrograms, "+15", 15},
        // The database keeps 16 bits: a larger age is refused, not cut.
        {os::kArchiveSize, "60", 60},
        {os::kArchiveSize, "65535", 65535},
        {os::kArchiveSize, "65536", std::nullopt},
        {os::kArchiveSize, "70000", std::nullopt},
        {os::kAutoSaveDuration, "500", 500},
        {os::kAutoSaveDuration, "0", 0},
        {os::kAutoSaveDuration, "-5", std::nullopt},
        {os::kAutoSaveDuration, "2147483647", 2147483647},
        {os::kAutoSaveDuration, "2147483648", std::nullopt},
        {os::kAutoSaveDuration, "99999999999999999999", std::nullopt},
        {os::kRemindMinutes, "", std::nullopt},
        {os::kRemindMinutes, "12abc", std::nullopt},
        {os::kRemindMinutes, "1e3", std::nullopt},
        {os::kRemindMinutes, "+-5", std::nullopt},
        {os::kRangeNowUpdate, "0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.number.Accept(c.typed), c.kept) << c.number.setting.name << " typed \"" << c.typed << "\"";
}

TEST(OptionsSettingsTest, TheProgramReadsWhatAPageKeepsAndClampsWhatItRefuses)
{
    using Getter = std::int32_t (CKdApp::*)() const;
    // Pairs nine of the ten numbers with the getter that returns them after loading. kArchiveSize
    // has no row here.
    const std::pair<const EditedNumber&, Getter> cached[] = {
        {os::kMaxConnections, &CKdApp::GetMaxConnections},   {os::kDurationPrograms, &CKdApp::GetDurationPrograms},
        {os::kDurationExperts, &CKdApp::GetDurationExperts}, {os::kDurationTryAgain, &CKdApp::GetDurationTryAgain},
        {os::kAutoSaveDuration, &CKdApp::GetAutoSaveDuration}, {os::kRemindMinutes, &CKdApp::GetRemindMinutes},
        {os::kRangeNowAfter, &CKdApp::GetRangeNowAfter},     {os::kRangeNowBefore, &CKdApp::GetRangeNowBefore},
        {os::kRangeNowUpdate, &CKdApp::GetRangeNowUpdate},
    };
    const kd::test::TempFolder home;
    for (const auto& [number, get] : cached) {
        SCOPED_TRACE(std::string(number.setting.name));
        const std::int32_t lowest = number.setting.minimum;
        // Guards the lowest - 1 below, which would overflow, and so be undefined, if the minimum
        // were already the smallest 32-bit number.
        ASSERT_GT(lowest, std::numeric_limits<std::int32_t>::min());
        // Three stored values: the minimum itself, one above the spin range and one just below the
        // minimum. With a minimum of 1 and a spin limit of 32 these are 1, 39 and 0.
        for (const std::int32_t stored : {lowest, number.spin.upper + 7, lowest - 1}) {
            // Store and app are new for each value, so nothing carries over. The write has to come
            // before LoadSettings, which is what brings the value into the app.
            kd::MemorySettingsStore store;
            number.setting.Write(store, stored);
            CKdApp app(store, home.Path());
            app.LoadSettings();
            // Ties the two sides together: what Accept keeps has to come back unchanged, and what
            // it refuses has to come back as the minimum. In the example above, 39 is read as 39
            // and 0 as 1.
            EXPECT_EQ((app.*get)(), number.Accept(std::to_string(stored)).value_or(lowest)) << stored;
        }
    }
}

} // namespace
