#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <vector>

// Moves and stretches the controls of a resizable window by their resize shares: four
// percentages of the window's change of size (move right, move down, grow wider, grow taller),
// kept in the template as the dynamic property "resizeShares" ("x,y,w,h"). The remainders of
// the divisions by 100 are carried from one resize to the next, so small steps add up.
class ResizeShares : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* property = "resizeShares";

    // Follows `container`'s size from now on, for every descendant control that has shares.
    static ResizeShares* attach(QWidget* container);

    // Applies a change of size by hand (the event filter calls it on every resize).
    void apply(int dx, int dy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ResizeShares(QWidget* container);

    struct Control
    {
        QPointer<QWidget> widget;
        std::array<int, 4> shares{};
        std::array<int, 4> remainders{};
    };

    static int step(int delta, int share, int& remainder);

    QWidget* m_container;
    QSize m_lastSize;
    std::vector<Control> m_controls;
};
