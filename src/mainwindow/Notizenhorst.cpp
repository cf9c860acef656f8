// The main window's frame: construction, the command switchboard and the menu-opening rules.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "mainwindow/services/FormStarthinweis.h"
#include "platform/UrlOpener.h"
#include "search/FormGoto.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QUrl>

using MainCommands::Popup;

namespace {

// The commands this build carries out. The others belong to windows still to come (editor,
// search, lists, export and printing, preferences, bookmark window) and stay disabled, so
// nothing offers what it cannot do.
constexpr int kAvailableCommands[] = {1003, 1005, 1006, 1007, 1026, 1028, 1046, 1050, 1051,
                                      1053, 1054, 1056, 1057, 1073, 1102, 1115};

}  // namespace

Notizenhorst::Notizenhorst(const QString& userFolder)
    : formGoto(std::make_unique<FormGoto>()), formStarthinweis(std::make_unique<FormStarthinweis>())
{
    settings.SetFilePath(QDir(userFolder).filePath(WSettings::kFileName));
    hotkeys.SetFilePath(QDir(userFolder).filePath(WHKData::kFileName));
    fremd.SetFolder(userFolder);
    korrekt.SetFolder(userFolder);
    steno.SetFolder(userFolder);
    settings.dataChanged = false;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Notizenhorst::~Notizenhorst() = default;

bool Notizenhorst::Create(const CommandLine& commandLine)
{
    SetupWindow();
    initialCaption = windowTitle();
    const bool handedOver = StartUp(commandLine);
    show();
    return !handedOver;
}

bool Notizenhorst::IsAvailable(int id)
{
    return std::find(std::begin(kAvailableCommands), std::end(kAvailableCommands), id)
           != std::end(kAvailableCommands);
}

bool Notizenhorst::IsPopupItemAvailable(Popup popup, int id)
{
    switch (popup) {
    case Popup::Text:
        return id == 10000 || id == 10002 || id == 10005;
    case Popup::Keyword:
        return id == 10000 || id == 10007 || id == 10008;
    case Popup::Author:
        return id == 10000;
    case Popup::Remark:
        return id == 10000 || id == 10002;
    case Popup::Reference:
        return id == 10000 || id == 10005;
    }
    return false;
}

void Notizenhorst::SetCommand(int id, bool enabled)
{
    if (QAction* action = CommandAction(id))
        action->setEnabled(enabled && IsAvailable(id));
}

void Notizenhorst::SetToolButton(int position, bool enabled)
{
    const int id = MainCommands::ToolButtonId(position);
    QAction* button = ToolButtonAction(id);
    if (!button)
        return;
    button->setEnabled(enabled && IsAvailable(MainCommands::ToolButtonCommand(position)));
}

void Notizenhorst::SetToolButtonAndCommand(int position, bool enabled)
{
    SetToolButton(position, enabled);
    SetCommand(MainCommands::ToolButtonCommand(position), enabled);
}

void Notizenhorst::OnCommand(int id)
{
    switch (id) {
    case 1003: NewCardIndexCommand(); break;
    case 1005: OpenCommand(); break;
    // A failed save has told the user already; a cancelled one needs no word.
    case 1006: (void)SaveCommand(); break;
    case 1007: (void)SaveAsCommand(); break;
    case 1026: close(); break;
    case 1028: CopyCommand(); break;
    case 1046: GoToCommand(); break;
    case 1050: NextEntry(); break;
    case 1051: PreviousEntry(); break;
    case 1053: FirstEntry(); break;
    case 1054: LastEntry(); break;
    case 1056: HistoryBack(); break;
    case 1057: HistoryForward(); break;
    case 1073: ShowCurrentEntry(); break;
    case 1102: RestoreDesignerLayout(); break;
    case 1115: HelpFileCommand(); break;
    default: break;
    }
}

void Notizenhorst::OnPopupCommand(Popup popup, int id)
{
    switch (popup) {
    case Popup::Text:
        if (id == 10000)
            CopyFromBox(rtb_main);
        else if (id == 10002)
            FindInTextCommand();
        else if (id == 10005)
            GoToSelectedNumber(rtb_main);
        break;
    case Popup::Keyword:
        if (id == 10000) {
            CopySelectedKeywords();
        } else if (id == 10007 || id == 10008) {
            settings.ListSort = id == 10007 ? 1 : 2;
            ApplyKeywordSort();
        }
        break;
    case Popup::Author:
        if (id == 10000)
            CopyFromBox(rtb_autor);
        break;
    case Popup::Remark:
        if (id == 10000)
            CopyFromBox(rtb_vermerk);
        else if (id == 10002)
            GoToSelectedNumber(rtb_vermerk);
        break;
    case Popup::Reference:
        if (id == 10000)
            BackToCurrentEntry();
        else if (id == 10005)
            ShowCurrentEntry();
        break;
    }
}

void Notizenhorst::OnInitMainMenu()
{
    // The commands that act on a selection or an address come with the entry commands.
    for (int id : {1038, 1040, 1041, 1043, 1075})
        SetCommand(id, false);
}

void Notizenhorst::OnInitPopup(Popup popup)
{
    const auto enable = [this, popup](int id, bool on) {
        if (QAction* action = PopupAction(popup, id))
            action->setEnabled(on && IsPopupItemAvailable(popup, id));
    };
    for (QAction* action : PopupMenu(popup)->actions())
        action->setEnabled(false);
    switch (popup) {
    case Popup::Text:
        enable(10000, rtb_main->textCursor().hasSelection());
        enable(10002, !rtb_main->document()->isEmpty());
        enable(10005, SelectedEntryNumber(rtb_main) != 0);
        break;
    case Popup::Keyword: {
        const bool selected = lb_stichwort->count() > 0 && !lb_stichwort->selectedItems().isEmpty();
        enable(10000, selected);
        enable(10007, true);
        enable(10008, true);
        PopupAction(popup, 10007)->setCheckable(true);
        PopupAction(popup, 10008)->setCheckable(true);
        PopupAction(popup, 10007)->setChecked(settings.ListSort == 1);
        PopupAction(popup, 10008)->setChecked(settings.ListSort == 2);
        break;
    }
    case Popup::Author:
        enable(10000, rtb_autor->textCursor().hasSelection());
        break;
    case Popup::Remark:
        enable(10000, rtb_vermerk->textCursor().hasSelection());
        enable(10002, SelectedEntryNumber(rtb_vermerk) != 0);
        break;
    case Popup::Reference:
        enable(10000, tempEntry != 0 && tempEntry != daten.GetCurrentEntry());
        enable(10005, lv_verweise->GetItemCount() > 0);
        break;
    }
}

void Notizenhorst::HelpFileCommand()
{
    // The help file is no part of the program; where it or a viewer for it is missing, nothing opens.
    (void)UrlOpener::Open(QUrl::fromLocalFile(QDir(QApplication::applicationDirPath()).filePath(
        QStringLiteral("Notizenhorst.chm"))));
}

QString Notizenhorst::AskFile(const FileDialogRequest& request)
{
    if (fileDialog_)
        return fileDialog_(request);
    // The program asks its own overwrite question; the process's current folder never changes.
    QFileDialog dialog(this, request.title, request.startPath, request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
