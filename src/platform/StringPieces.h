#pragma once

#include <QStringView>

#include <functional>

// The tokenizer of WString::Split, handing out its pieces one by one: a piece that stands in the
// text as it is costs no string, so the lists read every keyword of the card index without
// making one string per keyword.
class StringPieces
{
public:
    // Calls `visit` with each piece WString::Split(separators) gives for `text`, in order. The
    // view lasts until `visit` returns.
    static void ForEach(QStringView text, QStringView separators, const std::function<void(QStringView piece)>& visit);
};
