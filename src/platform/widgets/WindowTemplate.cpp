#include "platform/widgets/WindowTemplate.h"

#include "platform/WFont.h"
#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/ResizeShares.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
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
    if (!form->property(resizableProperty).toBool())
        form->setFixedSize(form->size());
    centreOver(form, owner);
    ResizeShares::attach(form);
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
