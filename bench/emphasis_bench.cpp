// Times a key in the entry editor's keyword box while the live keyword emphasis is on, on an entry
// of 100,000 characters where both keywords stand in every line (3,571 occurrences): once in many
// paragraphs, once as one paragraph. Each key (typed and taken back in turn, so the emphasis changes every time) is
// timed together with the repaint it causes, by turns with the same key in a bare text box (the
// raw baseline). Goal: the median key under 5 ms, and the text's undo steps untouched.
#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "editor/FormNeueingabe.h"
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"
#include "editor/WSteno.h"
#include "services/WLesezeichen.h"
#include "platform/HeapPolicy.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTextLength = 100000;
constexpr int kWarmUp = 6;
constexpr int kPairs = 60;
constexpr double kGoalMs = 5.0;
const QString kLine = QStringLiteral("Absatz mit Logik und anderem Text zum Stichwort Ethik.");
const QString kKeywords = QStringLiteral("Logik,Ethik");

QString entryText(bool oneParagraph)
{
    QString text;
    while (text.size() < kTextLength)
        text += kLine + (oneParagraph ? u' ' : u'\n');
    text.truncate(kTextLength);
    return text;
}

// One key in `box` as the user gives it, and whatever it makes the window repaint.
double keyMs(QWidget* box, int key, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// "x" typed after the keywords, then taken back: the second keyword stops and starts matching.
double toggleKey(QWidget* box, int turn)
{
    return turn % 2 == 0 ? keyMs(box, Qt::Key_X, QStringLiteral("x"))
                         : keyMs(box, Qt::Key_Backspace, QStringLiteral("\b"));
}

struct Result {
    PairedFigures keys;  // milliseconds
};

class Bench
{
public:
    Bench()
    {
        settings_.SetFilePath(dir_.filePath(QStringLiteral("notizenhorst.ini")));
        settings_.EmphStich = settings_.EmphEchtzeit = true;
        hotkeys_.SetDefaultHotkeys();
    }

    Result run(bool oneParagraph)
    {
        WDaten data;
        SDaten entry;
        entry[SDaten::Text] = WString(entryText(oneParagraph));
        data.AppendEntry(entry);
        FormNeueingabe editor;
        editor.SetData(&data, &settings_, &fremd_, &korrekt_, &steno_, &hotkeys_, &bookmarks_,
                       FormNeueingabe::kModeChange, false);
        Result result;
        QTimer::singleShot(0, [&] {
            result = measure(editor);
            editor.EndDialog(0);
        });
        editor.Create(nullptr);
        return result;
    }

private:
    static Result measure(FormNeueingabe& editor)
    {
        QApplication::setActiveWindow(&editor);
        auto* main = editor.findChild<ExtendedRTB*>(QStringLiteral("rtb_main"));
        auto* keywords = editor.findChild<ExtendedRTB*>(QStringLiteral("rtb_stichwort"));
        (void)main->document()->pageCount();  // lays the whole text out, as an editor open for a while has it
        keywords->SetText(kKeywords);
        keywords->setFocus();
        keywords->moveCursor(QTextCursor::End);
        const int undoSteps = main->document()->availableUndoSteps();

        ExtendedRTB raw;
        raw.SetText(kKeywords);
        raw.resize(keywords->size());
        raw.show();
        raw.moveCursor(QTextCursor::End);

        std::vector<double> editorMs;
        std::vector<double> rawMs;
        for (int turn = 0; turn < kWarmUp + 2 * kPairs; ++turn) {
            const double e = toggleKey(keywords, turn);
            const double r = toggleKey(&raw, turn);
            check(*main, turn);
            if (turn >= kWarmUp) {
                editorMs.push_back(e);
                rawMs.push_back(r);
            }
        }
        if (main->document()->availableUndoSteps() != undoSteps || main->document()->isModified())
            wrong("the emphasis changed the entry's text");
        return {pairedFrom(editorMs, rawMs)};
    }

    // The text in view is marked: after "x" only "Logik", after taking it back "Ethik" as well.
    static void check(const ExtendedRTB& main, int turn)
    {
        int logik = 0;
        int ethik = 0;
        for (const QTextEdit::ExtraSelection& selection : main.extraSelections()) {
            const QString marked = selection.cursor.selectedText();
            logik += marked == QStringLiteral("Logik");
            ethik += marked == QStringLiteral("Ethik");
        }
        const int shown = int(main.extraSelections().size());
        if (logik == 0 || logik + ethik != shown || (turn % 2 == 0) != (ethik == 0))
            wrong("the emphasis does not mark the keywords");
    }

    QTemporaryDir dir_;
    WSettings settings_;
    WKorrekt korrekt_;
    WSteno steno_;
    WFremd fremd_;
    WHKData hotkeys_;
    WLesezeichen bookmarks_;
};

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench bench;
    Verdicts verdicts;
    for (const bool oneParagraph : {false, true}) {
        const Result result = bench.run(oneParagraph);
        std::printf("key in the keyword box, 100,000 characters, %s: median %.3f ms, bare text box %.3f ms, "
                    "median ratio %.2f, %d pairs\n",
                    oneParagraph ? "one paragraph" : "many paragraphs", result.keys.program, result.keys.baseline,
                    result.keys.ratio, kPairs * 2);
        verdicts.atMost(oneParagraph ? "a key with the emphasis, one paragraph"
                                     : "a key with the emphasis, many paragraphs",
                        result.keys.program, kGoalMs, " ms");
    }
    return verdicts.exitCode();
}
