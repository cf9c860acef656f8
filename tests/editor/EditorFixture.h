#pragma once

#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "editor/FormNeueingabe.h"
#include "editor/WFremd.h"
#include "editor/WKorrekt.h"
#include "editor/WSteno.h"
#include "platform/ManualClock.h"
#include "platform/widgets/MessageBoxHook.h"
#include "services/CardIndexWriter.h"
#include "services/WLesezeichen.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"
#include "support/ModalDriver.h"
#include "support/RowName.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace editortest {

using fixtures::sampleEntry;

using fixtures::RowName;

// The real editor over a card index of its own, offscreen. Message boxes go to the hook; the
// clock stands at Friday, 1 March 2024, 9:30.
class EditorTest : public ::testing::Test
{
protected:
    EditorTest()
    {
        settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
        korrekt.SetFolder(dir.path());
        steno.SetFolder(dir.path());
        fremd.SetFolder(dir.path());
        hotkeys.SetDefaultHotkeys();
        data.SetClock(clock);
    }

    void fill(int count)
    {
        for (int n = 1; n <= count; ++n)
            data.AppendEntry(sampleEntry(n));
    }

    // Opens the editor in `mode` and runs `drive` on it once it is up; returns the dialog result.
    int run(int mode, bool insert, const std::function<void(FormNeueingabe&)>& drive)
    {
        editor.SetData(&data, &settings, &fremd, &korrekt, &steno, &hotkeys, &bookmarks, mode, insert);
        editor.SetBackups(&backups);
        return driveModal([this] { return editor.Create(nullptr); },
                          [&drive](QDialog* dialog) {
                              // On a real display the window takes no keyboard until it is on the
                              // screen; the test activates it there.
                              const QWindow* handle = dialog->windowHandle();
                              if (!handle || !handle->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
                                  QApplication::setActiveWindow(dialog);
                              drive(*static_cast<FormNeueingabe*>(dialog));
                          });
    }

    static ExtendedRTB* box(FormNeueingabe& window, const char* name)
    {
        return window.findChild<ExtendedRTB*>(QString::fromLatin1(name));
    }
    static QListWidget* links(FormNeueingabe& window) { return window.findChild<QListWidget*>("lb_links"); }
    static void click(FormNeueingabe& window, const char* button)
    {
        QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // Types into a box as the user does: focus, then the keys one by one.
    static void type(ExtendedRTB* target, const QString& text)
    {
        target->setFocus();
        for (QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(target, Qt::Key_Return);
            else if (c.unicode() < 0x80)
                QTest::keyClick(target, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Opens every menu of the menu bar once, as the user does before choosing an item.
    static void openMenus(FormNeueingabe& window)
    {
        for (QMenu* menu : window.MenuBar()->findChildren<QMenu*>())
            emit menu->aboutToShow();
    }
    // Ends the run without a question, for tests that are not about closing.
    static void discard(FormNeueingabe& window) { window.EndDialog(0); }
    static QString text(FormNeueingabe& window, const char* name) { return box(window, name)->GetText(); }

    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 30))};
    WDaten data;
    WSettings settings;
    WFremd fremd;
    WKorrekt korrekt;
    WSteno steno;
    WHKData hotkeys;
    WLesezeichen bookmarks;
    MessageBoxHook boxes;
    CardIndexWriter backups;
    FormNeueingabe editor;
};

}  // namespace editortest
