// Times the entry editor on an entry of 100,000 characters: opening it, and typing into its text
// box with autocorrect, shorthand and the live keyword emphasis on (every key goes through the
// editor's key handler). A bare text box with the same text is the raw baseline.
#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "editor/FormNeueingabe.h"
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"
#include "editor/WSteno.h"
#include "mainwindow/services/WLesezeichen.h"
#include "platform/HeapPolicy.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTextLength = 100000;
constexpr int kRounds = 3;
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

// Milliseconds per key for typing kTyped `repeat` times at the end of `box`.
double typeInto(QTextEdit* box, int repeat)
{
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeat; ++i)
        for (QChar c : kTyped)
            typeKey(box, c);
    return double(timer.nsecsElapsed()) / 1e6 / double(repeat * kTyped.size());
}

void fail(const char* what)
{
    std::fprintf(stderr, "wrong result: %s\n", what);
    std::exit(1);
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

    for (int round = 1; round <= kRounds; ++round) {
        QTextEdit raw;
        raw.setPlainText(longText());
        raw.show();
        QApplication::setActiveWindow(&raw);
        const double rawKey = typeInto(&raw, 4);

        FormNeueingabe editor;
        editor.SetData(&data, &settings, &fremd, &korrekt, &steno, &hotkeys, &bookmarks, FormNeueingabe::kModeChange,
                       false);
        QElapsedTimer opening;
        double openMs = 0;
        double editorKey = 0;
        QString typed;
        QTimer::singleShot(0, [&] {
            openMs = double(opening.nsecsElapsed()) / 1e6;
            QApplication::setActiveWindow(&editor);
            auto* main = editor.findChild<ExtendedRTB*>(QStringLiteral("rtb_main"));
            editorKey = typeInto(main, 4);
            typed = main->GetText();
            editor.EndDialog(0);
        });
        opening.start();
        editor.Create(nullptr);
        if (typed.size() <= kTextLength || !typed.contains(u"the Satz Mit freundlichen Grüßen"))
            fail("the editor did not correct and expand what was typed");
        std::printf("round %d: open %.1f ms (goal < 100), key %.3f ms (goal < 5), bare text box key %.3f ms\n", round,
                    openMs, editorKey, rawKey);
    }
    return 0;
}
