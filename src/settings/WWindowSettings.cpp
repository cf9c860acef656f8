#include "settings/WWindowSettings.h"

#include "platform/IniFile.h"
#include "platform/ProfileNumbers.h"
#include "settings/WindowPlacement.h"

#include <QWidget>

namespace {

const QString kRectKey = QStringLiteral("Koordinaten");
const QString kMaximizedKey = QStringLiteral("Maximized");
const QString kNotFound = QStringLiteral("NOT_FOUND");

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
    if (window_->isMinimized())
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    return saved;
}
