#include "lists/FormLinkListe.h"

#include "data/AttachmentPath.h"
#include "data/WDaten.h"
#include "lists/ByteSliceOrder.h"
#include "lists/ListLook.h"
#include "lists/ListWindowFrame.h"
#include "platform/Cp1252.h"
#include "platform/StringPieces.h"
#include "platform/TextRules.h"
#include "platform/UrlOpener.h"
#include "platform/widgets/MessageBox.h"
#include "settings/WSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QUrl>

#include <algorithm>
#include <string_view>
#include <vector>

void FormLinkListe::SetData(WDaten* data, WSettings* settings)
{
    data_ = data;
    settings_ = settings;
}

void FormLinkListe::OnCreate()
{
    isOpen_ = true;
    const QString settingsFile = settings_ ? settings_->FilePath() : WSettings::DefaultFilePath();
    ListWindowFrame::RestorePlacement(this, settingsFile, QString::fromLatin1(kPlacementSection));
    const ListLook look = ListLook::FromSettingsFile(settingsFile);
    look.ApplyListFont(lb_1);
    look.ApplyBackColor(lb_1);
    lb_1->setModel(&model_);
    connect(lb_1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelect(); });
    BuildLinkList(QString());
    ShowStatus();
    lb_1->setFocus();
}

bool FormLinkListe::OnCloseQuery()
{
    ListWindowFrame::SavePlacement(this, settings_ ? settings_->FilePath() : WSettings::DefaultFilePath(),
                                   QString::fromLatin1(kPlacementSection));
    isOpen_ = false;
    return false;
}

void FormLinkListe::OnResetClick()
{
    textb_1->clear();
    BuildLinkList(QString());
}

void FormLinkListe::SortLinks(WArray<WString>& items, WArray<long>& entries)
{
    // Every item's bytes stand in one buffer (one allocation for all); each key is its slice.
    QByteArray bytes;
    qsizetype characters = 0;
    for (const WString& item : std::as_const(items))
        characters += item.size();
    bytes.reserve(characters);
    std::vector<qsizetype> ends;
    ends.reserve(size_t(items.size()));
    for (const WString& item : std::as_const(items)) {
        Cp1252::appendEncoded(bytes, item);
        ends.push_back(bytes.size());
    }
    std::vector<std::string_view> slices;
    slices.reserve(ends.size());
    for (size_t i = 0, start = 0; i < ends.size(); start = size_t(ends[i++]))
        slices.emplace_back(bytes.constData() + start, size_t(ends[i]) - start);
    // Each item moves to its place along the cycles of the order: no second pair of arrays.
    const std::vector<qsizetype> order = ByteSliceOrder::Of(slices);
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        WString item = std::move(items[qsizetype(start)]);
        const long entry = entries[qsizetype(start)];
        size_t at = start;
        while (size_t(order[at]) != start) {
            const auto from = size_t(order[at]);
            items[qsizetype(at)] = std::move(items[qsizetype(from)]);
            entries[qsizetype(at)] = entries[qsizetype(from)];
            placed[at] = true;
            at = from;
        }
        items[qsizetype(at)] = std::move(item);
        entries[qsizetype(at)] = entry;
        placed[at] = true;
    }
}

void FormLinkListe::CollectLinks(const WArray<SDaten>& entries, const QString& term, WArray<WString>& items,
                                 WArray<long>& itemEntries)
{
    items.clear();
    itemEntries.clear();
    // Room for every item at once: a field holds at most one more item than it has separators.
    qsizetype most = 0;
    for (const SDaten& entry : entries)
        most += entry[SDaten::Attachments].count(u';') + 1;
    items.reserve(most);
    itemEntries.reserve(most);
    for (long i = 0; i < long(entries.size()); ++i) {
        const WString& field = entries[i][SDaten::Attachments];
        StringPieces::ForEach(field, u";", [&](QStringView item) {
            if (!term.isEmpty() && TextRules::findFoldingAZ(item, term) < 0)
                return;
            // Most fields hold one attachment as it stands: the list shares the field's text.
            const bool wholeField = item.data() == field.constData() && item.size() == field.size();
            items.append(wholeField ? field : WString(item.toString()));
            itemEntries.append(i);
        });
    }
    SortLinks(items, itemEntries);
}

void FormLinkListe::BuildLinkList(const QString& term)
{
    CollectLinks(data_ ? data_->GetEntries() : WArray<SDaten>(), term, linkItems, linkEntries);
    QStringList shown;
    shown.reserve(linkItems.size());
    for (const WString& item : std::as_const(linkItems))
        shown.append(item);
    model_.setStringList(shown);
}

int FormLinkListe::SelectedRow() const
{
    const QModelIndexList rows = lb_1->selectionModel() ? lb_1->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FormLinkListe::ShowStatus()
{
    const int row = SelectedRow();
    const qsizetype count = model_.rowCount();
    if (row < 0 || row >= linkEntries.size())
        statusb->showMessage(QStringLiteral(" Es wurden %1 Einträge gefunden.").arg(count));
    else
        statusb->showMessage(QStringLiteral(" Gehört zu Eintrag %1. Es wurden %2 Einträge gefunden.")
                                 .arg(linkEntries[row] + 1)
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
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString programFolder = programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
    const QString dataFolder =
        settings_ ? QString(settings_->Nhnpfad).replace(QLatin1Char('\\'), QLatin1Char('/')) : QString();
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
    if (row < 0 || row >= linkItems.size())
        return;
    const QString item = linkItems[row];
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
    (void)UrlOpener::Open(QUrl::fromLocalFile(file));  // a refused opening is the desktop's to tell
}
