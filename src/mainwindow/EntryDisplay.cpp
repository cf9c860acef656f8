#include "mainwindow/EntryDisplay.h"

#include "data/FileKind.h"
#include "data/WDaten.h"
#include "mainwindow/CommandLine.h"
#include "platform/FileExtension.h"

#include <QFileInfo>

WArray<EntryDisplay::ReferenceRow> EntryDisplay::ReferenceRows(const WDaten& data, const WString& references)
{
    WArray<ReferenceRow> rows;
    const WArray<SDaten>& entries = data.GetEntries();
    for (const WString& token : references.Split(u" \t\r\n")) {
        const qint64 index = CommandLine::ReadDecimal(token);
        const bool inRange = index >= 0 && index < entries.size();
        rows.append({index + 1, inRange ? entries.at(index)[SDaten::Title] : WString()});
    }
    return rows;
}

QString EntryDisplay::NameShown(const QString& dataPath)
{
    // Only the card index's own ending goes without saying: "Rezepte.bak" beside "Rezepte.nhn", or
    // "Kartei.nhx" beside "Kartei.nhn", would look like the same card index.
    const QString name = QFileInfo(dataPath).fileName();
    if (FileKind::Of(name) != FileKind::Kind::DataFile)
        return name;
    return name.chopped(FileExtension::of(name).size());
}

QString EntryDisplay::Caption(const QString& dataPath, const WString& title, bool showTitle, bool showPath)
{
    const QFileInfo file(dataPath);
    // A card index without a data file (new, combined and not saved, read from a CSV file) has
    // no name to show.
    QString caption = QStringLiteral("Notizenhorst");
    if (!dataPath.isEmpty())
        caption += QStringLiteral(" - [") + NameShown(dataPath) + QStringLiteral("]");
    if (showTitle && !title.isEmpty())
        caption += QStringLiteral(" - ") + title;
    if (showPath && !dataPath.isEmpty())
        caption += QStringLiteral(" - ") + file.absolutePath() + QStringLiteral("/");
    return caption;
}

WArray<QString> EntryDisplay::StatusTexts(unsigned current, unsigned count, unsigned shown, bool shownBookmarked,
                                          bool modified, bool withTimeStamps, const WString& timeStamps)
{
    // An empty card index has no entry to name, also after a file without entries was read
    // (which leaves entry 1 current).
    if (count == 0)
        current = shown = 0;
    WArray<QString> panes{QStringLiteral(" aktiv: Eintrag %1 von %2").arg(current).arg(count)};
    const QString changed = modified ? QStringLiteral(" Geändert") : QString();
    if (!withTimeStamps) {
        QString display = QStringLiteral(" Anzeige: Eintrag %1").arg(shown);
        if (shownBookmarked)
            display += QStringLiteral(" (Lesezeichen gesetzt)");
        panes << display << changed;
        return panes;
    }
    const WArray<WString> stamps = timeStamps.Split(u";");
    panes << stamps.value(0) << stamps.value(1) << changed;
    return panes;
}

bool EntryDisplay::HasAllKeywords(const WString& field, const WArray<WString>& wanted)
{
    const WArray<WString> keywords = Keywords(field);
    for (const WString& keyword : wanted)
        if (!keywords.contains(keyword))
            return false;
    return true;
}

bool EntryDisplay::ListHasItem(const WString& field, const WString& item, QStringView separator)
{
    return field.Split(separator).contains(item);
}

WArray<int> EntryDisplay::PaneEdges(int width, bool withTimeStamps)
{
    if (withTimeStamps)
        return {int(width * 0.2), int(width * 0.55), int(width * 0.9), -1};
    return {int(width * 0.35), int(width * 0.74), -1};
}
