#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace fixtures {

// While it lives every key a test types into a list counts to one type-ahead search, however slowly
// a busy machine delivers the keys.
class OneTypeAheadSearch
{
public:
    OneTypeAheadSearch() { QApplication::setKeyboardInputInterval(60 * 1000); }
    ~OneTypeAheadSearch() { QApplication::setKeyboardInputInterval(kept_); }
    OneTypeAheadSearch(const OneTypeAheadSearch&) = delete;
    OneTypeAheadSearch& operator=(const OneTypeAheadSearch&) = delete;

private:
    const int kept_ = QApplication::keyboardInputInterval();
};

// Types `keys` into `list` key by key as the user does, a blank as the Space key.
inline void typeIntoList(QWidget* list, const QString& keys)
{
    for (const QChar key : keys) {
        if (key == QLatin1Char(' '))
            QTest::keyClick(list, Qt::Key_Space);
        else
            QTest::keyClicks(list, QString(key));
    }
}

}  // namespace fixtures
