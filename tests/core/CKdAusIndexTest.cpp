/*
 * Checks director and film entries and the two indexes that search them: their text and XML forms,
 * the keys made from names and titles, lookup, and the stored bytes. Literals are UTF-8; W turns
 * them into the program's encoding and U turns results back for comparison. An index takes entries
 * through Add and is searched after Rebuild, which fills its sorted array; loading from an archive
 * does that step itself. Find with a null result list only answers yes or no and passes over
 * disabled entries, while with a list it also collects the matches, disabled ones included.
 */
#include "core/CKdAusDirectorIdx.h"
#include "core/CKdAusMovieIdx.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdAusDirector.h"
#include "core/CKdAusMovie.h"
#include "core/PersonMatching.h"
#include "core/TitleMatching.h"
#include "platform/archive/ArchiveException.h"
#include "platform/archive/SerialRegistry.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::Bytes;
using kd::test::LoadOnlyObject;
using kd::test::StoreObjects;
using kd::test::U;
using kd::test::W;
using Strings = std::vector<std::string>;

// Adds the bare characters, with no length and no terminator; the caller writes the length byte or
// word before them.
void Append(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// Converts each literal, so the result can be given to Find or compared with stored names
// directly.
Strings List(std::initializer_list<const char*> utf8)
{
    Strings list;
    for (const char* text : utf8)
        list.push_back(W(text));
    return list;
}

// Gives the matches as UTF-8 text that compares with the literals: a film with its directors in
// brackets, a director in the stored order, surname first.
template <class T>
Strings Names(const std::vector<T*>& found)
{
    Strings names;
    for (const T* entry : found) {
        if constexpr (std::is_same_v<T, CKdAusMovie>)
            names.push_back(U(entry->GetText(true)));
        else
            names.push_back(U(entry->GetName(false)));
    }
    return names;
}

// Loading creates objects by the class names found in the bytes, so the entry classes must be
// registered along with the indexes that hold them.
kd::SerialRegistry Registry()
{
    kd::SerialRegistry registry;
    registry.Add<CKdAusDirector>();
    registry.Add<CKdAusDirectorIdx>();
    registry.Add<CKdAusMovie>();
    registry.Add<CKdAusMovieIdx>();
    return registry;
}

std::unique_ptr<CKdAusMovie> Movie(const char* utf8Text)
{
    auto movie = std::make_unique<CKdAusMovie>();
    movie->SetText(W(utf8Text));
    return movie;
}

// An entry the user switched off: searches without a result list pass it by.
class DisabledDirector : public CKdAusDirector {
public:
    using CKdAusDirector::CKdAusDirector;
    bool IsEnabled() const override { return false; }
};

// The film counterpart; it has no text of its own until SetTitle is called.
class DisabledMovie : public CKdAusMovie {
public:
    bool IsEnabled() const override { return false; }
};

TEST(CKdAusDirectorTest, NaturalOrder)
{
    // The name is divided at its first comma, so "Фон Триер, Ларс, мл." gives "Ларс, мл. Фон
    // Триер" with the second comma kept. With nothing after the comma the joining blank stays in
    // front of the surname. The two forms part only when the surname is empty: for ", Андрей" the
    // name stays as stored, while the display name drops the comma.
    const struct {
        const char* stored;
        const char* name;    // GetName(true)
        const char* display; // GetDisplayName(true)
    } cases[] = {
        {"Тарковский, Андрей", "Андрей Тарковский", "Андрей Тарковский"},
        {"Тарковский ,   Андрей  ", "Андрей   Тарковский", "Андрей   Тарковский"},
        {"Тарковский,", " Тарковский", " Тарковский"},
        {", Андрей", ", Андрей", "Андрей "},
        {"Фон Триер, Ларс, мл.", "Ларс, мл. Фон Триер", "Ларс, мл. Фон Триер"},
        {"Феллини", "Феллини", "Феллини"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const CKdAusDirector director(W(c.stored));
        EXPECT_EQ(U(director.GetName(false)), c.stored);
        EXPECT_EQ(U(director.GetDisplayName(false)), c.stored);
        EXPECT_EQ(U(director.GetName(true)), c.name) << c.stored;
        EXPECT_EQ(U(director.GetDisplayName(true)), c.display) << c.stored;
    }
}

TEST(CKdAusDirectorTest, XmlAndKeys)
{
    CKdAusDirector director(W("Смит & <Вессон>"));
    EXPECT_EQ(U(director.GetXml()), "<Director>Смит &amp; &lt;Вессон&gt;</Director>");

    kd::XmlDocument document;
    ASSERT_TRUE(document.LoadText(W("<Director>Тарковский, Андрей</Director>")));
    // The same object is filled again, so the name from the node has to replace the earlier one
    // and the keys have to follow it.
    ASSERT_TRUE(director.SetFromNode(document.Root()));
    EXPECT_EQ(U(director.GetName(false)), "Тарковский, Андрей");
    std::vector<std::string> keys;
    MakePersonKeys(W("Тарковский, Андрей"), keys);
    EXPECT_EQ(director.GetKeys(), keys);
    // Two empty key lists would also compare equal; this makes the comparison above mean
    // something.
    ASSERT_FALSE(keys.empty());
}

TEST(CKdAusMovieTest, SetText)
{
    // The bracket part is read leniently: a missing closing bracket, empty items between
    // semicolons and blanks around names are all accepted. A bracket that opens the text is not a
    // director list, so "[Тарковский, Андрей] Солярис" stays whole as the title.
    const struct {
        const char* text;
        const char* title;
        Strings directors;
    } cases[] = {
        {"  Солярис  [Тарковский, Андрей;  Бондарчук, Наталья ]", "Солярис",
         List({"Тарковский, Андрей", "Бондарчук, Наталья"})},
        {"Солярис [Тарковский, Андрей", "Солярис", List({"Тарковский, Андрей"})},
        {"Солярис [;; Тарковский, Андрей;]", "Солярис", List({"Тарковский, Андрей"})},
        {"Солярис [", "Солярис", {}},
        {"Солярис []", "Солярис", {}},
        {"[Тарковский, Андрей] Солярис", "[Тарковский, Андрей] Солярис", {}},
        {" Солярис ", "Солярис", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        CKdAusMovie movie;
        // SetText must drop this director even when the new text names none, otherwise it would
        // show up in the comparison below.
        movie.Directors().push_back(std::make_unique<CKdAusDirector>("stale"));
        movie.SetText(W(c.text));
        EXPECT_EQ(U(movie.GetTitle()), c.title) << c.text;
        // The expected key is made from the title alone, so brackets and directors must not reach
        // it.
        std::string key = W(c.title);
        MakeTitleKey(key);
        EXPECT_EQ(movie.GetKey(), key) << c.text;
        Strings directors;
        for (const auto& director : movie.Directors())
            directors.push_back(director->GetName(false));
        EXPECT_EQ(directors, c.directors) << c.text;
    }
}

TEST(CKdAusMovieTest, GetText)
{
    CKdAusMovie movie;
    movie.SetTitle(W("Солярис"));
    EXPECT_EQ(U(movie.GetText(true)), "Солярис");
    // Empty names are put on both sides of a real one. The one in front still leaves its
    // separator, giving "[; Тарковский, Андрей]", while the one at the end leaves nothing.
    movie.Directors().push_back(std::make_unique<CKdAusDirector>(""));
    movie.Directors().push_back(std::make_unique<CKdAusDirector>(W("Тарковский, Андрей")));
    movie.Directors().push_back(std::make_unique<CKdAusDirector>(""));
    EXPECT_EQ(U(movie.GetText(true)), "Солярис [; Тарковский, Андрей]");
    EXPECT_EQ(U(movie.GetText(false)), "Солярис");
    // Without a title the text starts at the bracket, with no blank before it.
    movie.SetTitle("");
    EXPECT_EQ(U(movie.GetText(true)), "[; Тарковский, Андрей]");

    // The text form reads back.
    const auto parsed = Movie("Солярис [Тарковский, Андрей; Бондарчук, Наталья]");
    EXPECT_EQ(U(parsed->GetText(true)), "Солярис [Тарковский, Андрей; Бондарчук, Наталья]");
}

TEST(CKdAusMovieTest, GetXml)
{
    EXPECT_EQ(U(Movie("Мы & \"они\"")->GetXml()),
              "<Movie>\n  <Translation>Мы &amp; &quot;они&quot;</Translation>\n</Movie>");
    EXPECT_EQ(U(Movie("Солярис [Тарковский, Андрей; Бондарчук, Наталья]")->GetXml()),
              "<Movie>\n"
              "  <Translation>Солярис</Translation>\n"
              "  <Director>Тарковский, Андрей</Director>\n"
              "  <Director>Бондарчук, Наталья</Director>\n"
              "</Movie>");
}

TEST(CKdAusMovieTest, LoadXml)
{
    kd::XmlDocument document;
    ASSERT_TRUE(document.LoadText(W("<Movie><Translation>Сталкер</Translation><Year>1979</Year>"
                                    "<Director>Тарковский, Андрей</Director><Director/></Movie>")));
    // The film already has a title and a director that differ from those in the document, so the
    // next two calls show what the flag does.
    const auto movie = Movie("Солярис [Бондарчук, Наталья]");
    // With false the call succeeds but leaves the filled film as it was; with true, below, both
    // title and directors are replaced.
    ASSERT_TRUE(movie->LoadXml(document.Root(), false));
    EXPECT_EQ(U(movie->GetText(true)), "Солярис [Бондарчук, Наталья]");

    ASSERT_TRUE(movie->LoadXml(document.Root(), true));
    EXPECT_EQ(U(movie->GetText(true)), "Сталкер [Тарковский, Андрей]"); // the empty one adds nothing
    // The empty Director element still makes an entry, although the text form does not show it.
    ASSERT_EQ(movie->Directors().size(), 2u);
    // The key follows the new title; a key left from the old one would make the film unfindable
    // under its name.
    EXPECT_EQ(U(movie->GetKey()), "сталкер");

    // An empty node is refused even when replacing is allowed.
    EXPECT_FALSE(movie->LoadXml(kd::XmlNode(), true));
    // The written element reads back.
    kd::XmlDocument written;
    ASSERT_TRUE(written.LoadText(movie->GetXml()));
    CKdAusMovie copy;
    ASSERT_TRUE(copy.LoadXml(written.Root(), true));
    EXPECT_EQ(copy.GetXml(), movie->GetXml());
}

// Surnames sharing one first key, so that every search lands in a run of
// equal keys, with entries before and after the run.
const char* const kDirectors[] = {
    "Михалков, Никита", "Абдрашитов, Вадим", "Михалков, Сергей", "Рязанов, Эльдар",
    "Михалков, Андрей", "Михалков, Юрий",     "Михалков, Борис",  "Ямщиков, Олег",
    "Михалков, Пётр",   "Бондарчук, Фёдор",   "Михалков, Фома",
};

// The names go in unsorted, so the order of the sorted array can come only from Rebuild.
std::unique_ptr<CKdAusDirectorIdx> DirectorIndex()
{
    auto index = std::make_unique<CKdAusDirectorIdx>();
    for (const char* name : kDirectors)
        index->Add(std::make_unique<CKdAusDirector>(W(name)));
    index->Rebuild();
    return index;
}

TEST(CKdAusDirectorIdxTest, RebuildSortsEveryEntryOnce)
{
    const auto owned = DirectorIndex();
    const CKdAusDirectorIdx& index = *owned;
    ASSERT_EQ(index.Sorted().size(), std::size(kDirectors));
    // Asks that no entry is less than the one before it, rather than that each is greater, because
    // neighbours may be equal.
    for (std::size_t i = 1; i < index.Sorted().size(); ++i)
        EXPECT_FALSE(CKdAusDirectorIdx::Less(*index.Sorted()[i], *index.Sorted()[i - 1]));
    // Compares addresses, not names. Together with the equal sizes above, one occurrence of each
    // entry proves that the array holds exactly the index's own entries.
    for (const auto& entry : index.Entries())
        EXPECT_EQ(std::count(index.Sorted().begin(), index.Sorted().end(), entry.get()), 1);
}

TEST(CKdAusDirectorIdxTest, FindsEveryEntryOfARun)
{
    const auto owned = DirectorIndex();
    const CKdAusDirectorIdx& index = *owned;
    // Searching for each name in turn lands on every place in the run, its first and last entry
    // included; a search that looked only at the entry it hit first, or to one side of it, would
    // miss some.
    for (const char* name : kDirectors) {
        std::vector<CKdAusDirector*> found;
        EXPECT_TRUE(index.Find(List({name}), &found)) << name;
        EXPECT_EQ(Names(found), Strings{name}) << name;
        // One matching name is enough, and an unknown name ahead of it must not end the search.
        EXPECT_TRUE(index.Find(List({"Тарковский, Андрей", name}), nullptr)) << name;
    }
    // The surname alone matches the whole run.
    std::vector<CKdAusDirector*> found;
    EXPECT_TRUE(index.Find(List({"Михалков"}), &found));
    // Seven of the eleven names in the list have this surname.
    EXPECT_EQ(found.size(), 7u);

    // "Михалков, Иван" shares the surname with the run but no given name, so an equal first key
    // alone is no match. The empty name and "1953" are texts that match nothing.
    for (const char* missing : {"Тарковский, Андрей", "Михалков, Иван", "", "1953"}) {
        // The list still holds the seven matches from above, and the check at the end of the loop
        // needs it empty.
        found.clear();
        EXPECT_FALSE(index.Find(List({missing}), &found)) << missing;
        EXPECT_FALSE(index.Find(List({missing}), nullptr)) << missing;
        EXPECT_TRUE(found.empty());
    }
    // With no names to look for the answer is no, not a match for everything.
    EXPECT_FALSE(index.Find({}, nullptr));
}

TEST(CKdAusDirectorIdxTest, DisabledEntriesCountOnlyForResultLists)
{
    CKdAusDirectorIdx index;
    index.Add(std::make_unique<DisabledDirector>(W("Михалков, Никита")));
    index.Add(std::make_unique<CKdAusDirector>(W("Михалков, Сергей")));
    index.Rebuild();
    // The same name gives no here and yes below; only the presence of a result list differs.
    EXPECT_FALSE(index.Find(List({"Михалков, Никита"}), nullptr));
    EXPECT_TRUE(index.Find(List({"Михалков, Сергей"}), nullptr));
    std::vector<CKdAusDirector*> found;
    EXPECT_TRUE(index.Find(List({"Михалков, Никита"}), &found));
    EXPECT_EQ(found.size(), 1u);
}

TEST(CKdAusDirectorIdxTest, EntriesWithoutKeysAreNeverFound)
{
    CKdAusDirectorIdx index;
    // Entries without keys are mixed with two ordinary ones, which must still be reached by the
    // search past them.
    for (const char* name : {"1953", "Михалков, Никита", "", "Абдрашитов, Вадим", "---"})
        index.Add(std::make_unique<CKdAusDirector>(W(name)));
    index.Rebuild();
    EXPECT_TRUE(index.Find(List({"Абдрашитов, Вадим"}), nullptr));
    EXPECT_TRUE(index.Find(List({"Михалков, Никита"}), nullptr));
    // The entry exists with this very text, yet without keys there is nothing to match it by.
    EXPECT_FALSE(index.Find(List({"1953"}), nullptr));
}

std::unique_ptr<CKdAusMovieIdx> MovieIndex()
{
    auto index = std::make_unique<CKdAusMovieIdx>();
    // Three of the films share a key, since case, punctuation and the directors do not count in
    // it: "СОЛЯРИС!" equals "Солярис". The film "..." is there to show that a title made only of
    // punctuation does not answer to other such titles.
    for (const char* text : {"Сталкер", "Солярис [Тарковский, Андрей]", "Зеркало", "СОЛЯРИС!",
                             "Солярис [Содерберг, Стивен]", "Андрей Рублёв", "...", "Ностальгия"})
        index->Add(Movie(text));
    index->Rebuild();
    return index;
}

TEST(CKdAusMovieIdxTest, FindsTheWholeRunOfEqualKeys)
{
    const auto owned = MovieIndex();
    const CKdAusMovieIdx& index = *owned;
    std::vector<CKdAusMovie*> found;
    EXPECT_TRUE(index.Find(List({"солярис"}), {}, &found));
    EXPECT_EQ(found.size(), 3u);
    // In the sorted array they follow one another; the search starts at the
    // first of them.
    auto first = std::find(index.Sorted().begin(), index.Sorted().end(), found.front());
    // Both checks guard the next line, which reads the entry before the first match: the match
    // must be in the array and must not be its first element.
    ASSERT_NE(first, index.Sorted().end());
    ASSERT_NE(first, index.Sorted().begin());
    // A different key just before the first match proves that the run was entered at its start.
    EXPECT_NE((*(first - 1))->GetKey(), found.front()->GetKey());

    for (const char* title : {"Сталкер", "Зеркало", "Андрей Рублёв", "Ностальгия"}) {
        found.clear();
        // An unknown title comes first, so the search has to go on to the second one.
        EXPECT_TRUE(index.Find(List({"Иваново детство", title}), {}, &found)) << title;
        EXPECT_EQ(found.size(), 1u) << title;
    }
    // An empty title and "!!!" find nothing, although the index holds the film "...".
    for (const char* missing : {"Иваново детство", "", "!!!"}) {
        EXPECT_FALSE(index.Find(List({missing}), {}, nullptr)) << missing;
        found.clear();
        EXPECT_FALSE(index.Find(List({missing}), {}, &found)) << missing;
    }
}

TEST(CKdAusMovieIdxTest, DirectorsNarrowOnlyEntriesThatListThem)
{
    const auto owned = MovieIndex();
    const CKdAusMovieIdx& index = *owned;
    // A film that lists directors needs at least one of those asked for; a film that lists none
    // fits whatever directors are asked for. So "Бондарчук, Сергей" alone leaves only "СОЛЯРИС!",
    // and adding "Содерберг, Стивен" brings back his film.
    const struct {
        Strings directors;
        Strings found;
    } cases[] = {
        {{}, {"Солярис [Тарковский, Андрей]", "СОЛЯРИС!", "Солярис [Содерберг, Стивен]"}},
        {List({"Тарковский, Андрей"}), {"Солярис [Тарковский, Андрей]", "СОЛЯРИС!"}},
        {List({"Бондарчук, Сергей", "Содерберг, Стивен"}), {"СОЛЯРИС!", "Солярис [Содерберг, Стивен]"}},
        {List({"Бондарчук, Сергей"}), {"СОЛЯРИС!"}},
    };
    for (const auto& c : cases) {
        std::vector<CKdAusMovie*> found;
        index.Find(List({"Солярис"}), c.directors, &found);
        Strings names = Names(found);
        Strings expected;
        for (const std::string& text : c.found)
            expected.push_back(text);
        // Both lists are sorted because the order among films with equal keys is not part of what
        // is checked.
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }

    // Repeats the rule without a result list. This index has no film without directors, so a wrong
    // director must give a plain no.
    CKdAusMovieIdx listed;
    listed.Add(Movie("Солярис [Тарковский, Андрей]"));
    listed.Rebuild();
    EXPECT_FALSE(listed.Find(List({"Солярис"}), List({"Бондарчук, Сергей"}), nullptr));
    EXPECT_TRUE(listed.Find(List({"Солярис"}), {}, nullptr));
    EXPECT_TRUE(listed.Find(List({"Солярис"}), List({"Тарковский, Андрей"}), nullptr));
}

TEST(CKdAusMovieIdxTest, DisabledEntriesCountOnlyForResultLists)
{
    CKdAusMovieIdx index;
    auto disabled = std::make_unique<DisabledMovie>();
    // Only the title is set: without directors, nothing but the disabled state can keep the film
    // from being found.
    disabled->SetTitle(W("Солярис"));
    index.Add(std::move(disabled));
    index.Rebuild();
    EXPECT_FALSE(index.Find(List({"Солярис"}), {}, nullptr));
    std::vector<CKdAusMovie*> found;
    EXPECT_TRUE(index.Find(List({"Солярис"}), {}, &found));
}

// One film with one director; the sorted array holds a reference to the
// film written with the entries (index 1 its class, 2 the index, 3 the film's
// class, 4 the film, 5 and 6 the director's class and the director).
Bytes GoldenMovieIndex()
{
    // Numbers are stored low byte first. FF FF announces a class met for the first time, and its
    // name follows after the name's length, here 0x0E for 14 letters.
    Bytes b = {0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00};
    Append(b, "CKdAusMovieIdx");
    // The first two bytes are the number of entries, one; then the film's class is announced, with
    // a name of 11 letters.
    b.insert(b.end(), {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00});
    Append(b, "CKdAusMovie");
    // A string has its length in one byte before it: 7 for the title, and 0x12, that is 18, for
    // the director's name below.
    b.push_back(0x07);
    Append(b, W("Солярис"));
    b.insert(b.end(), {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00});
    Append(b, "CKdAusDirector");
    b.push_back(0x12);
    Append(b, W("Тарковский, Андрей"));
    // The sorted array has one element, written as the number 4 of the film already stored, so the
    // film is not written twice.
    b.insert(b.end(), {0x01, 0x00, 0x04, 0x00});
    return b;
}

TEST(CKdAusMovieIdxTest, GoldenBytes)
{
    CKdAusMovieIdx index;
    index.Add(Movie("Солярис [Тарковский, Андрей]"));
    index.Rebuild();
    EXPECT_EQ(StoreObjects(&index), GoldenMovieIndex());

    // Loads from the bytes built by hand, not from those just stored, so an error made alike in
    // storing and loading would still be seen.
    const auto loaded = LoadOnlyObject<CKdAusMovieIdx>(GoldenMovieIndex(), Registry());
    ASSERT_EQ(loaded->Entries().size(), 1u);
    const CKdAusMovie& movie = *loaded->Entries()[0];
    EXPECT_EQ(U(movie.GetText(true)), "Солярис [Тарковский, Андрей]");
    // The bytes hold only the title and the name, no keys; equal keys therefore show that loading
    // makes them again.
    EXPECT_EQ(movie.GetKey(), index.Entries()[0]->GetKey());
    EXPECT_EQ(movie.Directors()[0]->GetKeys(), index.Entries()[0]->Directors()[0]->GetKeys());
    ASSERT_EQ(loaded->Sorted().size(), 1u);
    // The sorted array must point at the loaded entry itself, not at a second copy of it.
    EXPECT_EQ(loaded->Sorted()[0], &movie);
}

TEST(CKdAusIndexTest, LoadingRebuildsTheSortedArray)
{
    // Stored without a rebuild: the sorted array in the file is empty.
    CKdAusDirectorIdx directors;
    for (const char* name : kDirectors)
        directors.Add(std::make_unique<CKdAusDirector>(W(name)));
    const auto loadedDirectors = LoadOnlyObject<CKdAusDirectorIdx>(StoreObjects(&directors), Registry());
    ASSERT_EQ(loadedDirectors->Entries().size(), std::size(kDirectors));
    // The entries keep the order in which they were added; only the sorted array is ordered by
    // key.
    for (std::size_t i = 0; i < std::size(kDirectors); ++i) {
        EXPECT_EQ(U(loadedDirectors->Entries()[i]->GetName(false)), kDirectors[i]);
        EXPECT_EQ(loadedDirectors->Entries()[i]->GetKeys(), directors.Entries()[i]->GetKeys());
    }
    EXPECT_EQ(loadedDirectors->Sorted().size(), std::size(kDirectors));
    EXPECT_TRUE(loadedDirectors->Find(List({"Михалков, Фома"}), nullptr));

    CKdAusMovieIdx movies;
    movies.Add(Movie("Сталкер"));
    movies.Add(Movie("Зеркало [Тарковский, Андрей]"));
    const auto loadedMovies = LoadOnlyObject<CKdAusMovieIdx>(StoreObjects(&movies), Registry());
    ASSERT_EQ(loadedMovies->Sorted().size(), 2u);
    // "Зеркало" was added second but comes first, so the array was really sorted and not just
    // filled.
    EXPECT_EQ(U(loadedMovies->Sorted()[0]->GetText(true)), "Зеркало [Тарковский, Андрей]");
    EXPECT_TRUE(loadedMovies->Find(List({"Сталкер"}), {}, nullptr));
}

TEST(CKdAusIndexTest, RefusesMissingEntries)
{
    // One entry is announced, then 00 00 stands in the place of the object, and the last 00 00 is
    // an empty sorted array. The layout is complete, so the null entry is the reason for the
    // refusal.
    Bytes nullEntry = {0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00};
    Append(nullEntry, "CKdAusMovieIdx");
    nullEntry.insert(nullEntry.end(), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    EXPECT_THROW(LoadOnlyObject<CKdAusMovieIdx>(nullEntry, Registry()), kd::ArchiveException);

    Bytes nullDirector = GoldenMovieIndex(); // the film's one director null
    // Keeps the first 49 bytes, up to and including the film's number of directors: header and
    // name of the index's class, entry count, header and name of the film's class, length byte,
    // title, director count. A change to the golden bytes changes this sum.
    nullDirector.resize(6 + 14 + 2 + 6 + 11 + 1 + 7 + 2);
    // A null stands where the director was, followed by the same sorted array as before with its
    // reference to object 4.
    nullDirector.insert(nullDirector.end(), {0x00, 0x00, 0x01, 0x00, 0x04, 0x00});
    EXPECT_THROW(LoadOnlyObject<CKdAusMovieIdx>(nullDirector, Registry()), kd::ArchiveException);

    // The same null entry for the director index, whose class name has 0x11, that is 17, letters.
    Bytes directorIdx = {0xFF, 0xFF, 0x01, 0x00, 0x11, 0x00};
    Append(directorIdx, "CKdAusDirectorIdx");
    directorIdx.insert(directorIdx.end(), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    EXPECT_THROW(LoadOnlyObject<CKdAusDirectorIdx>(directorIdx, Registry()), kd::ArchiveException);
}

} // namespace
