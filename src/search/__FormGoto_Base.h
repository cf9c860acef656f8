#pragma once

#include "platform/widgets/WModalDialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class WUpDown;

namespace Ui {
class ID_FormGoto;
}

// Generated base of the go-to dialog: controls from "ID_FormGoto" and their connections.
class __FormGoto_Base : public WModalDialog
{
    Q_OBJECT
public:
    explicit __FormGoto_Base(QWidget* owner = nullptr);
    ~__FormGoto_Base() override;

protected:
    void SetupWindow() override;

    // Handlers
    virtual bool OnOk() = 0;

    QLabel* label_1 = nullptr;
    QLineEdit* textb_1 = nullptr;
    WUpDown* updown_1 = nullptr;
    QPushButton* cb_1 = nullptr;

private:
    std::unique_ptr<Ui::ID_FormGoto> m_ui;
};
