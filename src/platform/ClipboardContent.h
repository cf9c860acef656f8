#pragma once

#include <QByteArray>
#include <QString>

class QMimeData;

// What a paste takes from clipboard data. Each format is read once: the clipboard's owner may be
// gone by the time a paste asks, so a format it offered can come back empty.
class ClipboardContent
{
public:
    // The formats RTF comes in, in the order they are tried. Programs offer the same RTF in
    // several of them at once; it is pasted from one only.
    static constexpr const char* kRtfFormats[] = {"text/rtf", "application/rtf", "text/richtext"};

    // The RTF of the first format that holds RTF; empty when none does (or `data` is null).
    [[nodiscard]] static QByteArray Rtf(const QMimeData* data);
    // The text a plain paste inserts, with LF line ends: the clipboard's text, else the text of
    // its RTF; empty when there is neither (or `data` is null).
    [[nodiscard]] static QString PlainText(const QMimeData* data);
    // Whether `data` (null too) offers text or RTF, by its formats alone (cheap while dragging);
    // the text itself may still turn out empty.
    [[nodiscard]] static bool OffersText(const QMimeData* data);
};
