#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

// A window built from a template. Its controls are made anew at every opening (so it shows the
// template's defaults plus what its set-data call handed over); the generated base of each window
// inherits the uic form class and implements SetupWindow: setupUi (which points the members at
// the new controls), WindowTemplate::setUp and the connections to the handlers.
class WDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WDialog(QWidget* owner = nullptr);

    // 1 after the window's OK action, 0 after cancel, the close box or Escape.
    int GetResult() const { return result(); }
    // Ends the window with this result (a modal run returns it).
    void EndDialog(int result) { done(result); }
    bool IsWindowOpen() const { return isVisible(); }
    QWidget* Owner() const { return parentWidget(); }
    // Posts the one-value notification to the owner (see PrivateMessage).
    void PostPrivateMessage(qint64 value);

    void reject() override;

signals:
    // Each opening, before the controls are made anew.
    void opening();

protected:
    virtual void SetupWindow() = 0;
    // The window's own opening steps, after the controls exist and before it is shown.
    virtual void OnCreate() {}
    // The close handler: true keeps the window open.
    virtual bool OnCloseQuery() { return false; }

    // Removes the last opening's controls, binds the window to `owner` and runs SetupWindow.
    void BuildWindow(QWidget* owner);

private:
    QList<QPointer<QObject>> templateObjects_;
};
