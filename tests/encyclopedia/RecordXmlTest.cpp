/*
 * Compares the XML of films, persons and the smaller tables with literal text, after two tests of
 * the helpers for name order and indentation. The fixture opens the tiny catalogue and renders a
 * record by constant, converting the result so that it can be compared with the literals. Person
 * ids are positions in the sorted index, so they are looked up and spliced into the expected text.
 * The comparisons are exact down to blanks and line breaks.
 */
#include <gtest/gtest.h>

#include "encyclopedia/CatalogueFlags.h"
#include "encyclopedia/SwapSurnameAndName.h"
#include "encyclopedia/XmlIndent.h"
#include "tests/encyclopedia/TinyCatalogue.h"
#include "tests/support/TestText.h"

namespace {

using namespace enc_test;
using kd::test::U;
using kd::test::W;

TEST(SwapSurnameAndName, NaturalOrder)
{
    // The part after the comma moves to the front, and blanks around the comma are dropped.
    // Without a comma the name stays as it is. With nothing after the comma, the joining blank
    // remains, so "Doe," becomes " Doe".
    const struct {
        const char* stored;
        const char* natural;
    } cases[] = {
        {"Doe, John", "John Doe"}, {"Doe,John", "John Doe"}, {"Doe", "Doe"}, {"Doe,", " Doe"},
        {"Doe  ,  John Paul", "John Paul Doe"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwapSurnameAndName(c.stored), c.natural) << c.stored;
}

TEST(IndentXml, EveryLineGetsTheBlanks)
{
    EXPECT_EQ(IndentXml("<a>\n  <b/>\n</a>", 2), "  <a>\n    <b/>\n  </a>");
    // A final line break opens one more, empty line, and that line gets its blanks too.
    EXPECT_EQ(IndentXml("x\n", 4), "    x\n    ");
}

class RecordXmlTest : public ::testing::Test {
protected:
    RecordXmlTest() : opened_(Open(TinyCatalogue::Get().Path())), catalogue_(*opened_.catalogue) {}

    // For films the constant is the record id itself, so it serves both to fetch the record and as
    // the id to print.
    std::string Movie(tiny::Film film, bool full) { return U(catalogue_.GetMovie(film)->GetXml(catalogue_, film, full)); }
    std::string Person(tiny::Person person, std::uint16_t mask)
    {
        // A person has to be translated to its position first, and that position is also the id in
        // the XML.
        const std::uint32_t position = TinyCatalogue::Get().PersonPosition(person);
        return U(catalogue_.GetPerson(position)->GetXml(catalogue_, position, mask));
    }

    // Must stand before catalogue_, which refers to the catalogue it owns.
    OpenedCatalogue opened_;
    CKdCatalogue& catalogue_;
};

TEST_F(RecordXmlTest, ShortFilmHasTitlesDirectorsAndAwards)
{
    const std::string director = std::to_string(TinyCatalogue::Get().PersonPosition(tiny::Tarkovsky));
    // The short form leaves out colour, sound and length and credits the directors only. Titles
    // are printed in capitals although they are stored as typed. Awarded and Nominated count
    // separately: one of the two awards was won and the other is a nomination only.
    EXPECT_EQ(Movie(tiny::Solaris, false), R"(<Movie Id="0" Year="1972" Hit="0" Voted="0">
  <Translations>
    <Translation Russian="1">СОЛЯРИС</Translation>
    <Translation Russian="0">SOLARIS</Translation>
  </Translations>
  <Credits>
    <Director Id=")" + director + R"(" Classical="1" Selected="0" Birthday="1932-04-04" Deathday="1986-12-29">
      <Russian>Тарковский, Андрей</Russian>
      <Native>Tarkovsky, Andrei</Native>
    </Director>
  </Credits>
  <Awards Awarded="1" Nominated="1">
    <Award Id="0" Year="1972" Event="1" Laureate="Тарковский, Андрей" Awarded="1">
      <Festival Id="7" Placement="Франция">
        <ShortTitle>Канны</ShortTitle>
        <FullTitle>Каннский кинофестиваль</FullTitle>
      </Festival>
      <Nomination Id="1">Гран-при</Nomination>
    </Award>
    <Award Id="1" Year="1972" Event="1" Laureate="Тарковский, Андрей" Awarded="0">
      <Festival Id="7" Placement="Франция">
        <ShortTitle>Канны</ShortTitle>
        <FullTitle>Каннский кинофестиваль</FullTitle>
      </Festival>
      <Nomination Id="0">Золотая пальмовая ветвь</Nomination>
    </Award>
  </Awards>
</Movie>)");
}

TEST_F(RecordXmlTest, FullFilmWithCompaniesAndMoney)
{
    const std::string chaplin = std::to_string(TinyCatalogue::Get().PersonPosition(tiny::Chaplin));
    const std::string anonymous = std::to_string(TinyCatalogue::Get().PersonPosition(tiny::Anonymous));
    // Chaplin appears in three roles with the same content, so just the tag changes. The four
    // blanks before the opening tag are added here, while the later lines carry theirs in the
    // literal.
    auto credit = [&chaplin](const char* role) {
        return std::string("    <") + role + " Id=\"" + chaplin +
               R"(" Classical="1" Selected="0" Birthday="1889-04-16" Deathday="1977-12-25">
      <Russian>Чаплин, Чарльз</Russian>
      <Native>Chaplin, Charles</Native>
    </)" + role + ">\n";
    };
    // The lines of four blanks after each company must be kept: a company's XML ends in a line
    // break, and indenting it fills the empty line that follows. State 0 and currency 0 have no
    // name and give empty elements. The writer has no dates, so those attributes are missing, and
    // the company title shows & and angle brackets escaped.
    EXPECT_EQ(Movie(tiny::GoldRush, true), R"(<Movie Id="7" Year="1925" Color="0" Sound="0" Hit="0" Voted="0">
  <Translations>
    <Translation Russian="1">ЗОЛОТАЯ ЛИХОРАДКА</Translation>
    <Translation Russian="0">THE GOLD RUSH</Translation>
  </Translations>
  <States>
    <State Id="6">США</State>
  </States>
  <Genres>
    <Genre Id="10">Комедия</Genre>
  </Genres>
  <Credits>
)" + credit("Director") + credit("Actor") + credit("Producer") +
                                               R"(    <Writer Id=")" + anonymous + R"(" Classical="0" Selected="0">
      <Russian>Аноним,</Russian>
      <Native></Native>
    </Writer>
  </Credits>
  <Companies>
    <Company Id="1" Title="United Artists">
      <State Id="6">США</State>
    </Company>
    
    <Company Id="2" Title="Roy &amp; Sons &lt;Int&gt;">
      <State Id="0"></State>
    </Company>
    
  </Companies>
  <Business>
    <Budget Value="923000" CurrencyID="1">доллар США</Budget>
    <BoxOffice Value="4250000" CurrencyID="1">доллар США</BoxOffice>
    <BoxOffice Value="100" CurrencyID="0"></BoxOffice>
  </Business>
</Movie>)");
}

TEST_F(RecordXmlTest, FullFilmDetails)
{
    const std::string solaris = Movie(tiny::Solaris, true);
    EXPECT_NE(solaris.find(R"(<Movie Id="0" Year="1972" Color="1" Sound="1" LengthMin="165" LengthMax="169" Hit="0")"),
              std::string::npos);
    EXPECT_NE(solaris.find("  <Certificate Id=\"1\" MinAge=\"12\">12+</Certificate>\n"), std::string::npos);
    // The plot's line break is printed as a backslash followed by n, so the element stays on one
    // line.
    EXPECT_NE(solaris.find("  <Plot>По роману Станислава Лема.\\nСтанция над океаном.</Plot>\n"), std::string::npos);
    EXPECT_NE(solaris.find("  <Languages>\n    <Language Id=\"0\">русский</Language>\n  </Languages>\n"),
              std::string::npos);
    // Credits in the order directors, actors, cameramen, editors, composers.
    EXPECT_LT(solaris.find("<Camerman"), solaris.find("<Editor"));
    EXPECT_LT(solaris.find("<Editor"), solaris.find("<Composer"));

    // A plot of blanks is not empty before trimming.
    EXPECT_NE(Movie(tiny::Rublev, true).find("  <Plot></Plot>\n"), std::string::npos);
    // Names are escaped in credit lines too.
    EXPECT_NE(Movie(tiny::Modern, true).find("<Native>Goddard &amp; &lt;Paulette&gt;</Native>"), std::string::npos);
    EXPECT_NE(Movie(tiny::Modern, true).find("    <Reason Id=\"1\">курение</Reason>\n"), std::string::npos);

    // No criteria and a single keyword: the mark shows up the next time the film is rendered, with
    // no need to open the file again.
    catalogue_.MarkAutoSelection({}, 0, {W("любовь")});
    EXPECT_NE(Movie(tiny::Solaris, true).find(R"(<Keyword Id="1" Autoselect="1">любовь</Keyword>)"),
              std::string::npos);
}

TEST_F(RecordXmlTest, PersonWithWorksNewestFirst)
{
    const std::string chaplin = std::to_string(TinyCatalogue::Get().PersonPosition(tiny::Chaplin));
    // Starts with a line break so that it can be appended directly to an opening tag. The block is
    // indented by eight blanks because the film sits inside the person.
    const std::string credit = R"(
        <Director Id=")" + chaplin + R"(" Classical="1" Selected="0" Birthday="1889-04-16" Deathday="1977-12-25">
          <Russian>Чаплин, Чарльз</Russian>
          <Native>Chaplin, Charles</Native>
        </Director>)";
    // Works go by film in record order, with each role on a line of its own, so film 7 comes
    // first. The films themselves are sorted newest first, which puts film 8 of 1936 before film 7
    // of 1925. They are rendered in the short form, with directors only.
    EXPECT_EQ(Person(tiny::Chaplin, PersonRole::kSearchMask),
              R"(<Person Id=")" + chaplin + R"(" Classical="1" Birthday="1889-04-16" Deathday="1977-12-25">
  <Russian>Чаплин, Чарльз</Russian>
  <Native>Chaplin, Charles</Native>
  <Works>
    <Director>7</Director>
    <Actor>7</Actor>
    <Producer>7</Producer>
    <Director>8</Director>
    <Actor>8</Actor>
  </Works>
  <Movies>
    <Movie Id="8" Year="1936" Hit="0" Voted="1">
      <Translations>
        <Translation Russian="1">НОВЫЕ ВРЕМЕНА</Translation>
        <Translation Russian="0">MODERN TIMES</Translation>
      </Translations>
      <Credits>)" + credit + R"(
      </Credits>
    </Movie>
    <Movie Id="7" Year="1925" Hit="0" Voted="0">
      <Translations>
        <Translation Russian="1">ЗОЛОТАЯ ЛИХОРАДКА</Translation>
        <Translation Russian="0">THE GOLD RUSH</Translation>
      </Translations>
      <Credits>)" + credit + R"(
      </Credits>
    </Movie>
  </Movies>
</Person>)");

    // Works that match none of the mask's roles leave the blocks empty and
    // give no dates.
    const std::string writer = Person(tiny::Chaplin, PersonRole::kWriter);
    // The film lists stay in place as empty elements when the mask fits none of the person's
    // works.
    EXPECT_NE(writer.find("  <Works>\n  </Works>\n  <Movies>\n  </Movies>\n</Person>"), std::string::npos);
    EXPECT_EQ(writer.find("Birthday"), std::string::npos);
    const std::string banionis = std::to_string(TinyCatalogue::Get().PersonPosition(tiny::Banionis));
    EXPECT_EQ(Person(tiny::Banionis, PersonRole::kDirector), R"(<Person Id=")" + banionis + R"(" Classical="0">
  <Russian>Банионис, Донатас</Russian>
  <Native>Banionis, Donatas</Native>
  <Works>
  </Works>
  <Movies>
  </Movies>
</Person>)");
    // The person's awards close the rendering.
    const std::string mikhalkov = Person(tiny::Mikhalkov, PersonRole::kDirector);
    // Awards follow the films and appear even though the mask asks for directing work only.
    EXPECT_NE(mikhalkov.find("  </Movies>\n  <Awards Awarded=\"1\" Nominated=\"1\">\n    <Award Id=\"3\""),
              std::string::npos);
}

TEST_F(RecordXmlTest, SmallRecords)
{
    const auto& indexes = *opened_.indexes;
    // A company ends with a line break, which the other small records do not. This is the source
    // of the blank line after each company in a film.
    EXPECT_EQ(U(indexes.Companies()[0].GetXml(catalogue_, 0)),
              "<Company Id=\"0\" Title=\"Мосфильм\">\n  <State Id=\"1\">СССР</State>\n</Company>\n");
    // A genre prints its own id, 19, although it sits at position 0. Nominations and certificates
    // are handed their number by the caller and print that.
    EXPECT_EQ(U(indexes.Genres()[0].GetXml()), "<Genre Id=\"19\">Фантастика</Genre>");
    EXPECT_EQ(U(indexes.Nominations()[3].GetXml(catalogue_, 3)), "<Nomination Id=\"3\">Золотой медведь</Nomination>");
    EXPECT_EQ(U(indexes.Festivals()[1].GetXml(catalogue_)), "<Festival Id=\"3\" Placement=\"Германия\">\n"
                                                            "  <ShortTitle>Берлин</ShortTitle>\n"
                                                            "  <FullTitle>Берлинский кинофестиваль</FullTitle>\n"
                                                            "</Festival>");
    EXPECT_EQ(U(indexes.Certificates()[2].GetXml(catalogue_, 2)), "<Certificate Id=\"2\" MinAge=\"16\">16+</Certificate>");
    // On its own an amount is tagged Money; inside a film the tag is Budget or BoxOffice. Currency
    // 0 has no name, so the element is empty.
    EXPECT_EQ(U(catalogue_.GetMovie(tiny::Rublev)->BoxOffice()[0].GetXml(catalogue_)),
              "<Money Value=\"5000\" CurrencyID=\"0\"></Money>");
}

} // namespace
