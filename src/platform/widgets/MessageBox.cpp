#include "platform/widgets/MessageBox.h"

#include "platform/widgets/FocusReturn.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <utility>

namespace {

MessageBox::Hook& installedHook()
{
    static MessageBox::Hook hook;
    return hook;
}

MessageBox::Report& currentReport()
{
    static MessageBox::Report report = MessageBox::Report::InBox;
    return report;
}

// With their letters, as Qt's own German "Ja" and "Nein": Alt+J / Alt+N, or J / N alone in a box.
const QString kYesText = QStringLiteral("&Ja");
const QString kNoText = QStringLiteral("&Nein");

QMessageBox::Icon iconOf(MessageBox::Kind kind)
{
    switch (kind) {
    case MessageBox::Kind::Information: return QMessageBox::Information;
    case MessageBox::Kind::Warning: return QMessageBox::Warning;
    case MessageBox::Kind::Error: return QMessageBox::Critical;
    case MessageBox::Kind::YesNo:
    case MessageBox::Kind::YesNoCancel: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString answerText(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Answer::Yes: return QStringLiteral("Ja");
    case MessageBox::Answer::No: return QStringLiteral("Nein");
    case MessageBox::Answer::Cancel: return QStringLiteral("Abbrechen");
    case MessageBox::Answer::Ok: break;
    }
    return QStringLiteral("OK");
}

bool isQuestion(MessageBox::Kind kind)
{
    return kind == MessageBox::Kind::YesNo || kind == MessageBox::Kind::YesNoCancel;
}

}  // namespace

void MessageBox::information(QWidget* parent, const QString& title, const QString& text)
{
    ask(parent, {Kind::Information, title, text, Answer::Ok});
}

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text)
{
    ask(parent, {Kind::Warning, title, text, Answer::Ok});
}

void MessageBox::error(QWidget* parent, const QString& title, const QString& text)
{
    ask(parent, {Kind::Error, title, text, Answer::Ok});
}

MessageBox::Answer MessageBox::yesNo(QWidget* parent, const QString& title, const QString& text, Answer defaultAnswer)
{
    return ask(parent, {Kind::YesNo, title, text, defaultAnswer});
}

MessageBox::Answer MessageBox::yesNoCancel(QWidget* parent, const QString& title, const QString& text,
                                           Answer defaultAnswer)
{
    return ask(parent, {Kind::YesNoCancel, title, text, defaultAnswer});
}

MessageBox::Hook MessageBox::setHook(Hook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

bool MessageBox::hasHook()
{
    return static_cast<bool>(installedHook());
}

MessageBox::Reporting::Reporting(Report report) : before_(std::exchange(currentReport(), report)) {}

MessageBox::Reporting::~Reporting()
{
    currentReport() = before_;
}

MessageBox::Answer MessageBox::ask(QWidget* parent, const Request& request)
{
    // Before the hook: a test sees that nothing was shown.
    if (currentReport() == Report::ToErrorOutput)
        return write(request);
    if (installedHook())
        return installedHook()(request);
    return show(parent, request);
}

MessageBox::Answer MessageBox::write(const Request& request)
{
    // The error output is what keeps the word once the program has gone.
    const QString lines = QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fprintf(stderr, "notizenhorst: %s\n%s\n", qUtf8Printable(request.title), qUtf8Printable(lines));
    if (isQuestion(request.kind))
        std::fprintf(stderr, "Ohne Nachfrage beantwortet: \"%s\"\n",
                     qUtf8Printable(answerText(request.defaultAnswer)));
    return request.defaultAnswer;
}

MessageBox::Answer MessageBox::show(QWidget* parent, const Request& request)
{
    // Over the window the user works in even when the caller's window has gone or was none, so the
    // window manager keeps the box above it and the keyboard goes back there.
    QMessageBox box(iconOf(request.kind), request.title, request.text, QMessageBox::NoButton,
                    FocusReturn::ParentFor(parent));
    box.setTextFormat(Qt::PlainText);

    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* ok = nullptr;
    switch (request.kind) {
    case Kind::YesNo:
        yes = box.addButton(kYesText, QMessageBox::YesRole);
        no = box.addButton(kNoText, QMessageBox::NoRole);
        box.setEscapeButton(no);
        break;
    case Kind::YesNoCancel:
        yes = box.addButton(kYesText, QMessageBox::YesRole);
        no = box.addButton(kNoText, QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    default:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    }
    if (request.defaultAnswer == Answer::No && no)
        box.setDefaultButton(qobject_cast<QPushButton*>(no));
    else if (request.defaultAnswer == Answer::Cancel && cancel)
        box.setDefaultButton(qobject_cast<QPushButton*>(cancel));
    else if (yes)
        box.setDefaultButton(qobject_cast<QPushButton*>(yes));

    // A box that tells how work ended while the user was away, or answers a request from outside,
    // leaves the keyboard where it is: FocusReturn prepares it as it shows (WorkEndWhileAway).
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return cancel ? Answer::Cancel : (no ? Answer::No : Answer::Ok);
    if (clicked == yes)
        return Answer::Yes;
    if (clicked == no)
        return Answer::No;
    if (clicked == cancel)
        return Answer::Cancel;
    return Answer::Ok;
}
