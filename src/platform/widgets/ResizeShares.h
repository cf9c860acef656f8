#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>
#include <vector>

// Moves and stretches the controls of a resizable window by their resize shares: four
// percentages of the window's change of size (move right, move down, grow wider, grow taller),
// kept in the template as the dynamic property "resizeShares" ("x,y,w,h").
//
// Each control keeps a base geometry at a base size of its container, and its geometry at any
// container size is the base plus its shares of the difference, each product cut toward zero.
// The rule depends only on the size, so growing and shrinking back gives the same pixels and a
// control's place at any other size can be told without moving it. A window that moves
// controls itself makes their new places the base (`rebase`).
class ResizeShares : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* property = "resizeShares";

    // Follows `container`'s size from now on, for every descendant control that has shares; the
    // controls' present places are the base at the container's present size.
    static ResizeShares* attach(QWidget* container);

    // Gives every control its geometry for a container of `size` (the event filter calls it on
    // every resize), then reports `laidOut`.
    void layOut(QSize size);
    // The size the controls were last laid out for.
    QSize laidOutSize() const { return laidOutSize_; }

    // Where `control` lies in a container of `size`; a control without shares where it is now.
    QRect geometryAt(const QWidget* control, QSize size) const;

    // The smallest size from `wished` up to the present one at which the shares of the controls
    // attached to `container` keep each of them inside it and no two that lie apart now overlap
    // (`wished` itself for a container without shares).
    static QSize leastSize(const QWidget* container, QSize wished);

    // `control` lies at `geometry` when the container has `size`: its new base.
    void rebase(const QWidget* control, const QRect& geometry, QSize size);

signals:
    // After `layOut`, for the window to adjust what the shares alone cannot keep sound.
    void laidOut(QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ResizeShares(QWidget* container);

    struct Control {
        QPointer<QWidget> widget;
        std::array<int, 4> shares{};
        QRect base;
        QSize baseSize;
    };

    const Control* find(const QWidget* control) const;
    bool keepsControlsApart(QSize size) const;
    static QRect scaled(const Control& control, QSize size);

    QWidget* container_;
    QSize laidOutSize_;
    std::vector<Control> controls_;
};
