#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QMenu;

// One icon with a tip in the desktop's notification area; mouse actions on it come out as
// button signals for the owner. Without a tray host no icon can be shown: AddIcon then says
// so, and the owner must keep its window visible, or the user could not get it back.
class BSysTray : public QObject
{
    Q_OBJECT

public:
    // Tips are cut to this many characters.
    static constexpr int kMaxTipLength = 63;

    explicit BSysTray(QObject* parent = nullptr);
    ~BSysTray() override;

    // Whether the desktop has a notification area right now.
    static bool IsAvailable();
    // Replaces the test for a tray host; an empty function restores the desktop's. For tests.
    [[nodiscard]] static std::function<bool()> SetAvailabilityCheck(std::function<bool()> check);

    // False, and nothing shown, without a tray host.
    [[nodiscard]] bool AddIcon(const QIcon& icon, const QString& tip);
    [[nodiscard]] bool ShowIcon(bool show);
    // Removes the icon from the notification area; AddIcon can show it again.
    void RemoveIcon();
    bool IsIconShown() const;

    // False while no icon is shown.
    bool SetIcon(const QIcon& icon);
    bool SetTip(const QString& text);
    QString GetTip() const;

    // A double click runs the menu's default action. The menu stays the caller's.
    void SetPopupMenu(QMenu* menu);

    // Turns an activation of the icon into the button signals.
    void ProcessMessage(QSystemTrayIcon::ActivationReason reason);

signals:
    void LeftButtonUp(QPoint position);
    void RightButtonUp(QPoint position);
    void LeftButtonDouble(QPoint position);

private:
    void OnLeftButtonDouble();

    std::unique_ptr<QSystemTrayIcon> icon_;
    QMenu* popupMenu_ = nullptr;
};
