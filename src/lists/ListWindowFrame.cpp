/*
 * Fits a list window that was built from a template under a menu bar, builds that menu from rows,
 * and loads and stores the window's placement. SetUp moves the template's controls down by the
 * menu's height and grows the form by the same amount. Only after that does it fix the minimum or
 * fixed size, centre the form and attach ResizeShares, so these steps see the final size. Each
 * placement call uses a fresh WWindowSettings set up on the given file and section.
 */
#include "lists/ListWindowFrame.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WindowTemplate.h"
#include "settings/WWindowSettings.h"

#include <QMenuBar>

void ListWindowFrame::SetUp(QWidget* form, QWidget* owner, QMenuBar* menu)
{
    form->setFont(WindowTemplate::templateFont(form));
    form->setWindowIcon(WindowTemplate::programIcon());
    WindowTemplate::convertDialogUnits(form);
    WindowTemplate::fitCaptions(form);
    // A non-native bar stays inside the form, so its hinted height is the strip the controls give
    // up.
    menu->setNativeMenuBar(false);
    const int menuHeight = menu->sizeHint().height();
    // Only direct children with a nonzero template id move; controls nested inside them keep their
    // place relative to their parent.
    for (QWidget* control : form->findChildren<QWidget*>())
        if (WindowTemplate::controlId(control) != 0 && control->parentWidget() == form)
            control->move(control->x(), control->y() + menuHeight);
    form->resize(form->width(), form->height() + menuHeight);
    menu->setGeometry(0, 0, form->width(), menuHeight);
    menu->setProperty(ResizeShares::property, QStringLiteral("0,0,100,0"));
    // A resizable window grows from its template's size; below it the controls would overlap.
    if (form->property(WindowTemplate::resizableProperty).toBool())
        form->setMinimumSize(form->size());
    else
        form->setFixedSize(form->size());
    // Centring comes after the resize, so the owner is measured against the window's final size.
    WindowTemplate::centreOver(form, owner);
    ResizeShares::attach(form);
}

void ListWindowFrame::RestorePlacement(QWidget* window, const QString& settingsFile, const QString& section)
{
    WWindowSettings placement;
    placement.Init(settingsFile, WString(section), window);
    // Only the maximised state is applied here; any other answer leaves the state as it is after
    // LoadPosition.
    if (placement.LoadPosition() == WWindowSettings::kMaximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void ListWindowFrame::SavePlacement(QWidget* window, const QString& settingsFile, const QString& section)
{
    WWindowSettings placement;
    placement.Init(settingsFile, WString(section), window);
    // The placement is a convenience: a settings file that cannot be written loses nothing else.
    (void)placement.SaveAtClose();
}

CommandTable* ListWindowFrame::BuildMenu(QWidget* form, QMenuBar* menu, std::span<const MenuRow> rows,
                                         const std::function<void(int)>& handler)
{
    // The table is a child of form, so the form owns it and deletes it with itself.
    auto* table = new CommandTable(form);
    table->buildMenuBar(menu, rows);
    for (const MenuRow& row : rows)
        if (row.kind == MenuRowKind::Item)
            (void)table->bind(row.id, [handler, id = row.id] { handler(id); });  // the id is in the table
    (void)table->addAccelerator(kCopy, QKeySequence(Qt::CTRL | Qt::Key_C));
    (void)table->addAccelerator(kSave, QKeySequence(Qt::CTRL | Qt::Key_S));
    (void)table->addAccelerator(kPrint, QKeySequence(Qt::CTRL | Qt::Key_P));
    return table;
}
