// JSON from files that may be damaged or hostile: nesting counted outside strings, deep documents
// refused before they are parsed.
#include "platform/engine/JsonReader.h"

#include <gtest/gtest.h>

using engine::JsonReader;

TEST(JsonReader, CountsNestingOutsideStringsOnly) {
    struct Case {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},
        {"42", 0},
        {"{}", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"({"a": "[[[[{{{{"})", 1},         // brackets in a string do not count
        {R"({"a": "\"[[[", "b": [[]]})", 3}, // nor after an escaped quote
        {R"({"a": "\\", "b": [[]]})", 3},    // an escaped backslash ends before the quote
        {"]]]]{", 1},                        // stray closers never go below zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonReader::nestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonReader, RefusesDeepDocumentsAndNamesTheProblem) {
    std::string problem;
    const std::string atLimit =
        std::string(JsonReader::kMaxDepth, '[') + std::string(JsonReader::kMaxDepth, ']');
    EXPECT_FALSE(JsonReader::parse(atLimit, problem).is_discarded());
    EXPECT_EQ(problem, "");

    const std::string past = "[" + atLimit + "]";
    EXPECT_TRUE(JsonReader::parse(past, problem).is_discarded());
    EXPECT_EQ(problem, "nested more than 64 levels deep");
    // A huge unclosed run stops being counted at the limit.
    EXPECT_EQ(JsonReader::nestingDepth(std::string(1 << 20, '{')), JsonReader::kMaxDepth + 1);

    EXPECT_TRUE(JsonReader::parse("{\"a\": tru", problem).is_discarded());
    EXPECT_EQ(problem, "not valid JSON");
    EXPECT_EQ(JsonReader::parse(R"({"soundsEnabled": false})", problem)["soundsEnabled"], false);
    EXPECT_EQ(problem, "");
}
