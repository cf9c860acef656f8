// Times the RTF writer and reader on a large formatted document and on hostile input.
#include "platform/HeapPolicy.h"
#include "platform/RichEdit.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

namespace {

void buildDocument(QTextDocument& document, int paragraphs)
{
    QStringList lines;
    for (int i = 0; i < paragraphs; ++i)
        lines << QStringLiteral("Absatz %1 mit fett, kursiv, Grüße, € und \u03a9 in einer Zeile Text").arg(i);
    document.setPlainText(lines.join(u'\n'));
    RichEdit edit(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int start = block.position();
        edit.select(start + 15, start + 19);
        edit.setBold(true);
        edit.select(start + 21, start + 27);
        edit.setItalic(true);
        edit.setColor(QColor(0xff, 0, 0));
        if (block.blockNumber() % 10 == 0)
            edit.setCentred();
    }
}

template <typename F>
qint64 timed(F work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.elapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextDocument document;
    buildDocument(document, 20000);
    QByteArray rtf;
    const qint64 writeMs = timed([&] { rtf = RtfWriter::write(document); });
    QTextDocument read;
    bool isRtf = false;
    const qint64 readMs = timed([&] { isRtf = RtfReader::read(rtf, read); });
    if (!isRtf) {
        std::fprintf(stderr, "the writer's output was not read as RTF\n");
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("20000 formatted paragraphs, %lld KB of RTF: write %lld ms, read %lld ms\n",
                static_cast<long long>(rtf.size() / 1024), static_cast<long long>(writeMs),
                static_cast<long long>(readMs));

    // Below only the time counts, not the text read.
    const QByteArray nested = "{\\rtf1 " + QByteArray(4'000'000, '{') + "x" + QByteArray(4'000'000, '}') + "}";
    const qint64 nestedMs = timed([&] { (void)RtfReader::toPlainText(nested); });
    std::printf("8 MB of nested groups: read %lld ms\n", static_cast<long long>(nestedMs));

    const QByteArray toggles = "{\\rtf1 " + QByteArray("\\b a\\b0 b").repeated(500'000) + "}";
    const qint64 togglesMs = timed([&] { (void)RtfReader::toPlainText(toggles); });
    std::printf("1,000,000 format changes (%lld KB): read %lld ms\n", static_cast<long long>(toggles.size() / 1024),
                static_cast<long long>(togglesMs));

    const QByteArray japanese =
        "{\\rtf1\\ansi\\ansicpg932 " + QByteArray("\\'93\\'fa\\'96\\'7b\\'8c\\'ea ").repeated(250'000) + "}";
    const qint64 japaneseMs = timed([&] { (void)RtfReader::toPlainText(japanese); });
    std::printf("750,000 double-byte characters (%lld KB): read %lld ms\n",
                static_cast<long long>(japanese.size() / 1024), static_cast<long long>(japaneseMs));
    return 0;
}
