#include "data/CsvHeaderLine.h"

#include "platform/AtomicFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The reader's decision covers the whole file, which it checks in pieces of this size.
constexpr int kPiece = 1024 * 1024;

// The header "Straße", then filler, then `tail` from byte `at` of the file on.
QByteArray headerThen(qsizetype at, const QByteArray& tail)
{
    const QByteArray header = "Stra\xc3\x9f" "e\r\n";
    return header + QByteArray(at - header.size(), 'x') + tail;
}

TEST(CsvHeaderLineTest, TheLineEndsAtCrLfOrTheEndOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.csv"));
    struct Case {
        QByteArray bytes;
        QString line;
    };
    const Case cases[] = {
        {"Autor;Anmerkung/Text\r\nA;B\r\n", QStringLiteral("Autor;Anmerkung/Text")},
        {"Autor;Text\nA;B\n", QStringLiteral("Autor;Text")},
        {"Autor;Text", QStringLiteral("Autor;Text")},
        {"", QString()},
        {"Stra\xdf"
         "e\r",
         QStringLiteral("Straße")},
        {"Stra\xc3\x9f"
         "e\n",
         QStringLiteral("Straße")},
        {QByteArray(70000, 'x') + "\r\nnext", QString(70000, QLatin1Char('x'))},
        // Decoded as the reader decodes the whole file: byte-order marks are skipped as the reader skips them, and a
        // UTF-8 header of a file that is not UTF-8 further on is read as Windows-1252.
        {"\xef\xbb\xbf\xef\xbb\xbf" "Anmerkung/Text;x\r\n", QStringLiteral("Anmerkung/Text;x")},
        {"\xef\xbb\xbf\"Anmerkung/Text\";\"\xc3\x9c" "berschrift\"\r\n", QStringLiteral("\"Anmerkung/Text\";\"Überschrift\"")},
        {"Stra\xc3\x9f" "e\r\nGr\xfc\xdf" "e\r\n", QStringLiteral("StraÃŸe")},
        {headerThen(3 * kPiece, "Gr\xfc\xdf" "e"), QStringLiteral("StraÃŸe")},
        {"Stra\xc3\x9f" "e\r\nx\xc3", QStringLiteral("StraÃŸe")},
        // Characters across the border of two pieces stay valid.
        {headerThen(kPiece - 1, "\xc3\x9f"), QStringLiteral("Straße")},
        {headerThen(kPiece - 1, "\xe2\x82\xac"), QStringLiteral("Straße")},
        {headerThen(kPiece - 2, "\xe2\x82\xac"), QStringLiteral("Straße")},
        {headerThen(2 * kPiece - 1, "\xf0\x9f\x98\x80 Ende"), QStringLiteral("Straße")},
        {headerThen(kPiece - 1, "\xc3"), QStringLiteral("StraÃŸe")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(AtomicFile::write(path, c.bytes));
        QString line = QStringLiteral("old");
        ASSERT_TRUE(CsvHeaderLine::read(path, &line));
        EXPECT_EQ(line, c.line) << c.bytes.left(30).toStdString();
    }
    QString line;
    EXPECT_FALSE(CsvHeaderLine::read(dir.filePath(QStringLiteral("fehlt.csv")), &line));
}

}  // namespace
