#pragma once
// What the update tests share: ZIP archives made in memory, an Ed25519 key
// pair of the test's own that signs archives as the maker does, and a
// loopback stand-in of the maker's server that serves files below
// "/downloads/3.0/" with their dates.

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "loading/ModuleSignatureFile.h"
#include "loading/Sha256Digest.h"
#include "tests/platform/http/LoopbackServer.h"

namespace kd::test {

struct ZipEntry {
    std::string name; // stored as given
    std::string bytes;
    bool directory = false;
};

// A ZIP archive of the entries, in order.
inline std::string MakeZip(const std::vector<ZipEntry>& entries)
{
    std::unique_ptr<struct archive, int (*)(struct archive*)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(writer.get());
    std::vector<char> buffer(64u << 20);
    std::size_t used = 0;
    if (archive_write_open_memory(writer.get(), buffer.data(), buffer.size(), &used) != ARCHIVE_OK)
        throw std::runtime_error("cannot open the archive writer");
    for (const ZipEntry& item : entries) {
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.name.c_str());
        archive_entry_set_filetype(entry.get(), item.directory ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.bytes.size()));
        archive_write_header(writer.get(), entry.get());
        if (!item.bytes.empty())
            archive_write_data(writer.get(), item.bytes.data(), item.bytes.size());
    }
    archive_write_close(writer.get());
    return std::string(buffer.data(), used);
}

// A fresh Ed25519 key pair.
class TestKeyPair {
public:
    TestKeyPair()
    {
        std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
        EVP_PKEY* key = nullptr;
        if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &key) != 1)
            throw std::runtime_error("cannot make a key pair");
        key_.reset(key);
        std::size_t size = publicKey_.size();
        EVP_PKEY_get_raw_public_key(key_.get(), publicKey_.data(), &size);
    }

    const std::array<std::uint8_t, 32>& PublicKey() const { return publicKey_; }

    std::string Sign(const std::string& data) const
    {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        std::string signature(64, '\0');
        std::size_t size = signature.size();
        if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
            EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                           reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
            throw std::runtime_error("cannot sign");
        return signature;
    }

    // The detached signature file of the archive, as the maker publishes it.
    std::string SignArchive(const std::string& name, const std::string& bytes, std::int64_t stamp) const
    {
        ModuleSignatureFile file{name, stamp, Sha256Digest::Of(bytes), {}};
        file.signature = Sign(file.SignedText());
        return file.Write();
    }

private:
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key_{nullptr, EVP_PKEY_free};
    std::array<std::uint8_t, 32> publicKey_{};
};

// The maker's server: files by name below "/downloads/3.0/", each with its
// date; a missing file is answered 404. A file may be cut after some bytes.
class UpdateServer {
public:
    struct File {
        std::string bytes;
        std::time_t time = 0;
        std::optional<std::size_t> cutAfter;
    };

    UpdateServer() : server_([this](const SeenRequest& request) { return Answer(request); }) {}

    void Put(const std::string& name, std::string bytes, std::time_t time)
    {
        std::lock_guard lock(mutex_);
        files_[name] = File{std::move(bytes), time, std::nullopt};
    }
    // Puts the archive and its signature by the key, stamped with its date
    // unless the stamp is given.
    void PutSigned(const std::string& name, const std::string& bytes, std::time_t time, const TestKeyPair& key,
                   std::optional<std::int64_t> stamp = std::nullopt)
    {
        Put(name, bytes, time);
        Put(name + ".sig", key.SignArchive(name, bytes, stamp.value_or(time)), time);
    }
    void Cut(const std::string& name, std::size_t after)
    {
        std::lock_guard lock(mutex_);
        files_.at(name).cutAfter = after;
    }
    void Remove(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        files_.erase(name);
    }

    std::string Root() const { return server_.Url("/"); }
    // The names asked for, in order.
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> names;
        for (const SeenRequest& request : server_.Requests())
            names.push_back(request.target.substr(std::string_view(kPrefix).size()));
        return names;
    }
    LoopbackServer& Server() { return server_; }

private:
    static constexpr const char* kPrefix = "/downloads/3.0/";

    Reply Answer(const SeenRequest& request)
    {
        std::lock_guard lock(mutex_);
        if (!request.target.starts_with(kPrefix))
            return Reply::Of(404);
        const auto found = files_.find(request.target.substr(std::string_view(kPrefix).size()));
        if (found == files_.end())
            return Reply::Of(404);
        const File& file = found->second;
        Reply reply = file.cutAfter ? Reply::Cut(file.bytes, *file.cutAfter) : Reply::Of(200, file.bytes);
        reply.headers.emplace_back("Last-Modified", HttpDate(file.time));
        return reply;
    }

    std::mutex mutex_;
    std::map<std::string, File> files_;
    LoopbackServer server_;
};

} // namespace kd::test
