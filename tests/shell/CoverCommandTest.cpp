// The disc-cover command around its wizard: which films the wizard gets,
// and what is left of the cover list after it.

#include "shell/CoverCommand.h"

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "printing/CoverFilmList.h"
#include "printing/CoverParams.h"
#include "shell/CKdApp.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

// Only the title varies between these items, so the title alone identifies a film in the checks,
// and Titles reads it back through GetMovie.
CKdHistoryItem Film(std::int32_t title) { return CKdHistoryItem(1, 0, "", {}, {}, 0, title, -1); }

std::vector<std::int32_t> Titles(const CKdApp& app)
{
    std::vector<std::int32_t> titles;
    for (const auto& entry : app.GetCoverList())
        titles.push_back(entry->GetMovie());
    return titles;
}

class CoverCommandTest : public ::testing::Test {
protected:
    // The store and the folder stand before app_ because members are built in declaration order
    // and app_ is constructed from both.
    kd::MemorySettingsStore store_;
    kd::test::TempFolder home_;
    CKdApp app_ {store_, home_.Path()};
};

TEST_F(CoverCommandTest, TheListKeepsTheWizardsOrderUnlessACoverWasWritten)
{
    struct Case {
        const char* name;
        bool finish, written;
        std::vector<std::int32_t> left;
    };
    const Case cases[] = {
        {"cancelled", false, false, {30, 10}},
        {"finished without a file", true, false, {30, 10}},
        {"written", true, true, {}},
    };
    for (const Case& c : cases) {
        // The cases share one store, and the callback below leaves its own title there. Without
        // this deletion the second case would meet that title instead of the default one.
        store_.DeleteValue("Settings\\General", "CoverTitle");
        app_.GetCoverList().clear();
        for (const std::int32_t title : {10, 20, 30})
            app_.GetCoverList().push_back(std::make_unique<CKdHistoryItem>(Film(title)));
        ASSERT_TRUE(CoverCommand::Run(app_, [&](CoverParams& params, CoverFilmList& films) {
            EXPECT_EQ(params.Films, (std::vector<std::int32_t> {10, 20, 30})) << c.name;
            EXPECT_EQ(W("Моя фильмотека"), params.Title) << c.name;
            // Positions count from 0: from 10, 20, 30 the first Select(1) picks 20 and its removal
            // leaves 10, 30. The second Select(1) picks 30, and MoveUp gives 30, 10.
            films.Select(1);
            films.RemoveSelection();
            films.Select(1);
            films.MoveUp();
            params.Written = c.written;
            params.Title = W("Диск");
            return c.finish;
        }));
        EXPECT_EQ(Titles(app_), c.left) << c.name;
        // The title is kept in all three cases, the cancelled one included.
        EXPECT_EQ(store_.GetString("Settings\\General", "CoverTitle", ""), W("Диск")) << c.name;
    }
}

TEST_F(CoverCommandTest, AnEmptyListTakesTheFilmShownForThisRunOnly)
{
    // The callback returns true, so the false result comes from Run itself, which has neither a
    // cover list nor a history entry to offer.
    EXPECT_FALSE(CoverCommand::Run(app_, [](CoverParams&, CoverFilmList&) { return true; })) << "nothing shown";
    app_.GetHistory().Record(Film(42));
    for (const bool finish : {false, true}) {
        app_.GetCoverList().clear();
        ASSERT_TRUE(CoverCommand::Run(app_, [finish](CoverParams& params, CoverFilmList&) {
            EXPECT_EQ(params.Films, std::vector<std::int32_t> {42});
            return finish;
        }));
        // A cancelled run leaves the list empty again, while a finished one keeps film 42 in it.
        EXPECT_EQ(Titles(app_).empty(), !finish) << finish;
    }
}

} // namespace
