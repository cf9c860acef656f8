#pragma once

#include <functional>

class QPrinter;

// A print into a file (a PDF file chosen in the print dialog) goes into a temporary file beside it
// and takes the file's name only when it has ended well, as every file the program writes does: a
// print that is stopped, fails or is killed part-way leaves an earlier file of that name as it was.
class PrintFile
{
public:
    // Runs `print`, which begins and ends its painting on `printer`, and tells whether it printed
    // and, for a printer that prints into a file, whether the file then took the print. The
    // printer names its own file again afterwards.
    [[nodiscard]] static bool Run(QPrinter& printer, const std::function<bool()>& print);
};
