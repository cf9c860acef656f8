/*
 * Shows a preview text in a small window. SetData stores the text, place and seconds, Create
 * builds the window hidden, and ShowPopup sizes it to the text and starts the hide timer. The hide
 * timer clears isOpen and closes the window. A click hides it at once and sets clicked, and the
 * click timer later clears both and closes it.
 */
#include "search/FormPopup.h"

#include "platform/widgets/ReadableColours.h"

#include <QGuiApplication>
#include <QScreen>

void FormPopup::SetData(const WString& text, QPoint position, int seconds)
{
    text_ = text;
    position_ = position;
    seconds_ = seconds;
}

bool FormPopup::Create(QWidget* owner)
{
    BuildWindow(owner);
    setModal(false);
    isOpen = true;
    clicked = false;
    return true;
}

void FormPopup::ShowPopup()
{
    constexpr int kMargin = 3;
    label_1->setText(text_);
    label_1->adjustSize();
    // The popup fits its text, also below its template's size.
    setMinimumSize(0, 0);
    // Adds ten pixels of padding horizontally and six vertically around the label's own size.
    resize(label_1->width() + 20, label_1->height() + 12);
    QPoint place = position_;
    const QScreen* screen = QGuiApplication::screenAt(position_);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Only the right edge is kept on the desktop; the popup may reach below the bottom.
    if (screen) {
        const QRect area = screen->availableGeometry();
        // E.g. with area right 1919, x 1800 and width 200, the right edge 2000 passes 1920, so x
        // becomes 1715, five pixels in from the edge.
        if (place.x() + width() > area.right() + 1)
            place.setX(area.right() + 1 - 5 - width());
    }
    move(place);
    ReadableColours::SetBackground(this, QColor(255, 255, 220), QPalette::Window);
    setAutoFillBackground(true);
    label_1->setGeometry(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin));
    show();
    hideTimer_.start(seconds_ * 1000);
}

void FormPopup::OnHideTimer()
{
    hideTimer_.stop();
    isOpen = false;
    close();
}

void FormPopup::OnLabelClick()
{
    hideTimer_.stop();
    // The popup is hidden, not closed, so isOpen stays true until the click timer runs out.
    hide();
    clicked = true;
    clickTimer_.start(kClickPauseMs);
}

void FormPopup::OnClickTimer()
{
    hideTimer_.stop();
    clickTimer_.stop();
    isOpen = false;
    clicked = false;
    close();
}
