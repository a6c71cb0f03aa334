#include "loading/StagedFileDigests.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

StagedFileDigests::StagedFileDigests(fs::path folder) : folder_(std::move(folder))
{
    std::ifstream in(folder_ / kListName, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        digests_[line.substr(0, tab)] = line.substr(tab + 1);
    }
}

std::optional<std::string> StagedFileDigests::DigestOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    std::array<char, 65536> block;
    while (in) {
        in.read(block.data(), block.size());
        if (in.gcount() > 0 && EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(in.gcount())) != 1)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &size) != 1)
        return std::nullopt;
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

bool StagedFileDigests::Record(const fs::path& file)
{
    const auto digest = DigestOf(file);
    if (!digest)
        return false;
    digests_[file.filename().string()] = *digest;
    return true;
}

bool StagedFileDigests::Matches(const fs::path& file) const
{
    const auto found = digests_.find(file.filename().string());
    if (found == digests_.end())
        return false;
    const auto digest = DigestOf(file);
    return digest && *digest == found->second;
}

bool StagedFileDigests::Save() const
{
    const fs::path list = folder_ / kListName;
    const fs::path temporary = folder_ / (std::string(kListName) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& [name, digest] : digests_)
            out << name << '\t' << digest << '\n';
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    fs::rename(temporary, list, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}
