/*
 * Tests check the Windows-1252 codec in Cp1252 and the line-end helpers in LineEnds. The Cp1252
 * tests cover round trips over all 256 bytes, how characters outside the code page become '?', and
 * whether byteOf and table() agree with encode. They also check that the block-wise bulk paths
 * give what a character-by-character encode would give, and that text with NUL terminators or line
 * ends is written correctly. Outside text is read as UTF-8 when the whole input is valid UTF-8,
 * and otherwise as Windows-1252. The LineEnds tests cover conversion between stored CR LF text and
 * widget text, and how pasted text is reduced to what a one-line box takes.
 */
#include "platform/Cp1252.h"
#include "platform/LineEnds.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// Each byte value from 0 to 255 decodes to exactly one UTF-16 unit and encodes back to the same
// byte, so the mapping is one-to-one over the whole byte range.
TEST(Cp1252, AllBytesRoundTrip)
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    const QString text = Cp1252::decode(bytes);
    // ASSERT stops here, so encode is never compared against a text of the wrong length.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::encode(text), bytes);
}

TEST(Cp1252, MapsTheWindowsCharacters)
{
    // Bytes 0x80 to 0x9F take the Windows characters: 0x80 gives the euro sign and 0x93 a left
    // double quote. The undefined byte 0x81 passes through as U+0081, and bytes from 0xA0 up match
    // Latin-1, so 0xE4 gives ä.
    EXPECT_EQ(Cp1252::decode("\x80\x84\x93\x96\x81\xE4\xDF"), QString::fromUtf16(u"€„“–\u0081äß"));
    // Encoding goes the other way: € becomes 0x80, Ö becomes 0xD6, ß becomes 0xDF, and ASCII stays
    // as it is.
    EXPECT_EQ(Cp1252::encode(u"€ Öl ß"), QByteArray("\x80 \xD6l \xDF"));
}

TEST(Cp1252, StorableReplacesWhatTheCodePageCannotHold)
{
    // Text made only of code-page characters comes back unchanged, including the euro sign from
    // the 0x80 to 0x9F range.
    EXPECT_EQ(Cp1252::storable(QString::fromUtf16(u"Grüße €")), QString::fromUtf16(u"Grüße €"));
    EXPECT_EQ(Cp1252::storable(QString::fromUtf16(u"α→ok")), QString("??ok"));
    // A surrogate pair counts as one character, so the emoji yields a single '?' rather than two.
    EXPECT_EQ(Cp1252::storable(QString::fromUtf16(u"a\U0001F600b")), QString("a?b"));    // one ? per character
    // U+0085 is a C1 control that no code-page byte maps to, so it is replaced, while U+0081 is
    // accepted by canEncode below.
    EXPECT_EQ(Cp1252::storable(QString::fromUtf16(u"\u0085")), QString("?"));            // not one of the five
    // storable replaces NUL too, although plain encode keeps it (see the end of the NUL-terminated
    // test).
    EXPECT_EQ(Cp1252::storable(QStringView(u"a\0b\0", 4).toString()), QString("a?b?"));  // no file string holds it
    EXPECT_FALSE(Cp1252::canEncode(u'\u0100'));
    EXPECT_TRUE(Cp1252::canEncode(u'\u0081'));
}

// The loop walks all 65536 UTF-16 units. Wherever byteOf gives a byte, that byte must agree with
// canEncode, with encode of the unit alone, and with table() read back at that byte.
TEST(Cp1252, ByteOfAgreesWithTheEncoderOverTheWholePlane)
{
    int encodable = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto c = char16_t(code);
        const int byte = Cp1252::byteOf(c);
        EXPECT_EQ(byte >= 0, Cp1252::canEncode(c)) << code;
        if (byte < 0)
            continue;
        ++encodable;
        EXPECT_EQ(Cp1252::encode(QStringView(&c, 1)), QByteArray(1, char(byte))) << code;
        EXPECT_EQ(Cp1252::table()[byte], c) << code;  // the way back
    }
    // Exactly 256 units are encodable, one per byte. Combined with table() mapping back, this
    // proves the two directions are inverses.
    EXPECT_EQ(encodable, 256);
}

TEST(Cp1252, LongTextsGiveWhatCharacterByCharacterWouldGive)
{
    // The bulk paths work on blocks: one special character at every place of texts around the
    // block sizes must come out as the table gives it alone.
    const QString specials[] = {
        QString::fromUtf16(u"\u20AC"), QString::fromUtf16(u"\u0081"), QString::fromUtf16(u"\u201C"),
        QString::fromUtf16(u"\u00E4"), QString::fromUtf16(u"\u0100"), QString::fromUtf16(u"\U0001F600"),
        QString::fromUtf16(u"\u0080"), QString::fromUtf16(u"\u009F"), QString::fromUtf16(u"\u00A0"),
        QString::fromUtf16(u"\u007F"), QString::fromUtf16(u"\u00FF"), QString::fromUtf16(u"\u0178"),
        QString(QChar(0xD800)),        QString(QChar(0xDC00)),        QString(QChar(0)),
    };
    // The specials mix code-page characters, characters outside it, both lone surrogate halves and
    // NUL. The ASSERT first checks that each one encodes to one byte ('?' for those outside), so
    // the expected bytes can be built by plain concatenation.
    for (const QString& special : specials) {
        const QByteArray specialBytes = Cp1252::encode(special);
        ASSERT_EQ(specialBytes.size(), 1);
        // Lengths 1 to 39 with the special at every position place it at the start, middle and end
        // of any block shorter than 40 units.
        for (int length = 1; length < 40; ++length) {
            for (int at = 0; at < length; ++at) {
                const QString text = QString(at, u'a') + special + QString(length - at - 1, u'b');
                const QByteArray bytes = QByteArray(at, 'a') + specialBytes + QByteArray(length - at - 1, 'b');
                // The "vorn" prefix checks that appendEncoded adds after existing bytes rather
                // than replacing them.
                QByteArray appended("vorn");
                Cp1252::appendEncoded(appended, text);
                EXPECT_EQ(appended, "vorn" + bytes) << length << " " << at;
                // The expected decode uses the special's own single byte, so a special that was
                // replaced decodes back as '?'.
                EXPECT_EQ(Cp1252::decode(bytes),
                          QString(at, u'a') + Cp1252::decode(specialBytes) + QString(length - at - 1, u'b'))
                    << length << " " << at;
            }
        }
    }
}

// appendNulTerminated appends the encoded text and one terminating NUL byte. Any NUL inside the
// text becomes '?' so that a reader does not end the string early.
TEST(Cp1252, ANulTerminatedStringNeverHoldsANulBeforeItsEnd)
{
    struct Case {
        const char* name;
        QStringView text;
        QByteArray bytes;
    };
    // Empty text gives only the terminator. In the last row, ä gives 0xE4, NUL gives '?', € gives
    // 0x80 and the surrogate pair gives one '?', so 5 UTF-16 units give 4 bytes plus the
    // terminator.
    const Case cases[] = {
        {"empty", QStringView(), QByteArray("\0", 1)},
        {"only a NUL", QStringView(u"\0", 1), QByteArray("?\0", 2)},
        {"NUL between", QStringView(u"a\0b", 3), QByteArray("a?b\0", 4)},
        {"beside other characters", QStringView(u"\u00E4\0\u20AC\U0001F600", 5), QByteArray("\xE4?\x80?\0", 5)},
    };
    for (const Case& c : cases) {
        QByteArray bytes("vorn");
        Cp1252::appendNulTerminated(bytes, c.text);
        EXPECT_EQ(bytes, "vorn" + c.bytes) << c.name;
    }
    // Plain text keeps its NUL bytes: the code page holds them.
    EXPECT_EQ(Cp1252::encode(QStringView(u"a\0b", 3)), QByteArray("a\0b", 3));
}

TEST(Cp1252, ANulIsAQuestionMarkWhereverItStandsInALongText)
{
    // The same length and position sweep as for appendEncoded, so a NUL at any block position of
    // the bulk path also becomes '?'.
    for (int length = 1; length < 40; ++length) {
        for (int at = 0; at < length; ++at) {
            QString text(length, u'a');
            text[at] = QChar(u'\0');
            QByteArray expected(length, 'a');
            expected[at] = '?';
            QByteArray bytes;
            Cp1252::appendNulTerminated(bytes, text);
            // Adding '\0' to the expected bytes accounts for the single terminator.
            EXPECT_EQ(bytes, expected + '\0') << length << " " << at;
        }
    }
}

TEST(Cp1252, TextLinesEndInCrLfWhereverTheLineEndStands)
{
    // Around the block size of the bulk path: each line end and each character that leaves it
    // at every place, alone and beside a line end, gives what the table gives it alone.
    struct Special {
        const char* name;
        QString text;
        QByteArray bytes;
    };
    // U+2029, U+2028 and LF each become CR LF, while a lone CR and NUL are written unchanged.
    // Characters outside the code page and surrogates still become one '?'.
    const Special specials[] = {
        {"paragraph separator", QString(QChar::ParagraphSeparator), "\r\n"},
        {"line separator", QString(QChar::LineSeparator), "\r\n"},
        {"line feed", "\n", "\r\n"},
        {"carriage return stays", "\r", "\r"},
        {"euro sign", QString::fromUtf16(u"\u20AC"), "\x80"},
        {"outside the code page", QString::fromUtf16(u"\u0100"), "?"},
        {"surrogate pair", QString::fromUtf16(u"\U0001F600"), "?"},
        {"lone surrogate", QString(QChar(0xDC00)), "?"},
        {"NUL stays", QString(QChar(0)), QByteArray("\0", 1)},
        {"pair and line end", QString::fromUtf16(u"\U0001F600\u2029"), "?\r\n"},
        {"line ends together", QString::fromUtf16(u"\u2029\u2028\n"), "\r\n\r\n\r\n"},
    };
    for (const Special& special : specials) {
        for (int length = 1; length < 40; ++length) {
            for (int at = 0; at < length; ++at) {
                const QString text = QString(at, u'a') + special.text + QString(length - at - 1, u'b');
                QByteArray appended("vorn");
                Cp1252::appendEncodedLines(appended, text);
                EXPECT_EQ(appended, "vorn" + QByteArray(at, 'a') + special.bytes + QByteArray(length - at - 1, 'b'))
                    << special.name << " " << length << " " << at;
            }
        }
    }
}

// Valid UTF-8 decodes as UTF-8, with a leading byte order mark dropped. Any invalid byte makes the
// whole input read as Windows-1252, as "Gr\xFC\xDF" shows.
TEST(Cp1252, OutsideTextIsUtf8WhenValid)
{
    EXPECT_EQ(Cp1252::decodeOutside("Gr\xC3\xBC\xC3\x9F"), QString::fromUtf16(u"Grüß"));
    EXPECT_EQ(Cp1252::decodeOutside("\xEF\xBB\xBFok"), QString("ok"));
    EXPECT_EQ(Cp1252::decodeOutside("Gr\xFC\xDF"), QString::fromUtf16(u"Grüß"));
    // The check goes through the text in pieces of 64 KiB: a character across two pieces stays
    // UTF-8; a fault far behind the first piece, or a sequence cut off at the end, is found.
    const QByteArray filler(64 * 1024 - 1, 'x');
    const QString fillerText = QString::fromLatin1(filler);
    EXPECT_EQ(Cp1252::decodeOutside(filler + "\xE2\x82\xAC"), fillerText + QChar(0x20AC));
    // The stray 0xFC lies beyond two fillers. Finding it turns the whole text into Windows-1252,
    // so even the valid C3 BC at the front reads as the two characters "Ã¼".
    EXPECT_EQ(Cp1252::decodeOutside("\xC3\xBC" + filler + filler + "\xFC"),
              QString::fromUtf16(u"Ã¼") + fillerText + fillerText + u'ü');
    // A trailing lead byte 0xC3 with nothing after it is invalid UTF-8, so the input again falls
    // back to Windows-1252 as a whole.
    EXPECT_EQ(Cp1252::decodeOutside("\xC3\xBC" + filler + "\xC3"), QString::fromUtf16(u"Ã¼") + fillerText + u'Ã');
}

// For every valid case, decoding from utf8TextStart with Qt's own UTF-8 decoder must give exactly
// what decodeOutside gives. For invalid cases only isUtf8 is checked.
TEST(Cp1252, ReadersOfOutsideTextInPiecesSeeItAsDecodeOutsideDoes)
{
    const QByteArray umlaut("\xC3\xBC");
    // The 2-byte umlaut plus 65533 filler bytes ends at offset 65535. The euro sign therefore
    // starts on the last byte of the first piece, and by the same arithmetic the 4-byte emoji
    // starts on the last byte of the second piece.
    const QByteArray filler(64 * 1024 - 3, 'x');
    const QByteArray mark("\xEF\xBB\xBF");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool utf8;
        qsizetype textStart;
    };
    const Case cases[] = {
        {"ASCII", "abc", true, 0},
        {"umlauts", "Gr" + umlaut + "n", true, 0},
        {"Windows-1252", "Gr\xFC\xDF", false, 0},
        {"one mark", mark + "ok", true, 3},
        {"two marks", mark + mark + "ok", true, 6},
        {"three marks", mark + mark + mark + "ok", true, 6},
        {"a mark inside", "ok" + mark, true, 0},
        {"a character across two pieces", umlaut + filler + "\xE2\x82\xAC" + filler + "\xF0\x9F\x98\x80", true, 0},
        {"a fault far behind the first piece", umlaut + filler + filler + "\xFC", false, 0},
        {"cut off at the end", umlaut + filler + "\xC3", false, 0},
        {"continuation bytes across two pieces", umlaut + filler + "\x80\x80\x80\x80\x80", false, 0},
        {"a surrogate", "\xED\xA0\x80", false, 0},
        {"a noncharacter", "\xEF\xBF\xBE", true, 0},
        {"overlong", "\xC0\x80", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252::isUtf8(c.bytes), c.utf8) << c.name;
        if (!c.utf8)
            continue;
        EXPECT_EQ(Cp1252::utf8TextStart(c.bytes), c.textStart) << c.name;
        const QString text = Cp1252::decodeOutside(c.bytes);
        // ConvertInitialBom makes Qt's decoder turn a mark at the start into U+FEFF instead of
        // dropping it. The comparison therefore sees any mark that utf8TextStart left in place.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        EXPECT_EQ(text, utf8.decode(QByteArrayView(c.bytes).sliced(c.textStart))) << c.name;
    }
}

// toWidget turns CR LF, a lone CR and LF each into LF. fromWidget turns LF, CR LF and U+2029 into
// CR LF, so the round trip keeps the empty line between x and y.
TEST(LineEnds, ConvertAtTheWidgetBoundary)
{
    EXPECT_EQ(LineEnds::toWidget("a\r\nb\rc\nd"), QString("a\nb\nc\nd"));
    EXPECT_EQ(LineEnds::fromWidget("a\nb\r\nc"), QString("a\r\nb\r\nc"));
    EXPECT_EQ(LineEnds::fromWidget(QString("a") + QChar::ParagraphSeparator + "b"), QString("a\r\nb"));
    EXPECT_EQ(LineEnds::fromWidget(LineEnds::toWidget("x\r\n\r\ny")), QString("x\r\n\r\ny"));
}

// firstLineOf skips lines holding only blanks, tabs or line ends and takes the first line with
// other text. Tabs and other control characters in that line become single spaces, while its own
// spaces stay, and the result must always pass isOneTypedLine.
TEST(LineEnds, AOneLineBoxTakesThePastedTextsFirstLineWithText)
{
    const struct {
        const char* name;
        QString pasted;
        QString taken;
    } rows[] = {
        {"one line", "Titel", "Titel"},
        {"CR LF", "Titel\r\nZweite Zeile\r\n", "Titel"},
        {"LF and CR", "a b\nc\rd", "a b"},
        {"copied with the line end before it", "\r\n  \t\r\n Titel \r\nRest", " Titel "},
        {"paragraph separator", QString("x") + QChar::ParagraphSeparator + "y", "x"},
        {"line separator", QString("x") + QChar::LineSeparator + "y", "x"},
        {"only line ends and blanks", "\r\n \n", ""},
        {"a tab as a blank", "a\tb\nc", "a b"},
        {"a line of tabs skipped", "\t\t\nText", "Text"},
        {"other control characters as blanks", QString("a") + QChar(0x0B) + "b" + QChar(0x0C) + "c", "a b c"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LineEnds::firstLineOf(row.pasted), row.taken) << row.name;
        EXPECT_TRUE(LineEnds::isOneTypedLine(LineEnds::firstLineOf(row.pasted))) << row.name;
    }
}

// typedForm turns tabs and other control characters into spaces but keeps line ends.
// isOneTypedLine is false for pasted text holding a tab, a control character or a line end, and
// true for text with spaces and umlauts.
TEST(LineEnds, ABoxThatTabLeavesTakesAPastedTabAsABlank)
{
    const struct {
        const char* name;
        QString pasted;
        QString taken;
        bool oneTypedLine;
    } rows[] = {
        {"plain", "konzept55", "konzept55", true},
        {"a tab", "konzept55Zeile1\tmitTab", "konzept55Zeile1 mitTab", false},
        {"line ends stay", "Ort\tZeit\r\nRaum\n", "Ort Zeit\r\nRaum\n", false},
        {"a control character", QString("a") + QChar(0x1F) + "b", "a b", false},
        {"blanks and umlauts", " Übung  ß ", " Übung  ß ", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LineEnds::typedForm(row.pasted), row.taken) << row.name;
        EXPECT_EQ(LineEnds::isOneTypedLine(row.pasted), row.oneTypedLine) << row.name;
    }
}

}  // namespace
