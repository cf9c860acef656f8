#pragma once

#include "platform/widgets/WDialog.h"

// A window that stays open beside its owner (it stays above it) and reports to it through
// PostPrivateMessage.
class WModelessDialog : public WDialog
{
    Q_OBJECT
public:
    using WDialog::WDialog;

    // Builds the window over `owner` and shows it; returns at once.
    bool Create(QWidget* owner);
};
