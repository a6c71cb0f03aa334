#pragma once
// The stream around the archive of the database and kernel files: the archive
// data compressed with zlib and, when a key is given, scrambled with one key
// byte. Files without the "KDM" header are plain archive data and still read.
//
// File layout (little-endian):
//   0  3  "KDM"
//   3  1  flag: 1 compressed, 3 compressed and scrambled
//   4  4  length of the archive data before compression
//   8  4  Adler-32 of the compressed body before scrambling
//   12 .. zlib stream of the archive data (level 1), XOR-ed with the key byte
//         when the flag is 3
//
// Usage: construct (loading unpacks at once), serialize through GetArchive(),
// then Close() on success. Storing writes the disk file only in Close(), and
// atomically, so a failed save leaves the previous file as it was; destroying
// the object without Close() writes nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/archive/Archive.h"

class CKdPackedArchive {
public:
    enum class Mode { Store, Load };

    // Loading reads and, when packed, unpacks the whole file here; a
    // scrambled file whose checksum does not match shows "Password
    // incorrect!!!" and throws kd::UserException. A damaged file throws
    // kd::ArchiveException, a failing disk kd::FileException.
    CKdPackedArchive(const std::filesystem::path& file, Mode mode, std::string password, bool packed,
                     const kd::SerialRegistry& registry);
    virtual ~CKdPackedArchive();

    CKdPackedArchive(const CKdPackedArchive&) = delete;
    CKdPackedArchive& operator=(const CKdPackedArchive&) = delete;

    kd::Archive& GetArchive() { return *archive_; }
    bool IsPacked() const { return packed_; }

    // Storing: packs (when packed) and writes the disk file. Loading: releases
    // the memory. The archive is unusable afterwards.
    virtual void Close();
    // Drops everything; nothing is written.
    virtual void Abort();
    // XORs every byte with the key byte folded from the password; an empty
    // password changes nothing and returns false. The same call unscrambles.
    virtual bool Scramble(std::span<std::uint8_t> buffer, const std::string& password) const;

    // The key byte: every byte of the password XOR-ed together.
    static std::uint8_t FoldKey(const std::string& password);
    // The packed file bytes of the archive data.
    static std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> data, const std::string& password);
    // The archive data of the file bytes: unpacked when they carry the header,
    // else the bytes unchanged.
    static std::vector<std::uint8_t> Unpack(std::span<const std::uint8_t> file, const std::string& password);

    // Archive data unpacked into memory that was not cleared first, or the
    // file bytes themselves when they carry no header.
    class Unpacked {
    public:
        std::span<const std::uint8_t> Bytes() const
        {
            return room_ ? std::span<const std::uint8_t>(room_.get(), size_) : std::span<const std::uint8_t>(whole_);
        }

    private:
        friend class CKdPackedArchive;
        std::vector<std::uint8_t> whole_;
        std::unique_ptr<std::uint8_t[]> room_;
        std::size_t size_ = 0;
    };
    // As Unpack, of file bytes the caller hands over: a scrambled body is
    // unscrambled where it stands, and nothing is copied or cleared.
    static Unpacked UnpackOwned(std::vector<std::uint8_t> file, const std::string& password);

private:
    std::filesystem::path file_;
    Mode mode_;
    std::string password_;
    bool packed_;
    Unpacked memory_; // the archive data while loading
    std::unique_ptr<kd::Archive> archive_;
    bool closed_ = false;
};
