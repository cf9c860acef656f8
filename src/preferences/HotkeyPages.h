#pragma once

#include <QString>

#include <span>

// Which menu command each slot of the hot-key table stands for, spread over the five pages of
// the hot-key dialog. Slots 38 and 49 belong to no page: the dialog neither shows nor changes them.
namespace HotkeyPages {

constexpr int kPageCount = 5;

// One command of a page, in the page's order on screen (left column top down, then right).
struct Row {
    int slot;      // index in the hot-key table
    int checkbox;  // n of the page's "checkbox_n"
    int column;    // 0 left, 1 right
    const char16_t* caption;
};

struct Page {
    const char16_t* tabCaption;
    const char16_t* groupCaption;
    std::span<const Row> rows;
};

std::span<const Page> Pages();

}  // namespace HotkeyPages
