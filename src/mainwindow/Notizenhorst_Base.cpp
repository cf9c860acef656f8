/*
 * Builds the main window's content from the uic form and wires it up. SetupWindow places the
 * client area, builds the menu bar, the five context menus and the toolbar from MainCommands'
 * tables, then connects the controls, the Alt keys and the popups, and sets the tab order. Every
 * command, control event, child message and close request goes to a pure virtual handler that the
 * derived window implements. buildMenus must run before buildToolbar, which fills the menu bar's
 * command table, and before attachPopup, which reads the menus it made.
 */
#include "mainwindow/Notizenhorst_Base.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "mainwindow/ApplicationClass.h"
#include "platform/widgets/CommandTable.h"
#include "platform/widgets/PrivateMessage.h"
#include "platform/widgets/ReadableColours.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WSplitBar.h"
#include "platform/widgets/WindowTemplate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

using MainCommands::Popup;

namespace {

// The desktop theme's icon of that name, or the widget style's standard pixmap where the theme has
// none.
QIcon themeIcon(const char* name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    return QIcon::fromTheme(QString::fromLatin1(name), widget->style()->standardIcon(fallback));
}

}  // namespace

Notizenhorst_Base::Notizenhorst_Base() = default;

Notizenhorst_Base::~Notizenhorst_Base() = default;

void Notizenhorst_Base::SetupWindow()
{
    client_ = new QWidget(this);
    // The template's controls exist as members only after this call, and every line below uses
    // them.
    setupUi(client_);

    setWindowIcon(WindowTemplate::programIcon());
    setWindowTitle(client_->windowTitle());
    client_->setFont(WindowTemplate::templateFont(client_));
    WindowTemplate::convertDialogUnits(client_);
    setCentralWidget(client_);
    rtb_main->setFont(QFont(QStringLiteral("Arial"), 10));
    rtb_autor->setFont(QFont(QStringLiteral("Arial"), 9));
    rtb_vermerk->setFont(QFont(QStringLiteral("Arial"), 9));
    pictbttn_first->setIcon(themeIcon("go-first", QStyle::SP_MediaSkipBackward, this));
    pictbttn_back->setIcon(themeIcon("go-previous", QStyle::SP_ArrowLeft, this));
    pictbttn_next->setIcon(themeIcon("go-next", QStyle::SP_ArrowRight, this));
    pictbttn_last->setIcon(themeIcon("go-last", QStyle::SP_MediaSkipForward, this));

    // The link label takes the width its text needs and keeps its template height.
    label_link->resize(label_link->sizeHint().width(), label_link->height());
    ReadableColours::SetForeground(label_link, label_link->palette().color(QPalette::Link));
    buildMenus();
    buildToolbar();
    setStatusBar(new QStatusBar(this));
    statusBar()->setSizeGripEnabled(true);
    // The template's size is the client area's; the window adds its bars around it.
    resize(client_->size() + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height()));
    shares_ = ResizeShares::attach(client_);
    WindowTemplate::centreOver(this, nullptr);

    vsplit_1->SetLimits(200, 120, 0, 0);
    hsplit_1->SetLimits(0, 0, 80, 170);
    hsplit_2->SetLimits(0, 0, 20, 75);
    vsplit_2->SetLimits(200, 120, 0, 0);

    connectControls();
    bindFocusKeys();
    attachPopup(rtb_main, Popup::Text);
    attachPopup(rtb_autor, Popup::Author);
    attachPopup(lb_stichwort, Popup::Keyword);
    attachPopup(lv_verweise, Popup::Reference);
    attachPopup(rtb_vermerk, Popup::Remark);
    ApplyTabOrder();
}

QAction* Notizenhorst_Base::CommandAction(int id) const
{
    // Null until buildMenus has run, and null again for an id the table does not hold.
    return commands_ ? commands_->item(id) : nullptr;
}

QAction* Notizenhorst_Base::PopupAction(Popup popup, int id) const
{
    // QHash::value gives nullptr for a popup that was never inserted, so an unknown popup yields
    // no action.
    const CommandTable* table = popupCommands_.value(popup);
    return table ? table->item(id) : nullptr;
}

void Notizenhorst_Base::buildMenus()
{
    commands_ = new CommandTable(this);
    commands_->buildMenuBar(menuBar(), MainCommands::MenuBar());
    // Each top-level menu refreshes its items through OnInitMainMenu just before it opens.
    for (QAction* menu : menuBar()->actions())
        connect(menu->menu(), &QMenu::aboutToShow, this, [this] { OnInitMainMenu(); });
    // A toolbar button runs the worker of its menu item.
    connect(commands_, &CommandTable::command, this, [this](int id) {
        // Ids below 1000 come from toolbar buttons: the id minus the first button's id is the
        // button's position, which MainCommands maps to its menu command. With the first button at
        // 100, id 103 is position 3. Ids from 1000 up pass through unchanged.
        OnCommand(id < 1000 ? MainCommands::ToolButtonCommand(id - MainCommands::ToolButtonId(0)) : id);
    });
    // Each popup gets its own menu and command table, and its ids reach OnPopupCommand together
    // with the popup they came from.
    for (Popup popup : {Popup::Text, Popup::Keyword, Popup::Author, Popup::Remark, Popup::Reference}) {
        auto* menu = new QMenu(this);
        auto* table = new CommandTable(this);
        table->buildMenu(menu, MainCommands::ContextMenu(popup));
        connect(table, &CommandTable::command, this, [this, popup](int id) { OnPopupCommand(popup, id); });
        connect(menu, &QMenu::aboutToShow, this, [this, popup] { OnInitPopup(popup); });
        popupCommands_.insert(popup, table);
        popups_.insert(popup, menu);
    }
}

void Notizenhorst_Base::buildToolbar()
{
    toolb = new QToolBar(client_);
    toolb->setObjectName(QStringLiteral("toolb"));
    toolb->setIconSize(QSize(16, 16));
    toolb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The buttons are numbered from ToolButtonId(0), which is the base the handler above
    // subtracts.
    commands_->buildToolBar(toolb, MainCommands::Toolbar(), MainCommands::kToolbarPositions,
                            MainCommands::ToolButtonId(0));
    // Along the top edge of the client area, as wide as the window.
    toolb->setGeometry(0, 0, client_->width(), toolb->sizeHint().height());
    toolb->setProperty(ResizeShares::property, QStringLiteral("0,0,100,0"));
}

void Notizenhorst_Base::connectControls()
{
    for (ExtendedRTB* box : {rtb_main, rtb_autor, rtb_vermerk})
        connect(box, &QTextEdit::selectionChanged, this, [this, box] { OnTextSelectionChanged(box); });
    connect(lb_stichwort, &QListWidget::itemSelectionChanged, this, [this] { OnKeywordSelect(); });
    connect(lv_verweise, &QAbstractItemView::clicked, this, [this] { OnLinkClick(); });
    connect(lv_verweise, &QAbstractItemView::doubleClicked, this, [this] { OnLinkActivate(); });
    connect(lv_verweise, &WListViewEx::ColumnClick, this, [this](int column) { OnLinkColumnClick(column); });
    lv_verweise->installEventFilter(this);
    label_link->installEventFilter(this);
    connect(pictbttn_first, &QToolButton::clicked, this, [this] { OnFirstButton(); });
    connect(pictbttn_back, &QToolButton::clicked, this, [this] { OnBackButton(); });
    connect(pictbttn_next, &QToolButton::clicked, this, [this] { OnNextButton(); });
    connect(pictbttn_last, &QToolButton::clicked, this, [this] { OnLastButton(); });
    connect(checkbox_1, &QCheckBox::clicked, this, [this] { OnHighlightClick(); });
    for (WSplitBar* bar : {vsplit_1, hsplit_1, hsplit_2, vsplit_2})
        connect(bar, &WSplitBar::PositionChanged, this, [this, bar](int position) { OnSplitBarMoved(bar, position); });
}

// Alt+V and Alt+1 to Alt+4 move the focus, as the mnemonics of the hidden buttons promise.
void Notizenhorst_Base::bindFocusKeys()
{
    const auto bind = [this](Qt::Key key, QWidget* target, bool caretToStart) {
        // The shortcut's parent is this window, so with Qt's default context it works while this
        // window is active, whichever control has the focus.
        auto* shortcut = new QShortcut(QKeyCombination(Qt::AltModifier, key), this);
        connect(shortcut, &QShortcut::activated, this, [target, caretToStart] {
            target->setFocus();
            // qobject_cast gives null for the list controls, which only take the focus; text boxes
            // also put the caret at their start.
            if (auto* box = qobject_cast<QTextEdit*>(target); box && caretToStart)
                box->moveCursor(QTextCursor::Start);
        });
    };
    bind(Qt::Key_V, lv_verweise, false);
    bind(Qt::Key_1, rtb_main, true);
    bind(Qt::Key_2, rtb_autor, true);
    bind(Qt::Key_3, lb_stichwort, false);
    bind(Qt::Key_4, rtb_vermerk, true);
}

void Notizenhorst_Base::attachPopup(QWidget* control, Popup popup)
{
    // Reads popups_, so buildMenus must have run; a popup missing from it passes nullptr.
    CommandTable::attachContextMenu(control, popups_.value(popup));
}

void Notizenhorst_Base::ApplyTabOrder()
{
    const QList<QWidget*> order{label_titel,   label_2,       rtb_main,   rtb_autor,  lb_stichwort,   lv_verweise,
                                rtb_vermerk,   label_3,       label_4,    label_5,    pictbttn_first, pictbttn_back,
                                pictbttn_next, pictbttn_last, checkbox_1, label_link, cb_v,           cb_1,
                                cb_2,          cb_3,          cb_4,       progb_1,    toolb,          vsplit_1,
                                hsplit_1,      hsplit_2,      vsplit_2};
    // Starting at 1 links each widget to the one before it, so the tab key walks the list in
    // order; a list of fewer than two sets nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Notizenhorst_Base::closeEvent(QCloseEvent* event)
{
    // True from the handler keeps the window open: the ignored event stops the close, and the run
    // does not end.
    if (OnCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Only the program's main window ends the run, and its accepted close always does, whatever
    // other window is still open or hidden.
    if (IsMainForm(this))
        QCoreApplication::exit(0);
}

void Notizenhorst_Base::customEvent(QEvent* event)
{
    // PrivateMessage::from gives null for any other custom event, which then goes to QMainWindow.
    if (const PrivateMessage* message = PrivateMessage::from(event))
        OnChildRequest(message->value(), message->sender());
    else
        QMainWindow::customEvent(event);
}

void Notizenhorst_Base::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The handler runs after the base class has taken the new size, so it already sees the
    // window's final size.
    OnResized();
}

bool Notizenhorst_Base::eventFilter(QObject* watched, QEvent* event)
{
    // Enter opens the referenced entry; any other key shows it in passing.
    if (watched == lv_verweise && event->type() == QEvent::KeyRelease) {
        // Acting on the release, a held key calls the handler once rather than on every repeat.
        // Return and the keypad's Enter both open the entry.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            OnLinkActivate();
        else
            OnLinkClick();
    }
    if (watched == label_link && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        OnAttachmentLabelClick();
    // The event always goes on to the base filter, so the list and the label still get their own
    // handling.
    return QMainWindow::eventFilter(watched, event);
}
