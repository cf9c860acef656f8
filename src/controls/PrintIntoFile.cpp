#include "controls/PrintIntoFile.h"

#include "platform/AtomicFile.h"

#include <QPdfWriter>
#include <QPrinter>

#include <optional>

const QString PrintIntoFile::kFailureCaption = QStringLiteral("Fehler beim Drucken");

namespace {

// The PDF writer of a print into a file, on the temporary file's device: Qt's engine goes on over
// failed writes, so the print asks this one between its pages and stops at the first. It carries
// the printer's grey scale, which Qt's PDF writer has no setting for.
class FileWriter : public QPdfWriter
{
public:
    FileWriter(QIODevice& file, bool grey) : QPdfWriter(&file), file_(file), grey_(grey) {}
    [[nodiscard]] bool writeFailed() const { return AtomicFile::WriteFailed(file_); }
    [[nodiscard]] bool grey() const { return grey_; }

private:
    QIODevice& file_;
    bool grey_;
};

// The writer prints what the printer would have put into the file.
void takeSettingsOf(const QPrinter& printer, QPdfWriter& writer)
{
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
}

QString failureText(const QString& path, const QString& reason)
{
    return QStringLiteral("Der Ausdruck konnte nicht in die Datei \"%1\" geschrieben werden:\r\n\r\n%2\r\n\r\n"
                          "Eine frühere Datei dieses Namens ist unverändert geblieben.")
        .arg(path, reason);
}

}  // namespace

bool PrintIntoFile::Run(QPrinter& printer, const Print& print, QString* failure)
{
    const QString target = printer.outputFileName();
    if (target.isEmpty())
        return print(printer);
    // Unset while the file could not even be begun (a folder that takes no new file).
    std::optional<bool> printed;
    bool cutShort = false;
    AtomicFile::Failure written;
    const bool replaced = AtomicFile::write(
        target,
        [&](QIODevice& device) {
            FileWriter writer(device, printer.colorMode() == QPrinter::GrayScale);
            takeSettingsOf(printer, writer);
            printed = print(writer);
            cutShort = writer.writeFailed();
            return *printed;
        },
        written);
    if (replaced)
        return true;
    // A print that stopped at a failed write stopped for the file's sake: the user reads why.
    if (failure && (printed.value_or(true) || cutShort))
        *failure = failureText(target, written.explained());
    return false;
}

bool PrintIntoFile::PrintsInGrey(const QPagedPaintDevice& device)
{
    const auto* file = dynamic_cast<const FileWriter*>(&device);
    return file && file->grey();
}

bool PrintIntoFile::DeviceFailed(const QPagedPaintDevice& device)
{
    if (const auto* file = dynamic_cast<const FileWriter*>(&device))
        return file->writeFailed();
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    return printer && printer->printerState() == QPrinter::Error;
}
