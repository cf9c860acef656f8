#pragma once

#include <QString>

// Reads a number typed by a user or handed over on a command line the way the C runtime's
// decimal reader does: leading white space, an optional sign, then digits up to the first
// other character; no digits read as 0.
class LeadingNumber
{
public:
    // The number read; its magnitude stays at `limit` instead of overflowing, so a very long
    // number never wraps round to a small one (`limit` at most 10^17, so nothing overflows).
    static qint64 read(const QString& text, qint64 limit);
};
