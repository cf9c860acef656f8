#pragma once

#include "search/FormPopup_Base.h"

#include "platform/WString.h"

#include <QPoint>

// A small borderless preview beside the mouse, such as a referenced entry's keywords. It closes
// by itself after its display time, or when clicked; after a click it keeps `clicked` set for
// 1500 ms, during which the owner shows no new preview.
class FormPopup : public FormPopup_Base
{
    Q_OBJECT
public:
    static constexpr int kClickPauseMs = 1500;

    FormPopup() = default;

    // The text, the screen position of the popup's top left corner and the display time.
    void SetData(const WString& text, QPoint position, int seconds);
    // Creates the popup window without showing it.
    bool Create(QWidget* owner);
    // Lays the popup out for its text and shows it for the display time, anew when it is shown.
    void ShowPopup();

    // The popup window exists.
    bool isOpen = false;
    // The popup was clicked and waits for its close; no new popup meanwhile.
    bool clicked = false;

protected:
    void OnHideTimer() override;
    void OnClickTimer() override;
    void OnLabelClick() override;

private:
    WString text_;
    QPoint position_;
    int seconds_ = 0;
};
