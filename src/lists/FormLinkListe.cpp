/*
 * Runs the modeless attachment list. OnCreate restores placement and look, binds lb_1 to model_
 * and fills it with all attachments; the filter and reset buttons rebuild it for a term or for
 * none. Selection drives the status line, which names the entry of the selected line. Opening
 * sends an address to the desktop and a file, once ResolveFile finds it, to AttachmentOpener.
 * SetData comes before the window opens, as OnCreate reads both settings and data.
 */
#include "lists/FormLinkListe.h"

#include "controls/AttachmentOpener.h"
#include "data/AttachmentPath.h"
#include "data/WDaten.h"
#include "lists/ListLook.h"
#include "lists/ListWindowFrame.h"
#include "platform/UrlOpener.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WindowRelease.h"
#include "settings/WSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QUrl>

FormLinkListe::FormLinkListe()
{
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

void FormLinkListe::SetData(WDaten* data, WSettings* settings)
{
    data_ = data;
    settings_ = settings;
}

void FormLinkListe::OnCreate()
{
    isOpen_ = true;
    // Without settings the default settings file gives placement and look.
    const QString settingsFile = settings_ ? settings_->FilePath() : WSettings::DefaultFilePath();
    ListWindowFrame::RestorePlacement(this, settingsFile, QString::fromLatin1(kPlacementSection));
    const ListLook look = ListLook::FromSettingsFile(settingsFile);
    look.ApplyListFont(lb_1);
    look.ApplyBackColor(lb_1);
    // setModel gives the view a new selection model, so the connection below must come after it.
    lb_1->setModel(&model_);
    connect(lb_1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelect(); });
    // An empty term lists every attachment.
    BuildLinkList(QString());
    ShowStatus();
    lb_1->setFocus();
}

bool FormLinkListe::OnCloseQuery()
{
    ListWindowFrame::SavePlacement(this, settings_ ? settings_->FilePath() : WSettings::DefaultFilePath(),
                                   QString::fromLatin1(kPlacementSection));
    // isOpen_ is true from OnCreate until here.
    isOpen_ = false;
    return false;
}

void FormLinkListe::OnResetClick()
{
    textb_1->clear();
    // Clearing the field first keeps it in step with the unfiltered list.
    BuildLinkList(QString());
}

void FormLinkListe::BuildLinkList(const QString& term)
{
    model_.SetItems(LinkItems::Collect(data_ ? data_->GetEntries() : WArray<SDaten>(), term));
}

int FormLinkListe::SelectedRow() const
{
    const QModelIndexList rows = lb_1->selectionModel() ? lb_1->selectionModel()->selectedRows() : QModelIndexList();
    // The first selected row, or -1 with none.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FormLinkListe::ShowStatus()
{
    const int row = SelectedRow();
    const qsizetype count = linkItems().size();
    // A row outside the items shows the count alone; otherwise entryAt is 0-based, so entry 0
    // reads "Eintrag 1".
    if (row < 0 || row >= count)
        statusb->showMessage(QStringLiteral(" Es wurden %1 Einträge gefunden.").arg(count));
    else
        statusb->showMessage(QStringLiteral(" Gehört zu Eintrag %1. Es wurden %2 Einträge gefunden.")
                                 .arg(linkItems().entryAt(row) + 1)
                                 .arg(count));
}

bool FormLinkListe::IsAddress(const QString& item)
{
    return AttachmentPath::IsAddress(item);
}

QString FormLinkListe::ResolveFile(const QString& item) const
{
    // Items written on Windows use "\" between folders.
    QString path = item;
    // Turns "docs\a.pdf" into "docs/a.pdf" so QDir can join it with the folders below.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString programFolder = programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
    const QString dataFolder =
        settings_ ? settings_->AttachmentFolder().replace(QLatin1Char('\\'), QLatin1Char('/')) : QString();
    // Tried in this order, and the first that exists wins; QDir::filePath leaves an absolute path
    // unchanged.
    QStringList candidates{path, QDir(programFolder).filePath(path)};
    if (!dataFolder.isEmpty())
        candidates.append(QDir(dataFolder).filePath(path));
    for (const QString& candidate : std::as_const(candidates))
        if (!candidate.isEmpty() && QFileInfo::exists(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    return QString();
}

void FormLinkListe::OpenSelectedLink()
{
    const int row = SelectedRow();
    // Nothing happens without a selected row that lies within the items.
    if (row < 0 || row >= linkItems().size())
        return;
    const QString item = linkItems().at(row);
    if (IsAddress(item)) {
        // A refused opening is the desktop's to tell.
        (void)UrlOpener::Open(QUrl(item));
        return;
    }
    const QString file = ResolveFile(item);
    if (file.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Fehler."),
                                QStringLiteral("Die Datei scheint unter dieser Pfadangabe nicht mehr zu existieren."));
        return;
    }
    // A declined program stays closed; a refused opening is the desktop's to tell.
    (void)AttachmentOpener::OpenFile(this, file);
}

void FormLinkListe::ReleaseContents()
{
    // An empty LinkItems empties the list view along with the model.
    model_.SetItems(LinkItems());
}
