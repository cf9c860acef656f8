#include "platform/widgets/OneLinePaste.h"

#include "platform/LineEnds.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

// Keeps what the user inserts to its first line. A validator sees each change before the box takes
// it, however the text came (keys, menu, middle button, drop); the box's undo steps tell an
// insertion by the user (one step more) from text the program sets (no steps), which stays whole.
class FirstLineOfInsertions : public QValidator
{
public:
    explicit FirstLineOfInsertions(QLineEdit* box) : QValidator(box), box_(box), before_(box->text()) {}

    State validate(QString& input, int& pos) const override
    {
        if (box_ && box_->isUndoAvailable() && LineEnds::holdsLineBreak(input))
            keepFirstLineOfInsertion(input, pos);
        before_ = input;
        return Acceptable;
    }

private:
    // The insertion ends at the caret: what lies behind it was there before.
    void keepFirstLineOfInsertion(QString& input, int& pos) const
    {
        const qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
        qsizetype start = 0;
        const qsizetype limit = std::min(end, before_.size() - (input.size() - end));
        while (start < limit && before_.at(start) == input.at(start))
            ++start;
        const QStringView inserted = QStringView(input).sliced(start, end - start);
        if (!LineEnds::holdsLineBreak(inserted))
            return;
        const QString kept = LineEnds::firstLineOf(inserted.toString());
        input = input.left(start) + kept + input.mid(end);
        pos = int(start + kept.size());
    }

    QPointer<QLineEdit> box_;
    mutable QString before_;
};

}  // namespace

void OneLinePaste::watchApplication()
{
    static QPointer<OneLinePaste> filter;
    if (filter || !qApp)
        return;
    filter = new OneLinePaste(qApp);
    qApp->installEventFilter(filter);
}

void OneLinePaste::watch(QLineEdit* box)
{
    if (!box->validator() && box->inputMask().isEmpty())
        box->setValidator(new FirstLineOfInsertions(box));
}

bool OneLinePaste::eventFilter(QObject* watched, QEvent* event)
{
    // Every widget is polished once before it is first shown; only the type is asked first.
    if (event->type() == QEvent::Polish)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            watch(box);
    return QObject::eventFilter(watched, event);
}
