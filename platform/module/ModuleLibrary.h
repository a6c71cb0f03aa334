#pragma once
// A module library bound at run time: a shared library loaded from an
// absolute path with every symbol resolved at once, and its exports looked
// up by name. It is released when the object goes or another file is bound.
// Binding one object from several threads at once is the owner's business;
// looking up exports of a bound library is safe from any thread.

#include <filesystem>
#include <string>

namespace kd {

class ModuleLibrary {
public:
    ModuleLibrary() = default;
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;
    ModuleLibrary(ModuleLibrary&& other) noexcept;
    ModuleLibrary& operator=(ModuleLibrary&& other) noexcept;
    ~ModuleLibrary();

    // Releases a held library, then loads the file. A relative path is
    // refused: the loader would search for it.
    bool Load(const std::filesystem::path& path);
    // False when the loader refused to release the library (it is then
    // forgotten all the same). Releasing nothing succeeds.
    bool Release();

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

    // The export's address, null when the library is not bound or has no
    // export of that name.
    void* FindExport(const char* name) const;
    template <class Function>
    Function Find(const char* name) const
    {
        return reinterpret_cast<Function>(FindExport(name));
    }

    // Why the last Load or Release failed (Windows-1251), empty after a success.
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::filesystem::path path_;
    std::string error_;
};

} // namespace kd
