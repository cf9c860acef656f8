// Times walking through every match of a word in a long text, as the keyword emphasis does, against
// QTextDocument's own whole-word search over the same text (the raw baseline): the median of
// interleaved pairs, goal within 2x of it; a goal missed makes the benchmark exit non-zero.
#include "BenchTiming.h"
#include "platform/HeapPolicy.h"
#include "platform/RichEdit.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr double kGoal = 2;
constexpr int kLines = 20000;

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("Absatz %1 mit dem Stichwort und weiterem Text").arg(i);
    QTextDocument document;
    document.setPlainText(lines.join(u'\n'));
    RichEdit edit(document);

    const PairedFigures figures = interleavedPairs(
        kLeastPairs,
        [&] {
            int matches = 0;
            for (qsizetype at = edit.find(u"stichwort", 0, -1, RichEdit::WholeWord); at >= 0;
                 at = edit.find(u"stichwort", at + 9, -1, RichEdit::WholeWord))
                ++matches;
            if (matches != kLines)
                wrong("whole-word matches");
        },
        [&] {
            int matches = 0;
            for (QTextCursor at = document.find(QStringLiteral("stichwort"), 0, QTextDocument::FindWholeWords);
                 !at.isNull(); at = document.find(QStringLiteral("stichwort"), at, QTextDocument::FindWholeWords))
                ++matches;
            if (matches != kLines)
                wrong("the document's own matches");
        });
    std::printf("%d whole-word matches in %lld characters: %.1f ms, the document's own search %.1f ms\n", kLines,
                static_cast<long long>(edit.length()), figures.program * 1e3, figures.baseline * 1e3);
    Verdicts verdicts;
    verdicts.atMost("every whole-word match of a word", figures.ratio, kGoal);
    return verdicts.exitCode();
}
