#include "settings/WWindowSettings.h"

#include "platform/IniFile.h"
#include "platform/ProfileNumbers.h"
#include "settings/WindowPlacement.h"

#include <QEvent>
#include <QWidget>

namespace {

const QString kRectKey = QStringLiteral("Koordinaten");
const QString kMaximizedKey = QStringLiteral("Maximized");
const QString kNotFound = QStringLiteral("NOT_FOUND");

void liftMinimised(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

// Lifts a closing window's minimised state once it is hidden. Lifted while it is still on the
// screen, the window manager would restore it, and with it the window it stands over (a minimised
// main window that waits for its editor to close before it goes to the tray).
class LiftMinimisedOnceHidden : public QObject
{
public:
    explicit LiftMinimisedOnceHidden(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            liftMinimised(*static_cast<QWidget*>(watched));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void WWindowSettings::Init(const QString& settingsFile, const WString& section, QWidget* window)
{
    settingsFile_ = settingsFile;
    section_ = section;
    window_ = window;
}

int WWindowSettings::LoadPosition()
{
    IniFile file(settingsFile_);
    if (!file.exists() || !file.load())
        return kNormal;
    const QString rect = file.value(section_, kRectKey, kNotFound);
    if (rect != kNotFound && window_) {
        const QList<int> numbers = ProfileNumbers::parse(rect, 4);
        WindowPlacement::apply(*window_, QRect(numbers[0], numbers[1], numbers[2], numbers[3]));
    }
    return file.value(section_, kMaximizedKey, kNotFound) == u"1" ? kMaximized : kNormal;
}

bool WWindowSettings::SavePosition(int showState, QString* error)
{
    IniFile file(settingsFile_);
    if (!file.load(error))
        return false;
    // Numbers under the windows' own section names: setValue never refuses them.
    if (showState != kNotStored)
        (void)file.setValue(section_, kMaximizedKey,
                            showState == kMaximized ? QStringLiteral("1") : QStringLiteral("0"));
    if (window_) {
        const QRect rect = WindowPlacement::rectOf(*window_);
        (void)file.setValue(section_, kRectKey,
                            ProfileNumbers::format({rect.left(), rect.top(), rect.width(), rect.height()}));
    }
    return file.save(error);
}

bool WWindowSettings::SaveAtClose(QString* error)
{
    if (!window_)
        return SavePosition(kNotStored, error);
    const bool maximised = window_->windowState().testFlag(Qt::WindowMaximized);
    const bool saved = SavePosition(maximised ? kMaximized : kNormal, error);
    if (!window_->isMinimized())
        return saved;
    if (window_->isVisible())
        new LiftMinimisedOnceHidden(window_);
    else
        liftMinimised(*window_);
    return saved;
}
