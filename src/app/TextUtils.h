// Two string helpers: printf-style formatting into a string, and replacing a first occurrence.
#pragma once

#include <string>

class TextUtils final {
public:
    // Replaces the first occurrence of from in text, in place, by to, and returns a copy of the
    // changed text. The caller guarantees that from occurs in text.
    static std::string replace(std::string& text, const std::string& from, const std::string& to);
    // The whole formatted result, however long.
    static std::string format2(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
