#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>

// A label that opens an address when clicked: the link font, a link cursor and three text
// colours (normal, while the button is held, after the link was used). A colour not set is the
// palette's link colour (after use its visited-link colour); every colour is shown readable on the
// label's background, also after the desktop's palette changes. The address is opened when the
// button goes up over the label after it went down there.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    bool SetUnderline(bool on);
    bool SetLinkCursor(const QCursor& cursor);
    bool SetLinkColor(const QColor& color);
    bool SetVisitedColor(const QColor& color);
    bool SetActiveColor(const QColor& color);

    bool IsVisited() const { return visited_; }

protected:
    // Opens the address; false when there was nothing it may open.
    virtual bool OpenLink() = 0;
    // A label without an address it may open ignores the button.
    virtual bool CanOpen() const { return true; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor currentColor() const;
    void showCurrentColor();

    bool pressed_ = false;
    bool visited_ = false;
    QColor normalColor_;
    QColor visitedColor_;
    QColor activeColor_;
};
