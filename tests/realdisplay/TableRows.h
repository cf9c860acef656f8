#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace realinput {

// Runs `run` on each row of a table of named rows (a `name` member) in order, each under its name; with
// the environment variable `onlyVariable` set to a row's name, that row alone (when looking into it).
// Stops at the first fatal failure.
template <typename Rows, typename Run>
void forEachRow(const Rows& rows, const char* onlyVariable, const Run& run)
{
    const char* only = std::getenv(onlyVariable);
    for (const auto& row : rows) {
        if (only && *only && QString::fromUtf8(only) != QString::fromUtf8(row.name))
            continue;
        SCOPED_TRACE(row.name);
        run(row);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

}  // namespace realinput
