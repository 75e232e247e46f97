// Parsing JSON text that comes from files a player or another program may have damaged.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

class JsonReader final {
public:
    JsonReader() = delete;

    // Arrays and objects nested deeper than this are refused before parsing: every value the
    // game stores is flat, and walking or writing a deeply nested value recurses once per level
    // (a file of a few hundred kilobytes of brackets would overflow the stack).
    static constexpr int kMaxDepth = 64;

    // The parsed document, or a discarded value with problem set to "not valid JSON" or
    // "nested more than 64 levels deep".
    static nlohmann::json parse(std::string_view text, std::string& problem);
    // The deepest nesting of arrays and objects in text, counting brackets outside strings; stops
    // at limit + 1.
    static int nestingDepth(std::string_view text, int limit = kMaxDepth);
};

} // namespace engine
