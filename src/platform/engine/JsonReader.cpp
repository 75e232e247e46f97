// JSON parsing with a nesting limit.
#include "platform/engine/JsonReader.h"

namespace engine {

// Turns text into a JSON value in two passes: a scan that tracks only strings and bracket depth,
// then the library's parser, which runs only if the scan stays within the limit.
int JsonReader::nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
            break;
        case ']':
        case '}':
            // Surplus closing brackets cannot push the depth below 0 and so hide later nesting.
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

nlohmann::json JsonReader::parse(std::string_view text, std::string& problem) {
    problem.clear();
    if (nestingDepth(text) > kMaxDepth) {
        problem = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) problem = "not valid JSON";
    return doc;
}

} // namespace engine
