#pragma once

#include <QList>

class QAction;
class QWidget;

// Makes one window's hot keys work in another window too (the main window's in its bookmark window),
// so a key the user knows does not stop working because a small window has the keyboard. Keys the
// other window uses itself stay its own: its own commands' keys and the plain keys of its controls.
class SharedHotKeys
{
public:
    static void Share(const QList<QAction*>& actions, QWidget* window);
};
