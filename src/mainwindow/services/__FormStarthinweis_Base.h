#pragma once

#include "platform/widgets/WModalDialog.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Ui {
class ID_FormStarthinweis;
}

// Generated base of the job runner's window: controls from "ID_FormStarthinweis" and their
// connections.
class __FormStarthinweis_Base : public WModalDialog
{
    Q_OBJECT
public:
    explicit __FormStarthinweis_Base(QWidget* owner = nullptr);
    ~__FormStarthinweis_Base() override;

protected:
    void SetupWindow() override;

    // Handlers
    virtual void CancelJob() = 0;

    QProgressBar* progb_1 = nullptr;
    QLabel* label_1 = nullptr;
    QPushButton* cb_cancel = nullptr;

private:
    std::unique_ptr<Ui::ID_FormStarthinweis> m_ui;
};
