#include "platform/widgets/MessageBoxHook.h"

MessageBoxHook::MessageBoxHook()
{
    m_previous = MessageBox::setHook([this](const MessageBox::Request& request) { return answer(request); });
}

MessageBoxHook::~MessageBoxHook()
{
    // What comes back is this hook itself, which ends here.
    (void)MessageBox::setHook(std::move(m_previous));
}

QString MessageBoxHook::lastTitle() const
{
    return m_asked.isEmpty() ? QString() : m_asked.last().title;
}

QString MessageBoxHook::lastText() const
{
    return m_asked.isEmpty() ? QString() : m_asked.last().text;
}

MessageBox::Answer MessageBoxHook::answer(const MessageBox::Request& request)
{
    m_asked.append(request);
    const bool question = request.kind == MessageBox::Kind::YesNo || request.kind == MessageBox::Kind::YesNoCancel;
    if (!question)
        return MessageBox::Answer::Ok;
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return request.defaultAnswer;
}
