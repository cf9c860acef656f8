#pragma once

#include <QString>

class QWidget;

// Tells the user that a word list could not be written; the list itself keeps its changes for
// this run.
class WordListSaving
{
public:
    static void ReportFailure(QWidget* parent, const QString& path, const QString& reason);
};
