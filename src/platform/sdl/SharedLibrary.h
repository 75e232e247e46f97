// A shared library opened at run time, for the SDL add-ons the game needs only now and then, so
// that a start does not pay for loading them and everything they pull in.
#pragma once

#include <string>

namespace engine {

class SharedLibrary final {
public:
    // Opens the library by its file name (its soname); isOpen() tells whether that worked, and
    // error() then says why not. The library stays loaded for the rest of the process, so what
    // it made (threads, callbacks) never outlives its code, whatever the order of shutdown.
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Sets function to the library's function of that name; false (with error() naming it) when
    // the library has none.
    template <typename Function>
    bool resolve(const char* name, Function*& function) {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

} // namespace engine
