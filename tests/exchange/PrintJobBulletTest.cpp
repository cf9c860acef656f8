#include "exchange/PrintIntoPdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The printout's text as pdftotext lays it out, line by line.
QStringList printedLines(const QString& pdf)
{
    QProcess convert;
    convert.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(convert.waitForFinished(30000));
    EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    return QString::fromUtf8(convert.readAllStandardOutput()).split(u'\n');
}

qsizetype columnOf(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines) {
        if (const qsizetype column = line.indexOf(text); column >= 0)
            return column;
    }
    return -1;
}

// What the screen shows of a list, the printout shows: each "<l>" paragraph with its bullet in
// front, indented against the paragraphs around it, in either way of printing.
TEST(PrintJobBullets, ListParagraphsPrintWithTheirBullets)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (poppler-utils) reads the printout back";
    WDaten data;
    SDaten entry;
    entry[SDaten::Text] = QStringLiteral("Vorher\r\n<l>Erster Punkt\r\nZweiter Punkt</l>\r\nNachher");
    data.AppendEntry(entry);
    for (const bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "each entry from a new page");
        QTemporaryDir dir;
        PrintIntoPdf print;
        print.continuous = continuous;
        ASSERT_EQ(print.Run(data, {1}, dir.filePath("liste.pdf")), JobStep::Done);

        const QStringList lines = printedLines(dir.filePath("liste.pdf"));
        const QString all = lines.join(u'\n');
        EXPECT_FALSE(all.contains(QStringLiteral("<l>"))) << all.toStdString();
        for (const QString& item : {QStringLiteral("Erster Punkt"), QStringLiteral("Zweiter Punkt")}) {
            SCOPED_TRACE(item.toStdString());
            const auto line =
                std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(item); });
            ASSERT_NE(line, lines.end()) << all.toStdString();
            EXPECT_TRUE(line->simplified().startsWith(QStringLiteral("\u2022 ") + item)) << all.toStdString();
            // The bullet stands within the text's column, the item's text further in than the
            // paragraphs around the list.
            EXPECT_GE(line->indexOf(u'\u2022'), columnOf(lines, QStringLiteral("Vorher")));
            EXPECT_GT(line->indexOf(item), columnOf(lines, QStringLiteral("Nachher")));
        }
    }
}

}  // namespace
