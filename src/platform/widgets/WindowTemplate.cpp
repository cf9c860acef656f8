#include "platform/widgets/WindowTemplate.h"

#include "platform/WFont.h"
#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/TitleFit.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

// The window manager's frame around the window's client area.
QMargins frameMargins(const QWidget* window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The picture in grey at 40 % of its opacity. Qt's own disabled form keeps dark strokes dark,
// so a disabled button would look hardly different from an enabled one.
QPixmap faded(const QPixmap& picture)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

// The width a control needs to show its caption whole, or 0 for a control without a one-line caption.
int captionWidth(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty() || !button->icon().isNull())
            return 0;
        QStyleOptionButton option;
        option.initFrom(button);
        if (button->autoDefault() || button->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        // The option carries no caption, so a style's least width for captioned buttons stays out:
        // what counts is the room the caption itself needs.
        const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        return button->style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, button).width();
    }
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return static_cast<const QAbstractButton*>(control)->text().isEmpty() ? 0 : control->sizeHint().width();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
    return 0;
}

// The right edge `control` may grow to: `gap` short of the nearest sibling beside it on the right,
// else the container's right margin, as wide as the leftmost sibling's left one. A sibling that
// overlaps it already stands in its place in another mode of the window and leaves no mark.
int rightLimit(const QWidget* control, const QList<QWidget*>& siblings, int gap)
{
    const QRect own = control->geometry();
    int margin = own.left();
    for (const QWidget* sibling : siblings)
        if (sibling->x() > 0)
            margin = qMin(margin, sibling->x());
    int limit = control->parentWidget()->width() - margin;
    for (const QWidget* sibling : siblings) {
        const QRect other = sibling->geometry();
        const bool beside = other.top() <= own.bottom() && other.bottom() >= own.top();
        if (sibling != control && beside && other.left() > own.right())
            limit = qMin(limit, other.left() - gap);
    }
    return limit;
}

}  // namespace

// Outside any namespace, as Q_INIT_RESOURCE requires; keeps the static library's resources linked.
static void initProgramResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(notizenhorst);
        return true;
    }();
    Q_UNUSED(done);
}

void WindowTemplate::setUp(QWidget* form, QWidget* owner)
{
    form->setFont(templateFont(form));
    form->setWindowIcon(programIcon());
    convertDialogUnits(form);
    fitCaptions(form);
    // A resizable window grows from its template's size; below it the controls would overlap.
    if (form->property(resizableProperty).toBool())
        form->setMinimumSize(form->size());
    else
        form->setFixedSize(form->size());
    centreOver(form, owner);
    ResizeShares::attach(form);
    TitleFit::attach(form);
    stackFramesBelow(form);
}

QFont WindowTemplate::templateFont(const QWidget* form)
{
    const QString description = form ? form->property(fontProperty).toString() : QString();
    return WFont::fromDescription(description.isEmpty() ? QString::fromLatin1(defaultFont) : description).toQFont();
}

QIcon WindowTemplate::programIcon()
{
    static const QIcon icon = resourceIcon(QStringLiteral(":/icons/program.png"));
    return icon;
}

QIcon WindowTemplate::resourceIcon(const QString& path)
{
    initProgramResources();
    const QFileInfo file(path);
    const QString large =
        file.path() + QStringLiteral("/") + file.completeBaseName() + QStringLiteral("@2x.") + file.suffix();
    QIcon icon;
    for (const QString& name : {path, large}) {
        const QPixmap picture(name);  // "@2x" in the name makes a picture for double density
        if (picture.isNull())
            continue;
        icon.addPixmap(picture);
        icon.addPixmap(faded(picture), QIcon::Disabled);
    }
    return icon;
}

QWidget* WindowTemplate::control(const QWidget* form, int id)
{
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (controlId(widget) == id)
            return widget;
    return nullptr;
}

int WindowTemplate::controlId(const QWidget* control)
{
    bool ok = false;
    const int id = control->property(idProperty).toInt(&ok);
    return ok ? id : 0;
}

void WindowTemplate::convertDialogUnits(QWidget* form)
{
    const DialogUnits units(form->font());
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (controlId(widget) != 0)
            widget->setGeometry(units.toPixels(widget->geometry()));
    form->resize(units.toPixels(form->size()));
}

void WindowTemplate::fitCaptions(QWidget* form)
{
    const int gap = DialogUnits(form->font()).toPixelsX(1);
    QList<QWidget*> controls;
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (controlId(widget) != 0)
            controls.append(widget);
    for (QWidget* control : controls) {
        const int needed = captionWidth(control);
        if (needed <= control->width())
            continue;
        QList<QWidget*> siblings;
        for (QWidget* other : controls)
            if (other->parentWidget() == control->parentWidget())
                siblings.append(other);
        const int room = rightLimit(control, siblings, gap) - control->x();
        control->resize(qMax(control->width(), qMin(needed, room)), control->height());
    }
}

void WindowTemplate::stackFramesBelow(QWidget* form)
{
    for (QGroupBox* frame : form->findChildren<QGroupBox*>())
        if (controlId(frame) != 0)
            frame->lower();
}

void WindowTemplate::centreOver(QWidget* window, const QWidget* owner)
{
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect over = ownerWindow && ownerWindow->isVisible() ? ownerWindow->frameGeometry() : area;
    // Before its first showing a window knows no frame yet; the owner's frame is the best guess.
    QMargins frame = frameMargins(window);
    if (frame.isNull() && ownerWindow && ownerWindow->isVisible())
        frame = frameMargins(ownerWindow);
    QRect placed(QPoint(), window->size().grownBy(frame));
    placed.moveCenter(over.center());
    // A window centred over an owner near the screen edge still opens wholly on the screen.
    if (area.isValid()) {
        placed.moveRight(qMin(placed.right(), area.right()));
        placed.moveBottom(qMin(placed.bottom(), area.bottom()));
        placed.moveLeft(qMax(placed.left(), area.left()));
        placed.moveTop(qMax(placed.top(), area.top()));
    }
    // move() places the frame's top left corner.
    window->move(placed.topLeft());
}
