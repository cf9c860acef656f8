#pragma once

#include "platform/widgets/WModalDialog.h"
#include "ui_FormStarthinweis.h"

// Generated base of the job runner's window: the controls of "ID_FormStarthinweis" (members of
// the form class uic makes) and their connections.
class FormStarthinweis_Base : public WModalDialog, protected Ui::ID_FormStarthinweis
{
    Q_OBJECT
public:
    explicit FormStarthinweis_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void CancelJob() = 0;
};
