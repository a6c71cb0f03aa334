/*
 * Checks the packed archive format from both ends: hand-built files are read back, and files made
 * by Pack are taken apart with zlib. A packed file is a 12-byte header (KDM, flag, length,
 * Adler-32) followed by a zlib stream, which flag 3 marks as XORed with one byte folded from the
 * password. The helpers build such files, and UnpackBoth sends the same bytes through both readers
 * to compare them. The fixture near the end works on disk, where a save takes effect at Close and
 * a missed or failed Close leaves the previous file.
 */
#include "core/CKdPackedArchive.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "core/ShowMessageBox.h"
#include "platform/archive/ArchiveException.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/archive/SerialRegistry.h"
#include "platform/archive/UserException.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Records every message box and answers OK.
class MessageBoxRecorder {
public:
    MessageBoxRecorder()
    {
        // The handler captures this, so the recorder must stay alive and at the same address for
        // as long as the handler is installed.
        InstallMessageBoxHandler([this](const std::string& text, unsigned style) {
            texts.push_back(text);
            styles.push_back(style);
            return kIdOk;
        });
    }
    // An empty handler replaces the lambda; otherwise the next message box would write into a
    // destroyed recorder.
    ~MessageBoxRecorder() { InstallMessageBoxHandler({}); }
    std::vector<std::string> texts;
    std::vector<unsigned> styles;
};

// "hello" as a zlib stream with one stored block, written by hand:
// header 78 01, final stored block 01, LEN 0005, NLEN FFFA, the bytes, and the
// big-endian Adler-32 of "hello" (062C0215).
const Bytes kStoredHello = {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o',
                            0x06, 0x2C, 0x02, 0x15};

// The inner adler32 call with Z_NULL returns zlib's start value, 1. Starting from 0 instead would
// give sums that do not match the ones in the header.
std::uint32_t AdlerOf(const Bytes& bytes)
{
    return static_cast<std::uint32_t>(adler32(adler32(0, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// Both numbers are stored low byte first, and the casts keep just the low eight bits of each
// shift. Length 5 becomes 05 00 00 00, and 0xFFFFFFFF becomes four FF bytes. The length is that of
// the unpacked data, while the checksum covers the compressed stream.
Bytes Header(std::uint8_t flag, std::uint32_t length, std::uint32_t checksum)
{
    return {'K', 'D', 'M', flag,
            static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
            static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
            static_cast<std::uint8_t>(checksum), static_cast<std::uint8_t>(checksum >> 8),
            static_cast<std::uint8_t>(checksum >> 16), static_cast<std::uint8_t>(checksum >> 24)};
}

// The first part is taken by value, so the caller's header is not changed by the append.
Bytes Join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// XOR undoes itself, so the same call scrambles a body and restores it; key 0 leaves the bytes as
// they are.
Bytes Xored(Bytes bytes, std::uint8_t key)
{
    for (auto& b : bytes)
        b ^= key;
    return bytes;
}

// Both forms of unpacking, the copying one and the load's own in place,
// which must agree; throws what they throw.
Bytes UnpackBoth(const Bytes& file, const std::string& password)
{
    // Declared outside the try block because the unpacked object ends with that block, while its
    // bytes are still needed for the comparison below.
    Bytes owned;
    try {
        const CKdPackedArchive::Unpacked unpacked = CKdPackedArchive::UnpackOwned(file, password);
        owned.assign(unpacked.Bytes().begin(), unpacked.Bytes().end());
    } catch (const std::exception&) {
        // When the owning form fails, the copying form must fail too. Its exception type is not
        // compared; the caller sees the one from UnpackOwned.
        EXPECT_ANY_THROW(CKdPackedArchive::Unpack(file, password));
        throw;
    }
    const Bytes copied = CKdPackedArchive::Unpack(file, password);
    EXPECT_EQ(copied, owned);
    return copied;
}

TEST(PackedArchive, ReadsHandBuiltFilesOfBothFlags)
{
    const Bytes plain = Join(Header(1, 5, AdlerOf(kStoredHello)), kStoredHello);
    EXPECT_EQ(UnpackBoth(plain, ""), Of("hello"));
    // Flag 1 is never checked, whatever the password.
    EXPECT_EQ(UnpackBoth(plain, "Xy"), Of("hello"));

    // "Ab" folds into 'A' ^ 'b' = 0x23.
    const Bytes scrambled = Join(Header(3, 5, AdlerOf(kStoredHello)), Xored(kStoredHello, 0x23));
    // The checksum in the header was taken before scrambling, so this reads only if the reader
    // removes the key first and compares afterwards. The length stays 5, since XOR does not change
    // the size of the stream.
    EXPECT_EQ(UnpackBoth(scrambled, "Ab"), Of("hello"));
}

// Takes a packed file apart without the class's own reader, so a mistake shared by Pack and Unpack
// would still show. The data repeats itself, and the empty password and a real one go through the
// same checks.
TEST(PackedArchive, WritesHeaderFlagAndChecksumOfTheCompressedBody)
{
    const Bytes data = Of("some archive data, some archive data, some archive data");
    for (const std::string password : {"", "KaDr"}) {
        const Bytes file = CKdPackedArchive::Pack(data, password);
        ASSERT_GE(file.size(), 12u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 3), Of("KDM"));
        EXPECT_EQ(file[3], password.empty() ? 1 : 3);
        EXPECT_EQ(file[4] | file[5] << 8 | file[6] << 16 | file[7] << 24, static_cast<int>(data.size()));

        Bytes body(file.begin() + 12, file.end());
        // For the empty password the fold must be 0, which makes this step change nothing, so one
        // path serves flags 1 and 3.
        body = Xored(body, CKdPackedArchive::FoldKey(password));
        // The top byte is widened to unsigned before the shift, because a checksum may have its
        // highest bit set and would not fit a signed int. The small length above needs no such
        // care.
        const std::uint32_t stored = file[8] | file[9] << 8 | file[10] << 16 | static_cast<std::uint32_t>(file[11]) << 24;
        EXPECT_EQ(stored, AdlerOf(body));

        // The body is a zlib stream of the data.
        Bytes inflated(data.size());
        // Goes in as the room available and comes back as the bytes written. A stream that gives
        // more than data.size() bytes makes uncompress fail instead of returning Z_OK.
        uLongf length = inflated.size();
        ASSERT_EQ(uncompress(inflated.data(), &length, body.data(), body.size()), Z_OK);
        EXPECT_EQ(inflated, data);

        EXPECT_EQ(UnpackBoth(file, password), data);
    }
}

// The password counts only through its folded byte. "KaDr" gives 0x1C, and so does "rDaK", since
// the order of XOR does not matter; "KaDs" gives 0x1D, which leaves a body whose checksum does not
// match the header.
TEST(PackedArchive, WrongKeyByteShowsPasswordIncorrect)
{
    const Bytes file = CKdPackedArchive::Pack(Of("database"), "KaDr"); // key 0x4B^0x61^0x44^0x72
    struct Case {
        std::string password;
        bool reads;
    };
    const Case cases[] = {
        {"KaDr", true},
        {"rDaK", true},   // another password of the same key byte
        {"KaDs", false},  // another key byte
        {"", false},      // the flag asks for the check; the body stays scrambled
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the counts below belong to that case alone.
        MessageBoxRecorder boxes;
        if (c.reads) {
            EXPECT_EQ(CKdPackedArchive::Unpack(file, c.password), Of("database")) << c.password;
            const auto owned = CKdPackedArchive::UnpackOwned(file, c.password);
            EXPECT_EQ(Bytes(owned.Bytes().begin(), owned.Bytes().end()), Of("database")) << c.password;
            EXPECT_TRUE(boxes.texts.empty());
        } else {
            EXPECT_THROW(CKdPackedArchive::Unpack(file, c.password), kd::UserException) << c.password;
            EXPECT_THROW(CKdPackedArchive::UnpackOwned(file, c.password), kd::UserException) << c.password;
            // One box from Unpack and one from UnpackOwned: each reader tells the user once before
            // it throws.
            ASSERT_EQ(boxes.texts.size(), 2u);
            EXPECT_EQ(boxes.texts[0], "Password incorrect!!!");
            // Only the low four bits of the style are compared, so the other bits may vary.
            EXPECT_EQ(boxes.styles[0] & 0xF, kMbOk);
        }
    }
}

// 'z' ^ 'z' is 0, so the body is stored unscrambled, yet the flag follows the presence of a
// password and not the key. The two files therefore differ in byte 3 alone, and the empty password
// opens the one marked 3.
TEST(PackedArchive, EqualCharacterPasswordFoldsToZeroButStillFlagsThree)
{
    const Bytes withKey = CKdPackedArchive::Pack(Of("abc"), "zz");
    const Bytes without = CKdPackedArchive::Pack(Of("abc"), "");
    EXPECT_EQ(withKey[3], 3);
    EXPECT_EQ(Bytes(withKey.begin() + 4, withKey.end()), Bytes(without.begin() + 4, without.end()));
    EXPECT_EQ(UnpackBoth(withKey, ""), Of("abc"));
}

// Even no data makes a zlib stream with its own header and trailer, so the file is longer than 12
// bytes. A reader must take length 0 as a valid empty archive and not as damage.
TEST(PackedArchive, EmptyArchivePacksToLengthZero)
{
    const Bytes file = CKdPackedArchive::Pack({}, "");
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), Header(1, 0, AdlerOf(Bytes(file.begin() + 12, file.end()))));
    EXPECT_GT(file.size(), 12u);
    EXPECT_TRUE(UnpackBoth(file, "").empty());
}

// Two of the inputs do begin with KDM but are shorter than the 12-byte header, and they too come
// back as they are. The last is long enough but has X as its third letter.
TEST(PackedArchive, FilesWithoutTheMagicAreReadUnchanged)
{
    for (const Bytes& bytes : {Of(""), Of("KDM"), Of("KDM\x01\x05"), Of("plain archive data"), Of("KDX\x01............")})
        EXPECT_EQ(UnpackBoth(bytes, "key"), bytes);
}

// The headers carry checksum 0, which flag 1 lets through, so the failures come from the length or
// from the zlib stream. Five bytes of data are then claimed as 6, as 4 or as far more than 16
// bytes of deflate could ever give.
TEST(PackedArchive, DamagedFilesFailWithAnArchiveError)
{
    const Bytes good = Join(Header(1, 5, 0), kStoredHello);
    struct Case {
        const char* what;
        Bytes file;
    };
    Bytes flipped = good;
    // Stream offset 7 holds 'h', so offset 8 is 'e', which turns from 0x65 into 0x25. The block
    // still decodes to five bytes, and only the Adler-32 at its end shows the change.
    flipped[12 + 8] ^= 0x40; // a data byte: the stream's own checksum fails
    const Case cases[] = {
        {"length beyond any inflation", Join(Header(1, 0xFFFFFFFF, 0), kStoredHello)},
        {"length larger than the body gives", Join(Header(1, 6, 0), kStoredHello)},
        {"length smaller than the body gives", Join(Header(1, 4, 0), kStoredHello)},
        {"corrupted body", flipped},
        {"no body at all", Header(1, 5, 0)},
    };
    for (const Case& c : cases)
        EXPECT_THROW(UnpackBoth(c.file, ""), kd::ArchiveException) << c.what;

    // Every truncation of a real file fails cleanly.
    const Bytes real = CKdPackedArchive::Pack(Of("a longer text that compresses, compresses, compresses"), "");
    // Starts at 12 because a shorter piece has no complete header and would be returned unchanged
    // instead of failing.
    for (std::size_t size = 12; size < real.size(); ++size)
        EXPECT_THROW(UnpackBoth(Bytes(real.begin(), real.begin() + size), ""), kd::ArchiveException)
            << size;
}

class PackedArchiveFile : public ::testing::Test {
protected:
    // Writes a number and then a string, the order in which Load reads them. With close false the
    // archive is destroyed at the end of this method without Close, as in an abandoned save.
    void Store(const std::filesystem::path& path, std::uint32_t value, const std::string& password, bool packed,
               bool close = true)
    {
        CKdPackedArchive archive(path, CKdPackedArchive::Mode::Store, password, packed, registry_);
        archive.GetArchive() << value << std::string("text");
        if (close)
            archive.Close();
    }

    std::uint32_t Load(const std::filesystem::path& path, const std::string& password, bool packed)
    {
        CKdPackedArchive archive(path, CKdPackedArchive::Mode::Load, password, packed, registry_);
        std::uint32_t value = 0;
        std::string text;
        archive.GetArchive() >> value >> text;
        EXPECT_EQ(text, "text");
        archive.Close();
        return value;
    }

    kd::test::TempFolder temp_{"kadrum-packed"};
    // Refers into temp_, so it must stay declared after it.
    const std::filesystem::path& folder_ = temp_.Path();
    kd::SerialRegistry registry_;
};

TEST_F(PackedArchiveFile, RoundTripsPackedScrambledAndPlain)
{
    const auto path = folder_ / "base.kdm";
    Store(path, 7, "KaDr", true);
    EXPECT_EQ(kd::DiskFile::ReadAll(path)[3], 3);
    EXPECT_EQ(Load(path, "KaDr", true), 7u);

    Store(path, 8, "", true);
    EXPECT_EQ(kd::DiskFile::ReadAll(path)[3], 1);
    EXPECT_EQ(Load(path, "", true), 8u);

    // Unpacked: the file is the archive data itself, and a packing reader takes it too.
    Store(path, 9, "", false);
    // Four bytes for the number, then one length byte and the four letters of "text", with no
    // header in front.
    EXPECT_EQ(kd::DiskFile::ReadAll(path).size(), 4u + 5u);
    EXPECT_EQ(Load(path, "", false), 9u);
    // Without the KDM mark the password plays no part, even for a reader that expects packed data.
    EXPECT_EQ(Load(path, "KaDr", true), 9u);
}

TEST_F(PackedArchiveFile, ASaveThatFailsPartWayLeavesThePreviousFile)
{
    const auto path = folder_ / "base.kdm";
    Store(path, 1, "KaDr", true);
    const auto before = kd::DiskFile::ReadAll(path);
    // Bytes that do not pack, so the file outgrows the limit.
    std::vector<std::uint8_t> noise(4096);
    // A fixed seed gives the same noise on each run, so the packed size does not vary.
    std::mt19937 random(7);
    for (auto& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    // The limit leaves room for the old file's size plus 100 bytes, far less than 4096 bytes of
    // noise need. The lambda's result comes back as the code: 1 for a FileException out of Close,
    // 0 if the save went through.
    const int code = kd::test::RunWithFileSizeLimit(before.size() + 100, [&] {
        CKdPackedArchive archive(path, CKdPackedArchive::Mode::Store, "KaDr", true, registry_);
        archive.GetArchive().Write(noise.data(), noise.size());
        try {
            archive.Close();
            return 0;
        } catch (const kd::FileException&) {
            return 1;
        }
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(kd::DiskFile::ReadAll(path), before);
    // A single entry in the folder means that the failed save left no partial file beside
    // base.kdm.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(PackedArchiveFile, SaveWithoutCloseLeavesThePreviousFile)
{
    const auto path = folder_ / "base.kdm";
    Store(path, 1, "KaDr", true);
    const auto before = kd::DiskFile::ReadAll(path);
    Store(path, 2, "KaDr", true, /*close=*/false);
    EXPECT_EQ(kd::DiskFile::ReadAll(path), before);
    // Dropping the archive must also clear away whatever it had written so far.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

} // namespace
