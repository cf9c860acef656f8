// Times the entry editor on an entry of 100,000 characters: opening it (goal under 100 ms), and a
// key typed into its text box with autocorrect, shorthand and the live keyword emphasis on (every
// key goes through the editor's key handler), each key timed with the repaint it causes (goal
// under 5 ms). A bare text box with the same text is the raw baseline of both. Figures are the
// medians of interleaved pairs (a new editor and a new bare box each pair); a goal missed makes the
// benchmark exit non-zero.
#include "BenchTiming.h"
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

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kTextLength = 100000;
constexpr double kOpenGoalMs = 100;
constexpr double kKeyGoalMs = 5;
const QString kTyped = QStringLiteral("Ein teh Satz mfg und noch ein Wort, teh Ende. ");

QString longText()
{
    QString text;
    while (text.size() < kTextLength)
        text += QStringLiteral("Absatz mit Logik und anderem Text zum Stichwort Ethik.\n");
    text.truncate(kTextLength);
    return text;
}

// One key as the user types it: pressed and released.
void typeKey(QWidget* box, QChar c)
{
    const int key = c == u' '   ? int(Qt::Key_Space)
                    : c == u',' ? int(Qt::Key_Comma)
                    : c == u'.' ? int(Qt::Key_Period)
                                : int(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &release);
}

// The median milliseconds of a key, with the repaint it causes, for typing kTyped `repeat` times
// at the end of `box`.
double typeInto(QTextEdit* box, int repeat)
{
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    std::vector<double> keys;
    for (int i = 0; i < repeat; ++i) {
        for (QChar c : kTyped) {
            keys.push_back(secondsOf([&] {
                               typeKey(box, c);
                               QApplication::processEvents();
                           })
                           * 1e3);
        }
    }
    return median(keys);
}

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;

    WDaten data;
    SDaten entry;
    entry[SDaten::Text] = WString(longText());
    entry[SDaten::Keywords] = WString(u"Logik,Ethik");
    data.AppendEntry(entry);
    WSettings settings;
    settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
    settings.Autokorrekt = settings.Steno = settings.EmphStich = settings.EmphEchtzeit = true;
    WKorrekt korrekt;
    (void)korrekt.AddPair({WString(u"teh"), WString(u"the")});
    WSteno steno;
    steno.ParseText(QStringLiteral("mfg,Mit freundlichen Grüßen\r\n"));
    WFremd fremd;
    WHKData hotkeys;
    hotkeys.SetDefaultHotkeys();
    WLesezeichen bookmarks;

    std::vector<double> openMs, bareOpenMs, editorKeyMs, bareKeyMs;
    for (int pair = 0; pair < kLeastPairs; ++pair) {
        FormNeueingabe editor;
        editor.SetData(&data, &settings, &fremd, &korrekt, &steno, &hotkeys, &bookmarks, FormNeueingabe::kModeChange,
                       false);
        QElapsedTimer opening;
        QString typed;
        QTimer::singleShot(0, [&] {
            openMs.push_back(double(opening.nsecsElapsed()) / 1e6);
            QApplication::setActiveWindow(&editor);
            auto* main = editor.findChild<ExtendedRTB*>(QStringLiteral("rtb_main"));
            editorKeyMs.push_back(typeInto(main, 4));
            typed = main->GetText();
            editor.EndDialog(0);
        });
        opening.start();
        editor.Create(nullptr);
        if (typed.size() <= kTextLength || !typed.contains(u"the Satz Mit freundlichen Grüßen"))
            wrong("the editor did not correct and expand what was typed");

        QTextEdit raw;
        bareOpenMs.push_back(secondsOf([&] {
                                 raw.setPlainText(longText());
                                 raw.show();
                                 QApplication::processEvents();
                             })
                             * 1e3);
        QApplication::setActiveWindow(&raw);
        bareKeyMs.push_back(typeInto(&raw, 4));
    }
    const PairedFigures open = pairedFrom(openMs, bareOpenMs);
    const PairedFigures key = pairedFrom(editorKeyMs, bareKeyMs);
    std::printf("entry of 100,000 characters, medians of %d pairs:\n", kLeastPairs);
    std::printf("  open        %8.1f ms   bare text box %8.1f ms   median ratio %.2f\n", open.program, open.baseline,
                open.ratio);
    std::printf("  key, painted %7.3f ms   bare text box %8.3f ms   median ratio %.2f\n", key.program, key.baseline,
                key.ratio);
    Verdicts verdicts;
    verdicts.atMost("opening the editor", open.program, kOpenGoalMs, " ms");
    verdicts.atMost("a key in the editor with its repaint", key.program, kKeyGoalMs, " ms");
    return verdicts.exitCode();
}
