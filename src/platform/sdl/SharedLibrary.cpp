// Shared libraries opened at run time.
#include "platform/sdl/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

// Opens a library with dlopen and looks up its functions by name, keeping the reason for a failure
// as text.
SharedLibrary::SharedLibrary(const char* fileName) {
    // RTLD_NOW makes unresolved symbols fail here and not at a later call.
    handle_ = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        error_ = why ? why : std::string("cannot open ") + fileName;
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* found = ::dlsym(handle_, name);
    if (!found) error_ = std::string("no function ") + name;
    return found;
}

} // namespace engine
