// String helpers.
#include "app/TextUtils.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

// Edits and builds strings: replace() leaves text as it is when from is not found, and format2()
// formats on the stack first, using the heap only for long results.
std::string TextUtils::replace(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string TextUtils::format2(const char* format, ...) {
    constexpr size_t kBufferSize = 512;
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(buffer, kBufferSize, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return {};
    }
    // The length excludes the terminating null: 511 characters fit here, 512 do not.
    if (size_t(length) < kBufferSize) {
        va_end(again);
        return std::string(buffer, size_t(length));
    }
    std::vector<char> exact(size_t(length) + 1);
    std::vsnprintf(exact.data(), exact.size(), format, again);
    va_end(again);
    return std::string(exact.data(), size_t(length));
}
