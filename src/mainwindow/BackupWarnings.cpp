/*
 * Lists the standing warnings in Kind order, skipping each empty one.
 */
#include "mainwindow/BackupWarnings.h"

QStringList BackupWarnings::Texts() const
{
    QStringList standing;
    for (const QString& warning : warnings_)
        if (!warning.isEmpty())
            standing.append(warning);
    return standing;
}
