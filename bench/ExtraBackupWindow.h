#pragma once

#include "BenchTiming.h"

#include "mainwindow/Notizenhorst.h"

#include <QString>

// The real main window with the card index `dataPath` of `entries` entries open and an extra backup
// into `backupFolder` at every close, asked for no more: as the close's extra backup step runs it.
inline void openWithExtraBackup(Notizenhorst& window, const QString& dataPath, int entries, const QString& backupFolder)
{
    if (!window.Create(CommandLine::FromArguments({dataPath})))
        wrong("the main window did not start");
    if (window.CardIndex().GetEntryCount() != unsigned(entries))
        wrong("the main window did not load the card index");
    window.Settings().MajorBackup = true;
    window.Settings().Backupabfrage = false;
    window.Settings().Backuppfad = backupFolder;
}
