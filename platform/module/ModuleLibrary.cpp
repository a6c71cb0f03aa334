/*
 * Wraps dlopen, dlsym and dlclose around one handle, where null means that nothing is bound. Load
 * releases the held library before it binds another, and a move passes the handle on and leaves
 * the source unbound.
 */
#include "platform/module/ModuleLibrary.h"

#include <dlfcn.h>

#include <utility>

#include "platform/text/Cp1251.h"

namespace kd {

namespace {

std::string LoaderError(const char* fallback)
{
    // dlerror clears the pending error as it is read and gives null when there is none, so it is
    // read once here, and callers drop an old error before their own loader call.
    const char* text = dlerror();
    return Utf8ToCp1251(text != nullptr ? text : fallback);
}

} // namespace

ModuleLibrary::ModuleLibrary(ModuleLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_))
{
}

ModuleLibrary& ModuleLibrary::operator=(ModuleLibrary&& other) noexcept
{
    // Without this test a self-move would close the handle it is about to keep.
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

ModuleLibrary::~ModuleLibrary()
{
    Release();
}

bool ModuleLibrary::Load(const std::filesystem::path& path)
{
    if (!Release())
        return false;
    if (path.empty() || !path.is_absolute()) {
        error_ = "not an absolute path: " + Utf8ToCp1251(path.string());
        return false;
    }
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error_ = LoaderError("the library could not be loaded");
        return false;
    }
    handle_ = handle;
    path_ = path;
    error_.clear();
    return true;
}

bool ModuleLibrary::Release()
{
    if (handle_ == nullptr)
        return true;
    dlerror();
    // The handle is forgotten before the result is known, so the destructor does not repeat a
    // failed dlclose.
    const int failed = dlclose(std::exchange(handle_, nullptr));
    path_.clear();
    if (failed != 0) {
        error_ = LoaderError("the library could not be released");
        return false;
    }
    error_.clear();
    return true;
}

void* ModuleLibrary::FindExport(const char* name) const
{
    if (handle_ == nullptr || name == nullptr)
        return nullptr;
    return dlsym(handle_, name);
}

} // namespace kd
