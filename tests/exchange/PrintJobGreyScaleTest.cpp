// Grey scale chosen in the print dialog for a print into a PDF file: Qt's PDF writer has no setting
// for it and printed every colour as given.
#include "exchange/PrintIntoPdf.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The first page as poppler draws it.
QImage firstPage(const QString& pdf)
{
    const QString stem = pdf + QStringLiteral(".seite");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf,
                  stem});
    EXPECT_TRUE(render.waitForFinished(60000));
    EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    return QImage(stem + QStringLiteral(".png"));
}

// How far the most colourful pixel of `page` is from grey (0: every pixel is a grey).
int mostColour(const QImage& page)
{
    const QImage pixels = page.convertToFormat(QImage::Format_RGB32);
    int most = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = line[x];
            const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            most = std::max(most, *std::max_element(std::begin(channels), std::end(channels))
                                      - *std::min_element(std::begin(channels), std::end(channels)));
        }
    }
    return most;
}

TEST(PrintJobGreyScale, AGreyScalePrintIntoAPdfFileHoldsNoColour)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        << "pdftoppm (poppler-utils) draws the printout";
    WDaten data;
    SDaten entry;
    entry[SDaten::Title] = QStringLiteral("Farbig");
    entry[SDaten::Text] = QStringLiteral("<color #FF0000><f>Rot und fett</f></color> <color #0000C0>blau</color> schwarz");
    data.AppendEntry(entry);
    // Anti-aliased grey text strays from grey by a rounding at most; the red and blue by far more.
    constexpr int kGreyRounding = 8;
    const struct {
        const char* name;
        QPrinter::ColorMode mode;
        bool continuous;
        bool coloured;
    } rows[] = {
        {"in colour (what the page shows of a colour)", QPrinter::Color, false, true},
        {"grey scale, each entry from a new page", QPrinter::GrayScale, false, false},
        {"grey scale, continuous", QPrinter::GrayScale, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        PrintIntoPdf print;
        print.continuous = row.continuous;
        print.colourMode = row.mode;
        print.points = 28;
        ASSERT_EQ(print.Run(data, {1}, dir.filePath("farbe.pdf")), JobStep::Done);

        const QImage page = firstPage(dir.filePath("farbe.pdf"));
        ASSERT_FALSE(page.isNull());
        if (row.coloured)
            EXPECT_GT(mostColour(page), 100);
        else
            EXPECT_LE(mostColour(page), kGreyRounding);
    }
}

}  // namespace
