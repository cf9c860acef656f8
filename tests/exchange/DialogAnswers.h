#pragma once

#include "exchange/ExchangeDialogs.h"

#include <QPrinter>
#include <QStringList>

// Answers the common dialogs of the exchange windows while it lives: queued file and folder
// answers (none left: cancelled), printing into a PDF file, and a font. Keeps what was asked.
class DialogAnswers
{
public:
    DialogAnswers()
    {
        previousSave_ = ExchangeDialogs::SetSaveHandler([this](QWidget*, const ExchangeDialogs::SaveRequest& request) {
            saveRequests.append(request);
            return files.isEmpty() ? QString() : files.takeFirst();
        });
        previousFolder_ =
            ExchangeDialogs::SetFolderHandler([this](QWidget*, const QString& title, const QString& start) {
                folderTitles.append(title);
                folderStarts.append(start);
                return folders.isEmpty() ? QString() : folders.takeFirst();
            });
        previousFont_ = ExchangeDialogs::SetFontHandler([this](QWidget*, const QFont&, const QString& title) {
            fontTitles.append(title);
            return font;
        });
        previousPrint_ = ExchangeDialogs::SetPrintHandler([this](QWidget*, QPrinter& printer, const QString& title) {
            printTitles.append(title);
            const QString chosen = pdfs.isEmpty() ? pdf : pdfs.takeFirst();
            if (chosen.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosen);
            return true;
        });
    }
    ~DialogAnswers()
    {
        ExchangeDialogs::SetSaveHandler(previousSave_);
        ExchangeDialogs::SetFolderHandler(previousFolder_);
        ExchangeDialogs::SetFontHandler(previousFont_);
        ExchangeDialogs::SetPrintHandler(previousPrint_);
    }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    QStringList files;
    QStringList folders;
    std::optional<QFont> font;
    QString pdf;       // empty: the print dialog is cancelled
    QStringList pdfs;  // answered first, one a print dialog, before `pdf`

    QList<ExchangeDialogs::SaveRequest> saveRequests;
    QStringList folderTitles;
    QStringList folderStarts;
    QStringList fontTitles;
    QStringList printTitles;

private:
    ExchangeDialogs::SaveHandler previousSave_;
    ExchangeDialogs::FolderHandler previousFolder_;
    ExchangeDialogs::FontHandler previousFont_;
    ExchangeDialogs::PrintHandler previousPrint_;
};
