/*
 * Installs itself as MessageBox's hook for as long as it lives and records every request it is
 * given. Questions take the first queued answer, or their default when the queue is empty; other
 * boxes get Ok.
 */
#include "platform/widgets/MessageBoxHook.h"

MessageBoxHook::MessageBoxHook()
{
    // The lambda captures this, so the destructor must put the previous hook back before the
    // object goes.
    previous_ = MessageBox::setHook([this](const MessageBox::Request& request) { return answer(request); });
}

MessageBoxHook::~MessageBoxHook()
{
    // What comes back is this hook itself, which ends here.
    (void)MessageBox::setHook(std::move(previous_));
}

QString MessageBoxHook::lastTitle() const
{
    return asked_.isEmpty() ? QString() : asked_.last().title;
}

QString MessageBoxHook::lastText() const
{
    return asked_.isEmpty() ? QString() : asked_.last().text;
}

MessageBox::Answer MessageBoxHook::answer(const MessageBox::Request& request)
{
    asked_.append(request);
    // Only questions use up a queued answer, so an information box between two questions leaves
    // the queue as it was.
    const bool question = request.kind == MessageBox::Kind::YesNo || request.kind == MessageBox::Kind::YesNoCancel;
    if (!question)
        return MessageBox::Answer::Ok;
    if (!answers_.isEmpty())
        return answers_.takeFirst();
    return request.defaultAnswer;
}
