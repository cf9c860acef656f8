// Times walking through every match of a word in a long text, as the keyword emphasis does.
#include "platform/HeapPolicy.h"
#include "platform/RichEdit.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("Absatz %1 mit dem Stichwort und weiterem Text").arg(i);
    QTextDocument document;
    document.setPlainText(lines.join(u'\n'));
    RichEdit edit(document);

    QElapsedTimer timer;
    timer.start();
    int matches = 0;
    for (qsizetype at = edit.find(u"stichwort", 0, -1, RichEdit::WholeWord); at >= 0;
         at = edit.find(u"stichwort", at + 9, -1, RichEdit::WholeWord))
        ++matches;
    std::printf("%d whole-word matches in %lld characters: %lld ms\n", matches, static_cast<long long>(edit.length()),
                static_cast<long long>(timer.elapsed()));
    return 0;
}
