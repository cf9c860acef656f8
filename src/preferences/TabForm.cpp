/*
 * Builds one hot-key page at construction and keeps its check boxes in row order, so index i of
 * checkboxes_ is row i of the page. A click on a box selects that command and loads its current
 * key into hotkey_1. A key press there enables cb_ok, and cb_ok writes the key into the owner's
 * table unless another command already uses it. The page is held by reference, so it must outlive
 * the form.
 */
#include "preferences/TabForm.h"

#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/MessageBox.h"
#include "preferences/FormHotKey.h"
#include "preferences/HotKeyEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

// The page's layout in dialog units: two columns of check boxes in a group box, the key-entry
// control and the button below it.
constexpr int kColumnX[] = {10, 106};
constexpr int kFirstRowY = 20;
constexpr int kRowStep = 15;
// The left column takes the whole width on a page without a right one.
constexpr int kColumnWidth[] = {94, 120};
constexpr int kSingleColumnWidth = 214;

}  // namespace

TabForm::TabForm(FormHotKey* owner, const HotkeyPages::Page& page, QWidget* parent)
    : QWidget(parent),
      owner_(owner),
      page_(page)
{
    build();
}

void TabForm::build()
{
    const DialogUnits units(font());
    int rowsInColumn[2] = {0, 0};
    for (const HotkeyPages::Row& row : page_.rows)
        ++rowsInColumn[row.column];
    const int rows = qMax(rowsInColumn[0], rowsInColumn[1]);
    // The group box ends below the longer column: kFile has seven left rows and five right, so the
    // bottom is 20 + 7 × 15 = 125 dialog units, and the key editor and the button sit just under
    // it.
    const int groupBottom = kFirstRowY + rows * kRowStep;

    groupb_1 = new QGroupBox(QString::fromUtf16(page_.groupCaption), this);
    groupb_1->setObjectName(QStringLiteral("groupb_1"));
    groupb_1->setGeometry(units.toPixels(QRect(5, 5, 224, groupBottom - 5)));

    int placed[2] = {0, 0};
    for (const HotkeyPages::Row& row : page_.rows) {
        auto* box = new QCheckBox(QString::fromUtf16(row.caption), this);
        box->setObjectName(QStringLiteral("checkbox_%1").arg(row.checkbox));
        // A page with no right column, such as kFormat, gives all its boxes the full width of 214.
        const int width = rowsInColumn[1] == 0 ? kSingleColumnWidth : kColumnWidth[row.column];
        box->setGeometry(
            units.toPixels(QRect(kColumnX[row.column], kFirstRowY + placed[row.column]++ * kRowStep, width, 10)));
        // Commands are numbered from 1, so a selected command is always above 0 and stays apart
        // from the unselected -1 that ChangeHotkey skips.
        const int number = row.slot + 1;
        connect(box, &QCheckBox::clicked, this, [this, number] { SelectHotkeyCommand(number); });
        checkboxes_.append(box);
    }

    hotkey_1 = new HotKeyEdit(this);
    hotkey_1->setObjectName(QStringLiteral("hotkey_1"));
    hotkey_1->setGeometry(units.toPixels(QRect(10, groupBottom + 6, 150, 12)));
    connect(hotkey_1, &HotKeyEdit::keyDown, this, [this] { cb_ok->setEnabled(true); });

    cb_ok = new QPushButton(QStringLiteral("Ändern"), this);
    cb_ok->setObjectName(QStringLiteral("cb_ok"));
    cb_ok->setGeometry(units.toPixels(QRect(170, groupBottom + 5, 50, 14)));
    cb_ok->setEnabled(false);
    cb_ok->setDefault(true);
    connect(cb_ok, &QPushButton::clicked, this, [this] { ChangeHotkey(); });
}

void TabForm::SelectHotkeyCommand(int number)
{
    selectedCommand_ = number;
    hotkey_1->SetHotKey(owner_->GetHotkeyState(number - 1), owner_->GetHotkeyCode(number - 1));
    for (qsizetype i = 0; i < checkboxes_.size(); ++i)
        checkboxes_[i]->setChecked(page_.rows[size_t(i)].slot + 1 == number);
    cb_ok->setEnabled(false);
    hotkey_1->setFocus();
}

void TabForm::ChangeHotkey()
{
    const int modifiers = hotkey_1->GetModifiers();
    const int code = hotkey_1->GetVirtualKey();
    if (owner_->IsHotkeyInUse(modifiers, code)) {
        MessageBox::information(
            this, QStringLiteral("Fehler"),
            QStringLiteral("Diese Tastenkombination existiert bereits. Sie müssen eine andere wählen!"));
        // Returning here leaves cb_ok enabled, so another key can be typed and tried at once.
        return;
    }
    if (selectedCommand_ > 0)
        owner_->SetHotkey(selectedCommand_ - 1, modifiers, code);
    cb_ok->setEnabled(false);
}

void TabForm::ClearPageHotkeys()
{
    for (const HotkeyPages::Row& row : page_.rows)
        owner_->SetHotkey(row.slot, 0, 0);
}
