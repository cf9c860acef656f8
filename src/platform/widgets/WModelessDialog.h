#pragma once

#include "platform/widgets/WDialog.h"

// A window that stays open beside its owner (it stays above it) and reports to it through
// PostPrivateMessage.
class WModelessDialog : public WDialog
{
    Q_OBJECT
public:
    using WDialog::WDialog;

    // Whether the window takes the keyboard as it opens. One that opens by itself, not at the user's
    // command, leaves it with the window the user works in.
    enum class Activation {
        Activate,
        KeepFocus
    };

    // Builds the window over `owner` and shows it; returns at once.
    bool Create(QWidget* owner, Activation activation = Activation::Activate);
};
