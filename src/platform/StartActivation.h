#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The user's act that a start answers, as the desktop hands it to the program it starts: the startup
// notification's id (DESKTOP_STARTUP_ID, which carries the X server time of the launch as "_TIME<n>"),
// or an activation token (XDG_ACTIVATION_TOKEN; under X11 desktops set it to the same id); and the X
// server time at which the start began, for a start that came with neither (a script, a program's
// "open"). A later start hands it to the running program (SingleInstance), which brings its window
// forward for that act and at its time, never a newer one: keys the user typed in another program
// after the act stay there.
class StartActivation
{
public:
    // Keeps what this process was started with: the id and the token read from the environment. Main
    // calls it before Qt's X11 platform takes DESKTOP_STARTUP_ID out of it.
    static void KeepThisStart();
    // Keeps the X server time at which this start began (main, as soon as Qt is on the X server).
    static void KeepStartTime(std::uint32_t startTime);
    // What was kept; empty before.
    [[nodiscard]] static const StartActivation& OfThisStart();

    // The longest id or token taken; the ones desktops make are well below it.
    static constexpr qsizetype kMaxIdLength = 512;
    // An id or token as received from outside: kept when it is printable ASCII no longer than
    // kMaxIdLength, else none (empty). Startup-notification messages carry it as text.
    [[nodiscard]] static QByteArray Checked(const QByteArray& id);
    // The X server time in an id's "_TIME<n>" (the last one); none without one, or for 0.
    [[nodiscard]] static std::optional<std::uint32_t> TimeIn(const QByteArray& id);

    // The time of the user's act: the startup id's, else the token's, else the time the start began;
    // none when nothing tells it.
    [[nodiscard]] std::optional<std::uint32_t> ActTime() const;

    QByteArray startupId;         // DESKTOP_STARTUP_ID; the receiver ends the desktop's launch feedback
    QByteArray activationToken;   // XDG_ACTIVATION_TOKEN
    std::uint32_t startTime = 0;  // the X server time at which the start began; 0 when unknown
};
