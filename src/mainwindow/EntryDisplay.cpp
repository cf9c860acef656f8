#include "mainwindow/EntryDisplay.h"

#include "data/FileKind.h"
#include "data/WDaten.h"
#include "mainwindow/CommandLine.h"
#include "platform/FileExtension.h"

#include <QFileInfo>

namespace {

const QString kBookmarkMark = QStringLiteral(" (Lesezeichen gesetzt)");

// The right edges of the status panes as shares of the bar; the last pane ends with the bar.
WArray<double> paneEnds(bool withTimeStamps)
{
    if (withTimeStamps)
        return {0.2, 0.55, 0.9, 1.0};
    return {0.35, 0.74, 1.0};
}

}  // namespace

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
            display += kBookmarkMark;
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

WArray<QString> EntryDisplay::StatusTextsKeptWhole(const WArray<QString>& texts, bool withTimeStamps)
{
    WArray<QString> kept = texts;
    if (withTimeStamps) {
        // The time stamps tell the whole of themselves in their tool tips.
        for (qsizetype pane = 1; pane < kept.size() - 1; ++pane)
            kept[pane].clear();
    } else if (kept.size() > 1 && kept[1].endsWith(kBookmarkMark)) {
        kept[1].chop(kBookmarkMark.size());
    }
    return kept;
}

WArray<int> EntryDisplay::PaneEdges(int width, bool withTimeStamps, const WArray<int>& leastWidths)
{
    const WArray<double> ends = paneEnds(withTimeStamps);
    const qsizetype count = ends.size();
    WArray<double> shares;
    for (qsizetype pane = 0; pane < count; ++pane)
        shares.append(ends[pane] - (pane == 0 ? 0.0 : ends[pane - 1]));
    const auto least = [&leastWidths](qsizetype pane) { return double(leastWidths.value(pane)); };
    // A pane whose share is narrower than its least width gets that width; the others share the
    // rest in their proportions, which may hold a further pane at its least width.
    WArray<bool> held(count, false);
    double free = width;
    double freeShare = 1.0;
    for (bool found = true; found;) {
        found = false;
        free = width;
        freeShare = 0.0;
        for (qsizetype pane = 0; pane < count; ++pane) {
            if (held[pane])
                free -= least(pane);
            else
                freeShare += shares[pane];
        }
        for (qsizetype pane = 0; pane < count; ++pane) {
            if (!held[pane] && qMax(0.0, free) * shares[pane] / freeShare < least(pane)) {
                held[pane] = true;
                found = true;
            }
        }
        if (!held.contains(false))
            break;
    }
    WArray<int> edges;
    if (!held.contains(true)) {
        for (qsizetype pane = 0; pane + 1 < count; ++pane)
            edges.append(int(width * ends[pane]));
    } else {
        double edge = 0.0;
        for (qsizetype pane = 0; pane + 1 < count; ++pane) {
            edge += held[pane] ? least(pane) : qMax(0.0, free) * shares[pane] / freeShare;
            edges.append(qMin(int(edge), width));
        }
    }
    edges.append(-1);
    return edges;
}
