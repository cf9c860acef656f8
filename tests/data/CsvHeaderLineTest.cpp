#include "data/CsvHeaderLine.h"

#include "platform/AtomicFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
