#pragma once

#include <QLocale>
#include <QTranslator>

// The process-wide Qt settings the program runs with, made once the application object exists:
// its names, the desktop entry its windows belong to, and Qt's own dialogs, buttons, numbers and
// dates in German, whatever the process's locale. Lives as long as the application object.
class ApplicationSetUp
{
public:
    ApplicationSetUp();
    ~ApplicationSetUp();
    ApplicationSetUp(const ApplicationSetUp&) = delete;
    ApplicationSetUp& operator=(const ApplicationSetUp&) = delete;

    // Whether Qt's German texts were found (qt6-translations-l10n); without them Qt speaks English.
    bool hasGermanQtTexts() const { return germanQtTexts_; }

    // The desktop entry's name without ".desktop" (window and entry match, on Wayland too).
    static inline const QString kDesktopFileName = QStringLiteral("notizenhorst");

private:
    QTranslator qtTranslator_;
    bool germanQtTexts_ = false;
    QLocale previousLocale_;
};
