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
    m_settingsFile = settingsFile;
    m_section = section;
    m_window = window;
}

int WWindowSettings::LoadPosition()
{
    IniFile file(m_settingsFile);
    if (!file.exists() || !file.load())
        return kNormal;
    const QString rect = file.value(m_section, kRectKey, kNotFound);
    if (rect != kNotFound && m_window) {
        const QList<int> numbers = ProfileNumbers::parse(rect, 4);
        WindowPlacement::apply(*m_window, QRect(numbers[0], numbers[1], numbers[2], numbers[3]));
    }
    return file.value(m_section, kMaximizedKey, kNotFound) == u"1" ? kMaximized : kNormal;
}

bool WWindowSettings::SavePosition(int showState, QString* error)
{
    IniFile file(m_settingsFile);
    if (!file.load(error))
        return false;
    // Numbers under the windows' own section names: setValue never refuses them.
    if (showState != kNotStored)
        (void)file.setValue(m_section, kMaximizedKey, showState == kMaximized ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_window) {
        const QRect rect = WindowPlacement::rectOf(*m_window);
        (void)file.setValue(m_section, kRectKey, ProfileNumbers::format({rect.left(), rect.top(), rect.width(), rect.height()}));
    }
    return file.save(error);
}
