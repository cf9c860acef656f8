#pragma once

#include <QObject>

class QWidget;

// Keeps a window built from a template at least as wide as its title: the window manager cuts a
// title wider than the window's title bar, and titles set by the window's own opening steps (or
// later) are often longer than the template's. A window that grows keeps its controls where its
// resize shares put them; a window of fixed size keeps them in the middle.
class TitleFit : public QObject
{
    Q_OBJECT
public:
    // Fits `window` now and after each change of its title.
    static void attach(QWidget* window);

    // The width `window` needs to show its title whole: the title in the desktop's font, bold, and room
    // for the window manager's icon and buttons.
    static int neededWidth(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TitleFit(QWidget* window);
    void fit();

    QWidget* window_;
};
