#include "controls/PrintIntoFile.h"

#include "platform/AtomicFile.h"

#include <QPdfWriter>
#include <QPrinter>

#include <optional>

const QString PrintIntoFile::kFailureCaption = QStringLiteral("Fehler beim Drucken");

namespace {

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
    AtomicFile::Failure written;
    const bool replaced = AtomicFile::write(
        target,
        [&](QIODevice& device) {
            QPdfWriter writer(&device);
            takeSettingsOf(printer, writer);
            printed = print(writer);
            return *printed;
        },
        written);
    if (replaced)
        return true;
    if (failure && printed.value_or(true))
        *failure = failureText(target, written.explained());
    return false;
}

bool PrintIntoFile::DeviceFailed(const QPagedPaintDevice& device)
{
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    return printer && printer->printerState() == QPrinter::Error;
}
