#pragma once

#include <QtGlobal>

#include <string_view>
#include <vector>

// The order of byte strings compared as unsigned bytes (a shorter one before every longer one it
// begins), equal ones in the order they came: what a stable sort with memcmp gives. Many slices of
// a list begin alike ("dokumente\", "http://"), so instead of comparing whole slices again and
// again it sorts by sixteen bytes at a time and only the runs that agree in them go on to the
// next sixteen.
class ByteSliceOrder
{
public:
    [[nodiscard]] static std::vector<qsizetype> Of(const std::vector<std::string_view>& slices);
};
