// The stand-ins of the outside modules loader.dll and images.dll.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ExpertTestSupport.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlFileReader.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

struct BitmapFree {
    void operator()(KdBitmap* bitmap) const
    {
        std::free(bitmap->pixels);
        std::free(bitmap);
    }
};
using Bitmap = std::unique_ptr<KdBitmap, BitmapFree>;

void PutLong(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A 24-bit bottom-up BMP of width x height whose pixel (x, y) is x * 16 + y.
std::string Bmp(int width, int height)
{
    const int stride = (width * 3 + 3) & ~3;
    std::string bytes(54 + stride * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLong(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    PutLong(bytes, 10, 54);
    PutLong(bytes, 14, 40);
    PutLong(bytes, 18, width);
    PutLong(bytes, 22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>((height - 1 - y) * stride + x * 3);
            bytes[at] = static_cast<char>(x * 16 + y); // blue
            bytes[at + 1] = 0x22;                      // green
            bytes[at + 2] = 0x11;                      // red
        }
    }
    return bytes;
}

// The SOLID listing the loader's LoadFromXML writes of an XMLTV file in
// Moscow, with the kernel's channels 5 "Channel Five", which the alias file
// names the XMLTV channel "Channel Five", and 6 "six.tv"; empty when it
// failed.
std::string LoadXmltv(const std::string& xml)
{
    const kd::test::ScopedZone zone("Europe/Moscow");
    kd::ModuleLibrary loader;
    if (!loader.Load(LOADER_MODULE)) {
        ADD_FAILURE() << loader.Error();
        return {};
    }
    const auto loadFromXml = loader.Find<LoadFromXmlFunction>("LoadFromXML");
    const kd::test::TempFolder folder;
    folder.Write("loader_channels.txt", "5\txmltv:Channel Five\n");
    const std::string libs = folder.Path().string() + "/";
    const KdChannelTitle titles[] = {{5, 0, "Channel Five"}, {6, 0, "six.tv"}};
    const KdLoaderHost host{titles, 2, libs.c_str(), nullptr, nullptr};
    const std::string output = (folder.Path() / "out.txt").string();
    kd::XmlFileReader listing;
    if (loadFromXml == nullptr || !listing.Open(folder.Write("listing.xml", xml))) {
        ADD_FAILURE() << listing.Error();
        return {};
    }
    XmlRequest request{listing.Raw(), output.c_str(), "", nullptr, {}, &host};
    EXPECT_EQ(loadFromXml(&request), KD_RESULT_SUCCESS);
    return kd::test::ReadText(output);
}

} // namespace

TEST(StandInModulesTest, LoaderNamesChannelsByKernelTitlesAndItsAliases)
{
    const kd::test::TempFolder libs;
    libs.Write("loader_channels.txt", "# id<TAB>alias\n7\tПервый\r\n8\tfirst.tv\n9\tДубль\n0\tnothing\n");
    kd::ModuleLibrary loader;
    ASSERT_TRUE(loader.Load(LOADER_MODULE)) << loader.Error();
    const auto parseChannel = loader.Find<ParseChannelFunction>("ParseChannel");
    ASSERT_NE(parseChannel, nullptr);

    const std::string folder = libs.Path().string() + "/";
    const KdChannelTitle titles[] = {{5, 0, "Channel Five"}, {6, 0, "\xc4\xf3\xe1\xeb\xfc"}}; // "Дубль"
    std::vector<std::string> unknown;
    KdLoaderHost host{titles, 2, folder.c_str(), &unknown, [](void* context, const char* name) {
                          static_cast<std::vector<std::string>*>(context)->push_back(name);
                      }};
    const std::uint16_t onlySix[] = {6};
    const struct {
        const char* name; // Windows-1251
        bool restricted;
        std::int32_t id;
    } cases[] = {
        {"channel  FIVE ", false, 5},
        {"\xcf\xc5\xd0\xc2\xdb\xc9", false, 7}, // "ПЕРВЫЙ" by the alias file
        {"FIRST.TV", false, 8},
        {"\xc4\xd3\xc1\xcb\xdc", false, 9},    // "ДУБЛЬ": the alias comes first
        {"\xc4\xd3\xc1\xcb\xdc", true, 6},     // unless the expert lists only the title's channel
        {"nothing", false, 0},
    };
    for (const auto& c : cases) {
        ChannelRequest request{c.name, nullptr, {c.restricted ? onlySix : nullptr, c.restricted ? 1 : 0}, &host};
        EXPECT_EQ(parseChannel(&request), c.id) << c.name;
    }
    EXPECT_EQ(unknown, std::vector<std::string>{"nothing"});
}

TEST(StandInModulesTest, LoaderRefusesWhatItCannotRead)
{
    kd::ModuleLibrary loader;
    ASSERT_TRUE(loader.Load(LOADER_MODULE)) << loader.Error();
    const auto loadPrograms = loader.Find<LoadProgramsFunction>("LoadPrograms");
    const auto loadFromBuffer = loader.Find<LoadFromBufferFunction>("LoadFromBuffer");
    const auto loadFromXml = loader.Find<LoadFromXmlFunction>("LoadFromXML");
    const auto loadFromBinary = loader.Find<LoadFromBinaryFunction>("LoadFromBinary");
    ASSERT_TRUE(loadPrograms && loadFromBuffer && loadFromXml && loadFromBinary);

    ProgramsRequest programs{};
    EXPECT_EQ(loadPrograms(&programs), KD_RESULT_MISSING);
    EXPECT_EQ(programs.results, nullptr);
    const kd::test::TempFolder folder;
    const std::string output = (folder.Path() / "out.txt").string();
    kd::XmlFileReader other;
    ASSERT_TRUE(other.Open(folder.Write("other.xml", "<rss><channel/></rss>")));
    XmlRequest xml{other.Raw(), output.c_str(), "", nullptr, {}, nullptr};
    EXPECT_EQ(loadFromXml(&xml), KD_RESULT_ERROR);
    kd::XmlDocument site;
    ASSERT_TRUE(site.LoadText("<Site Id=\"NONE\"><Parser/></Site>"));
    BufferRequest buffer{"text", output.c_str(), "", nullptr, {}, site.Raw(), nullptr, nullptr};
    EXPECT_EQ(loadFromBuffer(&buffer), KD_RESULT_MISSING);
    BinaryRequest binary{};
    EXPECT_EQ(loadFromBinary(&binary), KD_RESULT_NOT_RECOGNISED);
}

// An XMLTV channel id is matched only by the alias file's "xmltv:" lines;
// the listing is written one block per channel and broadcast day, a
// programme without a stop with its start for its stop.
TEST(StandInModulesTest, LoaderWritesXmltvByChannelAndDayOnOneLine)
{
    // Line breaks given as character references; the id "six.tv" is no
    // name, whatever the kernel calls its channels.
    EXPECT_EQ(LoadXmltv("<tv><channel id=\"Channel Five&#13;&#10;\"/><channel id=\"six.tv\"/>"
                        "<programme start=\"20240313190000 +0300\" stop=\"20240313200000 +0300\" "
                        "channel=\"Channel Five&#13;&#10;\"><title>A</title></programme>"
                        "<programme start=\"20240314045900 +0300\" channel=\"Channel Five&#13;&#10;\">"
                        "<title>B</title></programme>"
                        "<programme start=\"20240314050000 +0300\" channel=\"Channel Five&#13;&#10;\">"
                        "<title>C</title></programme>"
                        "<programme start=\"20240314050000 +0300\" channel=\"six.tv\">"
                        "<title>D</title></programme></tv>"),
              "KADRUM PROGRAM SOLID\r\n\r\n"
              "5\tChannel Five\r\n"
              "\t20240313190000 +0300\t20240313200000 +0300\tA\r\n"
              "\t20240314045900 +0300\t20240314045900 +0300\tB\r\n\r\n"
              "5\tChannel Five\r\n"
              "\t20240314050000 +0300\t20240314050000 +0300\tC\r\n");
}

// A start of a day the calendar lacks drops its programme; it never rolls
// over into the next month.
TEST(StandInModulesTest, LoaderDropsProgrammesOfDatesThatDoNotExist)
{
    std::string programmes;
    for (const char* start : {"20240431190000 +0300", "20230229190000 +0300", "20240229190000 +0300",
                              "20240631190000 +0300", "20240630190000 +0300"})
        programmes += std::string("<programme start=\"") + start + "\" channel=\"Channel Five\"><title>" +
                      std::string(start, 8) + "</title></programme>";
    EXPECT_EQ(LoadXmltv("<tv>" + programmes + "</tv>"),
              "KADRUM PROGRAM SOLID\r\n\r\n"
              "5\tChannel Five\r\n"
              "\t20240229190000 +0300\t20240229190000 +0300\t20240229\r\n\r\n"
              "5\tChannel Five\r\n"
              "\t20240630190000 +0300\t20240630190000 +0300\t20240630\r\n");
}

// Stamps of every form and zone come out in one form, in the order of the
// moments they name; a stop at the start's moment is no stop, and the last
// day of a year is a day, the one after it is not.
TEST(StandInModulesTest, LoaderOrdersStampsOfAnyZoneByTheirMoment)
{
    std::string programmes;
    for (const auto& [start, stop, title] : std::vector<std::array<const char*, 3>>{
             {"20240313200000 +0300", "20240313180000 +0100", "A"},
             {"2024031318 MSK", "", "B"},
             {"202403131530", "", "C"},
             {"20240313104500 -05:00", "", "D"},
             {"20241231190000 +03", "", "E"},
             {"20241232190000 +0300", "", "F"},
         })
        programmes += std::string("<programme start=\"") + start + "\" stop=\"" + stop +
                      "\" channel=\"Channel Five\"><title>" + title + "</title></programme>";
    EXPECT_EQ(LoadXmltv("<tv>" + programmes + "</tv>"),
              "KADRUM PROGRAM SOLID\r\n\r\n"
              "5\tChannel Five\r\n"
              "\t20240313180000 +0300\t20240313180000 +0300\tB\r\n"
              "\t20240313153000 +0000\t20240313153000 +0000\tC\r\n"
              "\t20240313104500 -0500\t20240313104500 -0500\tD\r\n"
              "\t20240313200000 +0300\t20240313200000 +0300\tA\r\n\r\n"
              "5\tChannel Five\r\n"
              "\t20241231190000 +0300\t20241231190000 +0300\tE\r\n");
}

// A text in parts (text, a character section, text) reads as one, as a
// text of one part does.
TEST(StandInModulesTest, LoaderJoinsTheTextOfAnElementInParts)
{
    EXPECT_EQ(LoadXmltv("<tv><programme start=\"20240313190000 +0300\" channel=\"Channel Five\">"
                        "<title> A<![CDATA[ & ]]>B </title><desc lang=\"ru\">C<![CDATA[D]]></desc>"
                        "<desc lang=\"en\">E</desc></programme></tv>"),
              "KADRUM PROGRAM SOLID\r\n\r\n"
              "5\tChannel Five\r\n"
              "\t20240313190000 +0300\t20240313190000 +0300\tA & B\r\n"
              "\t\tCD\r\n");
}

TEST(StandInModulesTest, ImagesReadsThePictureFolderOrDrawsAPlaceholder)
{
    const kd::test::TempFolder home;
    std::filesystem::create_directories(home.Path() / "Libs");
    std::filesystem::create_directories(home.Path() / "Images");
    std::filesystem::copy_file(IMAGES_MODULE, home.Path() / "Libs" / "images.dll");
    home.Write("Images/channel-5.bmp", Bmp(3, 2));
    home.Write("Images/category-4-large.bmp", Bmp(5, 5));
    home.Write("Images/category-4.bmp", Bmp(4, 4).substr(0, 60)); // cut short

    kd::ModuleLibrary images;
    ASSERT_TRUE(images.Load(home.Path() / "Libs" / "images.dll")) << images.Error();
    const auto getBitmap = images.Find<GetBitmapFunction>("GetBitmap");
    ASSERT_NE(getBitmap, nullptr);

    const Bitmap logo(getBitmap(KD_BITMAP_CHANNEL, 5, KD_BITMAP_SMALL));
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(logo->width, 3);
    ASSERT_EQ(logo->height, 2);
    EXPECT_EQ(logo->pixels[0], 0x112200u);         // top left
    EXPECT_EQ(logo->pixels[2], 0x112220u);         // top right: x 2
    EXPECT_EQ(logo->pixels[3 + 1], 0x112211u);     // second row: y 1
    const Bitmap large(getBitmap(KD_BITMAP_CATEGORY, 4, KD_BITMAP_LARGE));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->width, 5);

    const struct {
        std::int32_t kind, id, size, width, height;
    } placeholders[] = {
        {KD_BITMAP_CHANNEL, 6, KD_BITMAP_SMALL, 24, 16},
        {KD_BITMAP_CATEGORY, 4, KD_BITMAP_SMALL, 16, 16}, // unreadable file
        {KD_BITMAP_CATEGORY, 9, KD_BITMAP_LARGE, 32, 32},
    };
    for (const auto& p : placeholders) {
        const Bitmap picture(getBitmap(p.kind, p.id, p.size));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, p.width);
        EXPECT_EQ(picture->height, p.height);
        EXPECT_EQ(picture->pixels[0], 0xFFFFFFu); // the lists' transparent colour
        EXPECT_NE(picture->pixels[(p.height / 2) * p.width + p.width / 2], 0xFFFFFFu);
    }
    EXPECT_EQ(getBitmap(3, 1, KD_BITMAP_SMALL), nullptr);
}
