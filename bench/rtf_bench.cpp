// Times the RTF writer and reader on a large formatted document, against the document's own HTML
// writer and reader on the same document (goal within 2x), and the reader on hostile input against
// reading the ordinary document's RTF as plain text, per byte (goal within 3x: no input makes the
// reader slow). Figures are medians of interleaved pairs; a goal missed makes the benchmark exit
// non-zero.
#include "BenchTiming.h"
#include "platform/HeapPolicy.h"
#include "platform/RichEdit.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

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

constexpr double kGoal = 2;         // the writer and reader against the document's own HTML
constexpr double kHostileGoal = 3;  // hostile input against ordinary RTF, per byte

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextDocument document;
    buildDocument(document, 20000);
    const QByteArray rtf = RtfWriter::write(document);
    const QString html = document.toHtml();
    Verdicts verdicts;
    const PairedFigures write = interleavedPairs(
        kLeastPairs,
        [&] {
            if (RtfWriter::write(document).size() != rtf.size())
                wrong("the writer's output changed");
        },
        [&] {
            if (document.toHtml().isEmpty())
                wrong("html");
        });
    const PairedFigures read = interleavedPairs(
        kLeastPairs,
        [&] {
            QTextDocument target;
            if (!RtfReader::read(rtf, target) || target.blockCount() < 20000)
                wrong("the writer's output was not read as RTF");
        },
        [&] {
            QTextDocument target;
            target.setHtml(html);
        });
    std::printf(
        "20000 formatted paragraphs, %lld KB of RTF: write %.1f ms (HTML %.1f ms), read %.1f ms (HTML %.1f ms)\n",
        static_cast<long long>(rtf.size() / 1024), write.program * 1e3, write.baseline * 1e3, read.program * 1e3,
        read.baseline * 1e3);
    verdicts.atMost("writing RTF against HTML", write.ratio, kGoal);
    verdicts.atMost("reading RTF against HTML", read.ratio, kGoal);

    const struct {
        const char* name;
        QByteArray bytes;
    } hostile[] = {
        {"nested groups", "{\\rtf1 " + QByteArray(4'000'000, '{') + "x" + QByteArray(4'000'000, '}') + "}"},
        {"format changes", "{\\rtf1 " + QByteArray("\\b a\\b0 b").repeated(500'000) + "}"},
        {"double-byte characters",
         "{\\rtf1\\ansi\\ansicpg932 " + QByteArray("\\'93\\'fa\\'96\\'7b\\'8c\\'ea ").repeated(250'000) + "}"},
    };
    for (const auto& input : hostile) {
        const double perByte = double(input.bytes.size()) / double(rtf.size());
        const PairedFigures figures = timedPairs(
            kLeastPairs, [&] { return secondsOf([&] { (void)RtfReader::toPlainText(input.bytes); }); },
            [&] { return secondsOf([&] { (void)RtfReader::toPlainText(rtf); }) * perByte; });
        std::printf("%-24s %6lld KB: read %.1f ms (ordinary RTF of that size %.1f ms)\n", input.name,
                    static_cast<long long>(input.bytes.size() / 1024), figures.program * 1e3, figures.baseline * 1e3);
        verdicts.atMost(std::string("hostile input, ") + input.name + ", against ordinary RTF per byte", figures.ratio,
                        kHostileGoal);
    }
    return verdicts.exitCode();
}
