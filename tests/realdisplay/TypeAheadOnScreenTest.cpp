// The keys typed after a command while its window comes: all of them reach that window, in order,
// and none reaches the main window meanwhile. The window's coming is slowed by the test: the keys
// are typed as its window is shown, before the window system maps it, or together with the command,
// so the program reads the command's key and the text at once, as on a busy machine.
#include "realdisplay/AsAWindowIsShown.h"
#include "realdisplay/KeyWatch.h"
#include "realdisplay/RealInput.h"
#include "realdisplay/TableRows.h"

#include "editor/FormNeueingabe.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/CardIndexFixture.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace realinput;

// The window a command opens.
enum class Kind {
    SaveAs,    // "Speichern unter" (Strg+Umschalt+S): Qt's file dialog, the name typed into its box
    NewEntry,  // Strg+N: the editor, the text typed into its first box
};

// When the user types: as the window is shown, or at once after the command's key (typed while the
// program reads nothing, so it reads the command's key and the text together).
enum class Typed {
    AsTheWindowIsShown,
    WithTheCommand,
};

QString commandKey(Kind kind)
{
    return kind == Kind::SaveAs ? QStringLiteral("ctrl+shift+s") : QStringLiteral("ctrl+n");
}

// What the user types after the command, as xdotool runs: the text, and Return after the name.
QList<QStringList> typedKeys(Kind kind)
{
    const QStringList text{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("12"),
                           kind == Kind::SaveAs ? QStringLiteral("Variante1") : QStringLiteral("Hallo Welt")};
    if (kind == Kind::SaveAs)
        return {text, {QStringLiteral("key"), QStringLiteral("Return")}};
    return {text};
}

// Runs xdotool once for each of `runs` and waits for it, without reading any event meanwhile: what it
// types waits for the program in the X server.
bool typeUnread(const QList<QStringList>& runs)
{
    for (const QStringList& arguments : runs) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(waitLimitMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return false;
    }
    return true;
}

bool isOfKind(Kind kind, QObject* window)
{
    return kind == Kind::SaveAs ? qobject_cast<QFileDialog*>(window) != nullptr
                                : qobject_cast<FormNeueingabe*>(window) != nullptr;
}

// The text of the box that has the keyboard in the editor.
QString focusedText()
{
    QWidget* focus = QApplication::focusWidget();
    if (const auto* line = qobject_cast<QLineEdit*>(focus))
        return line->text();
    if (const auto* text = qobject_cast<QTextEdit*>(focus))
        return text->toPlainText();
    return {};
}

class TypeAheadOnScreen : public ::testing::Test
{
protected:
    QString file(const QString& name) const { return QDir(dir.filePath(QString::number(rowNumber))).filePath(name); }

    void runRow(Kind kind, Typed typed)
    {
        ++rowNumber;
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("user"))));
        ASSERT_TRUE(fixtures::writeDataFile(file(QStringLiteral("kartei.nhn")), 3));
        MessageBoxHook boxes;
        auto window = std::make_unique<Notizenhorst>(file(QStringLiteral("user")));
        ASSERT_TRUE(window->Create(CommandLine::FromArguments({file(QStringLiteral("kartei.nhn"))})));
        window->setGeometry(100, 100, 900, 700);
        ASSERT_TRUE(showActive(window.get()));
        ASSERT_TRUE(hasKeyboard(window.get()));

        // The keys that would write into the main window.
        const PressesIn reachingTheMainWindow(window->windowHandle(), [](const QKeyEvent& key) {
            return !(key.modifiers() & Qt::ControlModifier) && !key.text().isEmpty() && key.text().front().isPrint();
        });
        QPointer<QWidget> came;
        bool cameOnce = false;
        bool typedAsShown = false;
        const AsAWindowIsShown typeAsShown([kind](QObject* shown) { return isOfKind(kind, shown); },
                                           [&came, &cameOnce, &typedAsShown, kind, typed](QWidget* shown) {
                                               came = shown;
                                               cameOnce = true;
                                               // The window system has not mapped it yet: the X server
                                               // sends the keys to the main window.
                                               if (typed == Typed::AsTheWindowIsShown)
                                                   typedAsShown = typeUnread(typedKeys(kind));
                                           });
        QString arrived;
        bool ended = false;
        QObject scope;
        // The editor is read once its box shows as much as was typed, or at the wait limit; the file
        // dialog closes by the Return typed (or at the wait limit, its name box read first).
        whenReady(
            [kind, &came, &cameOnce] {
                if (kind == Kind::SaveAs)  // the file dialog has come and gone
                    return cameOnce && (!came || !came->isVisible());
                return came && came->isActiveWindow() && focusedText().size() >= 10;
            },
            [] {},
            [&came, &arrived, &ended] {
                if (auto* editor = qobject_cast<FormNeueingabe*>(came.data()); editor && editor->isVisible()) {
                    arrived = focusedText();
                    editor->EndDialog(0);  // nothing stored
                } else if (auto* files = qobject_cast<QFileDialog*>(came.data()); files && files->isVisible()) {
                    if (const auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        arrived = name->text();
                    files->reject();
                }
                ended = true;
            },
            &scope);
        QList<QStringList> runs{{QStringLiteral("key"), commandKey(kind)}};
        if (typed == Typed::WithTheCommand)
            runs += typedKeys(kind);
        ASSERT_TRUE(typeUnread(runs));
        // The program reads the keys now.
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitFor([&ended] { return ended; }));
        if (typed == Typed::AsTheWindowIsShown) {
            EXPECT_TRUE(typedAsShown) << "the window never came";
        }
        if (kind == Kind::SaveAs) {
            EXPECT_TRUE(waitFor([this] { return QFileInfo::exists(file(QStringLiteral("Variante1.nhn"))); }))
                << "the name box held \"" << arrived.toStdString() << "\"; files: "
                << QDir(file(QString())).entryList(QDir::Files).join(u' ').toStdString();
        } else {
            EXPECT_EQ(arrived.toStdString(), "Hallo Welt");
        }
        EXPECT_EQ(reachingTheMainWindow.count(), 0) << "keys typed for the window reached the main window";
        window.reset();
    }

    QTemporaryDir dir;
    int rowNumber = 0;
};

TEST_F(TypeAheadOnScreen, TheKeysTypedWhileTheWindowComesReachIt)
{
    struct Row {
        const char* name;
        Kind kind;
        Typed typed;
    };
    const Row rows[] = {
        {"\"Speichern unter\", typed as its window is shown", Kind::SaveAs, Typed::AsTheWindowIsShown},
        {"\"Speichern unter\", typed with the command", Kind::SaveAs, Typed::WithTheCommand},
        {"a new entry, typed as the editor is shown", Kind::NewEntry, Typed::AsTheWindowIsShown},
        {"a new entry, typed with the command", Kind::NewEntry, Typed::WithTheCommand},
    };
    forEachRow(rows, "NH_TYPE_AHEAD_ROW", [this](const Row& row) { runRow(row.kind, row.typed); });
}

}  // namespace
