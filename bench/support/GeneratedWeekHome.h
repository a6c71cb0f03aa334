#pragma once
// A program folder on disk as the program and its command-line tools find
// it: the recognition module, the demo encyclopedia, the demo kernel with
// every category selected and the channels of generated XMLTV listings
// (each with one of the demo categories), and a database file into which
// such listings are imported. The folder goes when the object does.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/import/GeneratedXmltv.h"

class CKdBase;
class CKdKernel;

namespace kd::bench {

class GeneratedWeekHome {
public:
    // The folder's files: the stand-in loader module and the build's data
    // folder (kernel and encyclopedia).
    struct Sources {
        std::filesystem::path loaderModule;
        std::filesystem::path demoData;
    };

    // `name` makes the folder's name (with the process id) below the
    // temporary folder.
    GeneratedWeekHome(const std::string& name, const Sources& sources, int channels);
    ~GeneratedWeekHome();
    GeneratedWeekHome(const GeneratedWeekHome&) = delete;
    GeneratedWeekHome& operator=(const GeneratedWeekHome&) = delete;

    // Writes the demo kernel with the listing's channels into the folder.
    static void WriteKernel(const std::filesystem::path& demoKernel, const std::filesystem::path& home, int channels);

    // Imports the generated listing into the database file (made when
    // missing); empty, or why it failed.
    std::string Import(const XmltvShape& listing) const;

    const std::filesystem::path& Home() const { return home_; }
    const std::filesystem::path& Database() const { return database_; }
    CKdKernel& Kernel() const { return *kernel_; }
    // A fresh, empty work folder of the recognition.
    std::filesystem::path FreshWork() const;
    // The database file as the program loads it.
    std::unique_ptr<CKdBase> LoadDatabase() const;
    // Programmes in the database file after the last import.
    std::size_t Stored() const { return stored_; }

private:
    std::filesystem::path home_;
    std::filesystem::path database_;
    std::unique_ptr<CKdKernel> kernel_;
    mutable std::size_t stored_ = 0;
};

} // namespace kd::bench
