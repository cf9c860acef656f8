#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

// A print into a file (a PDF file chosen in the print dialog) is made as every file the program
// writes is: into a temporary file beside it that takes the file's name only when the print has
// ended well and every write reached the disk. A print that is stopped, fails, is killed or is cut
// short by the disk (full, quota, size limit) leaves an earlier file of that name as it was.
// Qt's PDF engine never tells a failed write (its end() returns true over a torn file), so the
// print goes to a PDF writer on the temporary file's own device, which keeps the system's reason.
// It lives with ExtendedRTB, the lowest layer that prints: the box's print and the print job of the
// exchange dialogs both go through it, and the platform layer links no print support.
class PrintIntoFile
{
public:
    using Print = std::function<bool(QPagedPaintDevice& device)>;

    // Runs `print`, which begins and ends its painting on the device it is handed: the printer
    // itself, or for a printer that prints into a file a PDF writer with the printer's page,
    // resolution and document name. True when it printed and, into a file, the file took the
    // print. When `print` ended well but the file did not take it, `failure` (may be null) gets
    // what the user reads: the file, the reason and that an earlier file was kept.
    [[nodiscard]] static bool Run(QPrinter& printer, const Print& print, QString* failure = nullptr);

    // Whether the device reports a failure of its own: a printer in its error state, or the PDF
    // writer of a print into a file whose file refused a write (nothing more would reach it). A
    // print asks between its pages and stops at the first failure; Run then tells the file's.
    [[nodiscard]] static bool DeviceFailed(const QPagedPaintDevice& device);

    // Whether the print's colours are to be made grey before they reach `device`: the PDF writer of a
    // print into a file for which grey scale was chosen (a printer turns them grey itself).
    [[nodiscard]] static bool PrintsInGrey(const QPagedPaintDevice& device);

    // The caption of the box that tells the failure.
    static const QString kFailureCaption;
};
