/*
 * Sets up the settings window: loads the generated controls, limits the tooltip-seconds box to
 * digits, ties a spin control to it, applies the window template, routes each control's signal to
 * its virtual handler and finally calls InitFromSettings.
 */
#include "preferences/FormSettings_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QRegularExpressionValidator>

FormSettings_Base::FormSettings_Base(QWidget* owner) : WModalDialog(owner) {}

void FormSettings_Base::SetupWindow()
{
    setupUi(this);
    // The tooltip seconds: digits only.
    textb_tipsek->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), textb_tipsek));
    // The up-down control drives the text box and is bounded to the same 1 to 10 that
    // OnTooltipSeconds enforces.
    updown_1->setBuddy(textb_tipsek);
    updown_1->setRange(1, 10);
    WindowTemplate::setUp(this, Owner());

    connect(checkbox_5, &QCheckBox::clicked, this, [this] { OnTooltipSwitch(); });
    // textChanged fires for every change, typed or set from code, so the values written by
    // InitFromSettings are checked too.
    connect(textb_tipsek, &QLineEdit::textChanged, this, [this] { OnTooltipSeconds(); });
    connect(checkbox_18, &QCheckBox::clicked, this, [this] { OnListSortClick(); });
    connect(checkbox_9, &QCheckBox::clicked, this, [this] { OnQuickInputClick(); });
    connect(checkbox_11, &QCheckBox::clicked, this, [this] { OnHighlightClick(); });
    connect(checkbox_13, &QCheckBox::clicked, this, [this] { OnWholeWordClick(); });
    connect(checkbox_14, &QCheckBox::clicked, this, [this] { OnTimestampClick(); });
    connect(cb_font, &QPushButton::clicked, this, [this] { OnFontClick(); });
    connect(cb_backcol, &QPushButton::clicked, this, [this] { OnColorClick(false); });
    connect(cb_emphcol, &QPushButton::clicked, this, [this] { OnColorClick(true); });
    // Both path boxes report every text change, so a text set from code also marks the path as
    // edited.
    connect(textb_nhnp, &QLineEdit::textChanged, this, [this] { OnPathEdited(Folder::Data); });
    connect(textb_backup, &QLineEdit::textChanged, this, [this] { OnPathEdited(Folder::Backup); });
    connect(cb_nhnp, &QPushButton::clicked, this, [this] { OnFolderClick(Folder::Data); });
    connect(cb_xbackup, &QPushButton::clicked, this, [this] { OnFolderClick(Folder::Backup); });
    connect(checkbox_8, &QCheckBox::clicked, this, [this] { OnExtraBackupClick(); });
    connect(cb_hk_reset, &QPushButton::clicked, this, [this] { OnHotkeyReset(); });
    connect(cb_hk_change, &QPushButton::clicked, this, [this] { OnHotkeyChange(); });
    // cb_apply is the OK button; ApplySettings decides itself whether the dialog ends.
    connect(cb_apply, &QPushButton::clicked, this, [this] { ApplySettings(); });
    // Runs last, once every connection exists.
    InitFromSettings();
}
