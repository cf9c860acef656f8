#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "ui_FormPopup.h"

#include <QTimer>

// Generated base of the preview popup: the label of "ID_FormPopup" in a borderless tool window
// with a thin border, its two timers and the connections to the handlers.
class FormPopup_Base : public WModelessDialog, protected Ui::ID_FormPopup
{
    Q_OBJECT
public:
    explicit FormPopup_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Handlers
    virtual void OnHideTimer() = 0;
    virtual void OnClickTimer() = 0;
    // The mouse button was released over the label.
    virtual void OnLabelClick() = 0;

    QTimer hideTimer_;
    QTimer clickTimer_;
};
