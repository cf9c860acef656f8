#pragma once

#include <QUrl>

#include <functional>
#include <utility>

// Hands an address to the desktop (a web browser, the mail program, a file's viewer) without a
// shell, so nothing in the address can become a command. Tests replace the opener so that no
// program starts.
class UrlOpener
{
public:
    using Opener = std::function<bool(const QUrl&)>;

    // True when the desktop accepted the address; it does not wait for the program.
    [[nodiscard]] static bool Open(const QUrl& url);

    // Replaces the opener; an empty function restores the desktop's. Returns the previous one.
    [[nodiscard]] static Opener SetOpener(Opener opener);
};
