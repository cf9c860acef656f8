#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "ui_FormLinkListe.h"

// Generated base of the attachment list: the controls of "ID_FormLinkListe" and the connections
// of the window's events to the handlers.
class FormLinkListe_Base : public WModelessDialog, protected Ui::ID_FormLinkListe
{
    Q_OBJECT
public:
    explicit FormLinkListe_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnFilterClick() = 0;
    virtual void OnResetClick() = 0;
    virtual void OnSelect() = 0;
    virtual void OnDoubleClick() = 0;
    // Enter released in the list.
    virtual void OnKeyUp() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
};
