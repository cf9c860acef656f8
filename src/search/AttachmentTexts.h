#pragma once

#include "platform/WString.h"

#include <QDateTime>
#include <QHash>
#include <QString>

// The searchable text of an entry's attachments: text-like files are read as they are (NUL
// bytes dropped), PDF files are turned into text by an outside converter, web addresses are never
// fetched, and after an HTML file seven entities of German letters become their characters.
//
// The converter (plugins/pdftotext beside the program, else pdftotext on the PATH; none: PDFs add
// nothing) runs without a shell with two arguments, the PDF's absolute path and the text file to
// write, into a private temporary folder that is removed afterwards, and is ended when it takes
// longer than the timeout. A PDF's text is kept for the run, keyed by path, size and time, so an
// unchanged file is converted once.
class AttachmentTexts
{
public:
    static constexpr int kDefaultTimeoutMs = 20000;

    // Relative items are looked for below the data-file folder ("Nhnpfad"), then below the
    // program's folder.
    void SetFolders(const QString& dataFolder, const QString& programFolder);
    // The converter's path; empty: PDF files add nothing.
    void SetConverter(const QString& path) { converter_ = path; }
    const QString& Converter() const { return converter_; }
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    // plugins/pdftotext in the program's folder when it is there, else pdftotext on the PATH, else "".
    [[nodiscard]] static QString FindConverter(const QString& programFolder);

    [[nodiscard]] QString TextOf(const WString& attachments);
    // How often the converter ran, for tests of the cache.
    int ConversionCount() const { return conversions_; }

    // The file an attachment item names, or "" when it exists nowhere.
    [[nodiscard]] QString Resolve(const QString& item) const;

private:
    struct Converted {
        qint64 size = -1;
        QDateTime modified;
        QString text;
    };

    [[nodiscard]] static QString ReadRaw(const QString& path);
    [[nodiscard]] QString PdfText(const QString& path);
    [[nodiscard]] QString Convert(const QString& path);
    static void ReplaceEntities(QString& text);

    QString dataFolder_;
    QString programFolder_;
    QString converter_;
    int timeoutMs_ = kDefaultTimeoutMs;
    int conversions_ = 0;
    QHash<QString, Converted> converted_;
};
