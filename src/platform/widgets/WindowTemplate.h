#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class QWidget;

// The common set-up of every window built from a template (a Qt Designer .ui in src/resources/):
// geometry in the template is in dialog units of the template font; each control carries its
// id in the dynamic property "id" and, in resizable windows, its resize shares.
class WindowTemplate
{
public:
    static constexpr const char* idProperty = "id";
    // An optional property of the top-level widget naming another template font.
    static constexpr const char* fontProperty = "templateFont";
    static constexpr const char* defaultFont = "8.MS Sans Serif";
    // A top-level property: true for windows the user may resize (the rest keep their size).
    static constexpr const char* resizableProperty = "resizable";

    // Font and program icon, dialog units to pixels, captions fitted, centred over `owner` (or the screen),
    // resize shares attached, the width kept to the title (TitleFit), group boxes below the controls
    // they frame. Run once after the uic set-up.
    static void setUp(QWidget* form, QWidget* owner);

    static QFont templateFont(const QWidget* form);
    static QIcon programIcon();
    // A picture of the program's resources (src/resources/notizenhorst.qrc), such as
    // ":/icons/toolbar/copy.png", with the double-density "@2x" file beside it when there is one,
    // and for each a faint grey form that shows disabled buttons as disabled on any style.
    static QIcon resourceIcon(const QString& path);

    // The control of `form` with that template id, or nullptr.
    static QWidget* control(const QWidget* form, int id);
    static int controlId(const QWidget* control);

    static void convertDialogUnits(QWidget* form);
    // Widens each caption control (push button, check box, radio button, one-line label) whose
    // caption the window's font makes wider than the template's dialog units allow, as far as the
    // next control on its right or the window's margin leaves room: the template sizes its
    // controls for one face, and fontconfig may substitute a wider one.
    static void fitCaptions(QWidget* form);
    // A group box is a frame drawn around the controls beside it in the template, which lists it
    // after them: below them in the stacking, so they, not the frame, take their clicks.
    static void stackFramesBelow(QWidget* form);
    static void centreOver(QWidget* window, const QWidget* owner);
};
