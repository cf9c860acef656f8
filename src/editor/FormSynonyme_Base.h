#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormSynonyme.h"

// Generated base of the synonyms window: the controls of "ID_FormSynonyme", the placement object
// and the connections. Enter and Escape go to the hidden buttons.
class FormSynonyme_Base : public WModelessDialog, protected Ui::ID_FormSynonyme
{
    Q_OBJECT
public:
    explicit FormSynonyme_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnListSelect() = 0;
    virtual void OnShowMeanings() = 0;

    WWindowSettings windowSettings_;
};
