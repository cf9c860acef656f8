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
    [[nodiscard]] static qint64 read(QStringView text, qint64 limit);
    // The same for text that must start with the sign or the first digit (no white space is
    // skipped), for readers with white space rules of their own.
    [[nodiscard]] static qint64 readSigned(QStringView text, qint64 limit);
};
