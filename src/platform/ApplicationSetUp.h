#pragma once

#include <QTranslator>

// The process-wide Qt settings the program runs with, made once the application object exists:
// its names, and Qt's own dialogs and buttons in German. Lives as long as the application object.
class ApplicationSetUp
{
public:
    ApplicationSetUp();
    ApplicationSetUp(const ApplicationSetUp&) = delete;
    ApplicationSetUp& operator=(const ApplicationSetUp&) = delete;

    // Whether Qt's German texts were found (qt6-translations-l10n); without them Qt speaks English.
    bool hasGermanQtTexts() const { return germanQtTexts_; }

private:
    QTranslator qtTranslator_;
    bool germanQtTexts_ = false;
};
