#include "controls/PrintFile.h"

#include "platform/AtomicFile.h"

#include <QPrinter>

bool PrintFile::Run(QPrinter& printer, const std::function<bool()>& print)
{
    const QString target = printer.outputFileName();
    if (target.isEmpty())
        return print();
    // The printer opens the file by its name, so it is given the temporary file's.
    return AtomicFile::writeByName(target, [&printer, &print, &target](const QString& temporaryPath) {
        printer.setOutputFileName(temporaryPath);
        const bool printed = print();
        printer.setOutputFileName(target);
        return printed;
    });
}
