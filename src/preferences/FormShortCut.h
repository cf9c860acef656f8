#pragma once

#include "preferences/FormShortCut_Base.h"

#include <memory>

class DesktopIntegration;

// The shortcut creator "Verknüpfung(en)": launchers for the program on the desktop and in the
// applications menu, there in a folder of the user's choice. Linux desktops have no quick-launch
// folder, so that box stays disabled. What could not be written is told and the dialog stays open.
class FormShortCut : public FormShortCut_Base
{
    Q_OBJECT
public:
    FormShortCut();
    ~FormShortCut() override;

    // Where the launchers go; by default the user's own desktop and menu folders.
    void SetDesktopIntegration(std::shared_ptr<DesktopIntegration> desktop) { desktop_ = std::move(desktop); }

protected:
    void InitPaths() override;
    void OnStartMenuClicked() override;
    void OnOk() override;

private:
    DesktopIntegration& Desktop();

    std::shared_ptr<DesktopIntegration> desktop_;
};
