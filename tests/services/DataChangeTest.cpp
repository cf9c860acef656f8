#include "services/DataChange.h"

#include "data/WDaten.h"
#include "settings/WSettings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <type_traits>

namespace {

// A recorder always records: there is no recorder without a function to call. What could be empty
// (nothing, a null pointer, a std::function) makes none, so a window that takes one cannot be built
// to record nothing.
static_assert(!std::is_default_constructible_v<DataChange::Recorder>);
static_assert(!std::is_constructible_v<DataChange::Recorder, std::nullptr_t>);
static_assert(!std::is_constructible_v<DataChange::Recorder, void (*)()>);
static_assert(!std::is_constructible_v<DataChange::Recorder, std::function<void()>>);
static_assert(std::is_copy_constructible_v<DataChange::Recorder>);

TEST(DataChange, ARecorderCallsItsFunctionAtEveryChange)
{
    int calls = 0;
    const DataChange::Recorder record = [&calls] { ++calls; };
    const DataChange::Recorder copy = record;
    record();
    copy();
    EXPECT_EQ(calls, 2);
}

TEST(DataChange, ARecordMarksTheCardIndexModified)
{
    WDaten data;
    WSettings settings;
    settings.dataChanged = false;
    DataChange::Record(data, settings, nullptr);
    EXPECT_TRUE(settings.dataChanged);
}

}  // namespace
