#pragma once

#include <QLineEdit>

// The key-entry control of the hot-key pages: it takes one key combination as the user presses
// it and holds it as hot-key modifier bits (1 Shift, 2 Ctrl, 4 Alt) and a virtual-key code
// (through VirtualKeys). Modifiers pressed alone give code 0. Tab and Shift+Tab without Ctrl or
// Alt still move the focus.
class HotKeyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    void SetHotKey(int modifiers, int virtualKey);
    int GetModifiers() const { return modifiers_; }
    int GetVirtualKey() const { return virtualKey_; }

    // The text the control shows for a combination ("Strg + Umschalt + S", "Keine").
    [[nodiscard]] static QString Describe(int modifiers, int virtualKey);

signals:
    // Every key press the control takes.
    void keyDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    int modifiers_ = 0;
    int virtualKey_ = 0;
};
