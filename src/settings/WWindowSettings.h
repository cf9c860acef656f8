#pragma once

#include "platform/WString.h"

#include <QPointer>

class QWidget;

// The placement (rectangle and maximised state) of one window, kept in a section of its own in
// the settings file: "Koordinaten" = "left top width height", "Maximized" = "1" or "0".
class WWindowSettings
{
public:
    // Show states as the windows pass them; kNotStored leaves "Maximized" as it is.
    static constexpr int kNotStored = -1;
    static constexpr int kNormal = 0;
    static constexpr int kMinimized = 1;
    static constexpr int kMaximized = 2;

    WWindowSettings() = default;

    void Init(const QString& settingsFile, const WString& section, QWidget* window);
    // Restores the stored rectangle and returns kMaximized when the window was stored maximised,
    // else kNormal (also without a settings file, which then stays untouched).
    [[nodiscard]] int LoadPosition();
    // Stores the maximised state (unless kNotStored) and the window's normal rectangle. False,
    // with a reason, when the file could not be read or written.
    [[nodiscard]] bool SavePosition(int showState, QString* error = nullptr);
    // Stores the window as the user leaves it as it closes: maximised also while it is minimised
    // (Qt keeps the state it had under the minimised one), with the rectangle of its normal state,
    // both read before anything changes them. Then the minimised state is lifted once the window is
    // hidden: Qt would keep it and show the window minimised at its next opening. The one way a
    // window stores its placement as it closes. False, with a reason, as SavePosition.
    [[nodiscard]] bool SaveAtClose(QString* error = nullptr);

private:
    QString settingsFile_;
    WString section_;
    QPointer<QWidget> window_;
};
