#include "mainwindow/BackupWarnings.h"

#include <QStringList>

QString BackupWarnings::Text() const
{
    QStringList standing;
    for (const QString& warning : warnings_)
        if (!warning.isEmpty())
            standing.append(warning);
    return standing.join(QLatin1Char(' '));
}
