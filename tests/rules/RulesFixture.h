// Small helpers for the rules tests: tables written in their text form.
#pragma once

#include "rules/Table.h"

#include <gtest/gtest.h>

namespace rules_test {

// The table of a text form the test itself wrote; a typo fails the test at once.
inline rules::Table table(const char* text) {
    std::optional<rules::Table> parsed = rules::Table::parse(text);
    EXPECT_TRUE(parsed) << "not a table: " << text;
    return parsed.value_or(rules::Table{});
}

} // namespace rules_test
