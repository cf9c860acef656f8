#pragma once

#include "controls/ElidedLabel.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/MessageBoxHook.h"
#include "services/CardIndexWriter.h"
#include "services/CopyRecord.h"
#include "support/CardIndexFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace mainwindowtest {

using namespace fixtures;
using MainCommands::MainCommand;
using MainCommands::Popup;
using MainCommands::ToolButton;

// A real main window, offscreen, with its own per-user folder and data folder. Message boxes
// go to the hook; the file dialog to the queued answers (an empty answer cancels).
class MainWindowTest : public ::testing::Test
{
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QString userFolder() const { return dir.filePath(QStringLiteral("user")); }

    Notizenhorst& start(const QStringList& arguments = {})
    {
        QDir().mkpath(userFolder());
        window = std::make_unique<Notizenhorst>(userFolder());
        window->SetFileDialogHandler([this](const Notizenhorst::FileDialogRequest& request) {
            dialogs.append(request);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        EXPECT_TRUE(window->Create(CommandLine::FromArguments(arguments)));
        return *window;
    }

    // Writes `path` with `count` entries as a new card index: the backup copy and its record that an
    // earlier part of the test left beside it go, or the same bytes written again would have that
    // copy offered as their crash work.
    [[nodiscard]] static bool writeNewCardIndex(const QString& path, int count)
    {
        const QString copy = CardIndexWriter::CopyPath(path);
        QFile::remove(copy);
        QFile::remove(CopyRecord::PathOf(copy));
        return writeDataFile(path, count) && !QFileInfo::exists(copy);
    }

    // Closes the window as the user would; true when it closed.
    bool closeWindow() { return window->close(); }

    QAction* action(MainCommands::MainCommand command) const
    {
        return window->CommandAction(MainCommands::Id(command));
    }
    QAction* button(MainCommands::ToolButton button) const
    {
        return window->ToolButtonAction(MainCommands::ToolButtonId(button));
    }
    template <typename Item>
    QAction* popupItem(MainCommands::Popup popup, Item item) const
    {
        return window->PopupAction(popup, MainCommands::Id(item));
    }
    // Opens the context menu as the user does (its items are enabled then) and chooses `item`.
    template <typename Item>
    void choose(MainCommands::Popup popup, Item item)
    {
        emit window->PopupMenu(popup)->aboutToShow();
        QAction* chosen = popupItem(popup, item);
        ASSERT_TRUE(chosen->isEnabled()) << MainCommands::Id(item);
        chosen->trigger();
    }
    void trigger(MainCommands::MainCommand command) { action(command)->trigger(); }
    // Deletes the shown entry as the user does, without rebuilding the references.
    void deleteTheShownEntry()
    {
        boxes.queue(MessageBox::Answer::Yes);
        boxes.queue(MessageBox::Answer::No);  // no rebuild of the references
        trigger(MainCommand::DeleteEntry);
    }
    bool enabled(MainCommands::MainCommand command) const { return action(command)->isEnabled(); }

    unsigned current() const { return window->CardIndex().GetCurrentEntry(); }
    QString title() const { return window->findChild<QLabel*>(QStringLiteral("label_titel"))->text(); }
    // The status bar's panes of the entry.
    QString pane(int index) const
    {
        QList<QLabel*> panes = window->statusBar()->findChildren<QLabel*>();
        panes.removeOne(backupWarningPane());
        return index < panes.size() ? panes[index]->text() : QString();
    }
    // The pane of the backup warnings, shown while one stands.
    ElidedLabel* backupWarningPane() const
    {
        return window->statusBar()->findChild<ElidedLabel*>(QStringLiteral("backupWarningPane"));
    }
    QString backupWarning() const
    {
        const ElidedLabel* pane = backupWarningPane();
        return pane && pane->isVisibleTo(window->statusBar()) ? pane->text() : QString();
    }

    QTemporaryDir dir;
    MessageBoxHook boxes;
    QStringList answers;
    QList<Notizenhorst::FileDialogRequest> dialogs;
    std::unique_ptr<Notizenhorst> window;
};

}  // namespace mainwindowtest
