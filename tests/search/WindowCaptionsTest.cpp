// Every caption of the list and title windows shows whole in the fonts of this machine: the
// templates give sizes in dialog units of one face, and a wider substitute must not cut a text.
#include "data/WDaten.h"
#include "lists/FormAuliste.h"
#include "lists/FormStichlistFilter.h"
#include "lists/FormStichliste.h"
#include "lists/FormStichwahl.h"
#include "lists/WSharedFunctions.h"
#include "platform/widgets/MessageBoxHook.h"
#include "platform/widgets/WindowTemplate.h"
#include "search/FormShowTitles.h"
#include "settings/WSettings.h"
#include "support/CountedRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The room a control gives its caption (where the style draws and clips it), or an empty
// rectangle for a control without a one-line caption; `caption` receives the text.
QRect captionRoom(const QWidget* control, QString& caption)
{
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (button) {
        caption = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = caption;
        const auto* push = qobject_cast<const QPushButton*>(control);
        // Default and auto-default buttons get this feature set so subElementRect measures them as
        // drawn.
        if (push && (push->autoDefault() || push->isDefault()))
            option.features |= QStyleOptionButton::AutoDefaultButton;
        // A button that is neither a push button nor a check box is measured as a radio button.
        const QStyle::SubElement element = push                                     ? QStyle::SE_PushButtonContents
                                           : qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                                                    : QStyle::SE_RadioButtonContents;
        return caption.isEmpty() ? QRect() : button->style()->subElementRect(element, &option, button);
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        caption = label->text();
        // Labels that wrap are skipped, since their text may take several lines.
        return caption.isEmpty() || label->wordWrap() ? QRect() : label->contentsRect();
    }
    return {};
}

// What is cut in `window`: each shown caption wider than its room, each shown captioned control
// that reaches out of the window, each caption that another shown control covers.
QStringList cutCaptions(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> shown;
    // Only controls with a template id that are visible within the window are checked, which
    // leaves out children that no template placed.
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (WindowTemplate::controlId(widget) != 0 && widget->isVisibleTo(window))
            shown.append(widget);
    for (QWidget* control : shown) {
        QString caption;
        const QRect room = captionRoom(control, caption);
        if (room.isEmpty())
            continue;
        const QRect inWindow(control->mapTo(window, QPoint()), control->size());
        // The control's own rectangle, in window coordinates, must lie wholly inside the window.
        if (!window->rect().contains(inWindow))
            faults << control->objectName() + QStringLiteral(" reaches out of the window");
        // TextShowMnemonic measures the caption as drawn, without the ampersand that marks the
        // shortcut.
        const QSize needed = control->fontMetrics().size(Qt::TextShowMnemonic, caption);
        if (room.width() < needed.width())
            faults << QStringLiteral("%1 \"%2\": %3 of %4 pixels")
                          .arg(control->objectName(), caption)
                          .arg(room.width())
                          .arg(needed.width());
        // Where the caption stands: at the start of its room, in the middle of its height.
        QRect text(QPoint(), needed);
        text.moveCenter(room.center());
        text.moveLeft(room.left());
        // Shifts the text rectangle from control coordinates into the parent's coordinates, where
        // the siblings' geometry() is given.
        text.translate(control->pos());
        // Only siblings under the same parent are compared, because their geometries share one
        // coordinate system.
        for (const QWidget* other : shown)
            if (other != control && other->parentWidget() == control->parentWidget()
                && other->geometry().intersects(text))
                faults << control->objectName() + QStringLiteral(" is covered by ") + other->objectName();
    }
    return faults;
}

// Checks the modal window of class `Window` once `ready` says it is up, then ends it.
template <typename Window>
void checkWhenReady(QStringList& faults, const std::function<bool(Window*)>& ready)
{
    // Fires once the event loop turns. While no modal window of this class is active, or `ready`
    // still says no, the check queues itself again. `faults` is captured by reference, which holds
    // because Create does not return before done(0).
    QTimer::singleShot(0, [&faults, ready] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !ready(window)) {
            checkWhenReady<Window>(faults, ready);
            return;
        }
        faults = cutCaptions(window);
        // Ends the modal run so that the caller's Create returns.
        window->done(0);
    });
}

template <typename Window>
void checkWhenUp(QStringList& faults)
{
    checkWhenReady<Window>(faults, [](Window*) { return true; });
}

template <typename Window>
void checkWhenBuilt(QStringList& faults)
{
    checkWhenReady<Window>(faults, [](Window* window) { return window->IsBuilt(); });
}

// A card index of two entries with title, author and keywords.
std::unique_ptr<WDaten> cardIndex()
{
    auto data = std::make_unique<WDaten>();
    for (const QString& name : {QStringLiteral("Meier"), QStringLiteral("Stadtarchiv")}) {
        SDaten entry;
        entry[SDaten::Title] = WString(QStringLiteral("Über ") + name);
        entry[SDaten::Author] = WString(name);
        entry[SDaten::Keywords] = WString(QStringLiteral("Haus,") + name);
        entry[SDaten::Text] = WString(QStringLiteral("Haus und Hof von ") + name);
        data->AppendEntry(entry);
    }
    return data;
}

// Per-case state: a two-entry card index, shared functions, a settings file in a temporary
// directory, and the faults that were found.
struct Opened {
    std::unique_ptr<WDaten> data = cardIndex();
    WSharedFunctions shared;
    QTemporaryDir dir;
    WSettings settings;
    QStringList faults;

    Opened() { settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini"))); }
};

struct CaptionCase {
    const char* window;
    std::function<void(Opened&)> open;  // opens the window and leaves its faults in `Opened::faults`
};

// Lets gtest print a case by its window name in failure messages.
void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.window;
}

class WindowCaptionsTest : public ::testing::TestWithParam<CaptionCase>
{
protected:
    MessageBoxHook boxes;
};

// Each case opens its windows and leaves every cut caption in `faults`; the joined list becomes
// the failure message.
TEST_P(WindowCaptionsTest, EveryCaptionShowsWholeInsideTheWindow)
{
    Opened opened;
    GetParam().open(opened);
    EXPECT_TRUE(opened.faults.isEmpty()) << opened.faults.join(QStringLiteral("\n")).toStdString();
}

void chooser(Opened& o, const std::function<void(FormStichwahl&)>& hand)
{
    FormStichwahl window;
    hand(window);
    // The chooser fills itself after opening, so the check waits until it is built and no longer
    // busy.
    checkWhenReady<FormStichwahl>(o.faults, [](FormStichwahl* w) { return w->IsBuilt() && !w->IsBusy(); });
    (void)window.Create(nullptr);  // ended by the check
}

const CaptionCase kWindows[] = {
    {"keyword chooser for results",
     [](Opened& o) { chooser(o, [&](FormStichwahl& w) {
                         w.SetDataForResults(o.data.get(), &o.shared, {1, 2});
                     }); }},
    {"keyword chooser plain",
     [](Opened& o) {
         chooser(o, [&](FormStichwahl& w) { w.SetData(o.data.get(), &o.shared, false, WString(), false); });
     }},
    {"keyword chooser with proposals",
     [](Opened& o) {
         chooser(o, [&](FormStichwahl& w) { w.SetData(o.data.get(), &o.shared, true, WString(u"Haus Meier"), false); });
     }},
    {"author list for results",
     [](Opened& o) {
         FormAuliste window;
         window.SetDataForResults(o.data.get(), {1, 2});
         checkWhenUp<FormAuliste>(o.faults);
         (void)window.Create(nullptr);
     }},
    {"keyword list",
     [](Opened& o) {
         // Both modes of the keyword list are opened; each run collects into its own list, which
         // is then appended to the case's faults.
         for (int mode : {1, 2}) {
             fixtures::CountedRecords records;
             FormStichliste window{records.recorder()};
             window.SetData(o.data.get(), &o.shared, &o.settings, mode);
             QStringList faults;
             checkWhenBuilt<FormStichliste>(faults);
             (void)window.Create(nullptr);
             o.faults += faults;
         }
     }},
    {"list filter",
     [](Opened& o) {
         FormStichlistFilter window;
         checkWhenUp<FormStichlistFilter>(o.faults);
         (void)window.Create(nullptr);
     }},
    {"title list",
     [](Opened& o) {
         // The title list is created on a shown owner and checked straight after Create, without a
         // modal loop.
         QWidget owner;
         owner.show();
         fixtures::CountedRecords records;
         FormShowTitles window{records.recorder()};
         window.SetData(o.data.get(), &o.shared, &o.settings);
         ASSERT_TRUE(window.Create(&owner));
         o.faults = cutCaptions(&window);
         window.close();
     }},
};

// A test name keeps only the letters and digits of the window description, so "keyword list"
// becomes "keywordlist".
INSTANTIATE_TEST_SUITE_P(Windows, WindowCaptionsTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                             std::string name;
                             for (const char* c = info.param.window; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

}  // namespace
