#pragma once

#include "platform/widgets/MessageBox.h"

#include <QList>

// Answers message boxes without showing them while it lives, and keeps what was asked.
// Questions take the queued answers in order; without one a box takes its default answer.
//
//     MessageBoxHook boxes;
//     boxes.queue(MessageBox::Answer::No);
//     ... run the code under test ...
//     ASSERT_EQ(boxes.asked().size(), 1);
//     EXPECT_EQ(boxes.asked()[0].title, "Fehler");
class MessageBoxHook
{
public:
    MessageBoxHook();
    ~MessageBoxHook();
    MessageBoxHook(const MessageBoxHook&) = delete;
    MessageBoxHook& operator=(const MessageBoxHook&) = delete;

    void queue(MessageBox::Answer answer) { m_answers.append(answer); }
    const QList<MessageBox::Request>& asked() const { return m_asked; }
    // The last box's title and text, or empty strings when none was asked.
    QString lastTitle() const;
    QString lastText() const;
    void clear() { m_asked.clear(); }

private:
    MessageBox::Answer answer(const MessageBox::Request& request);

    MessageBox::Hook m_previous;  // back in place when this hook ends, so hooks may nest
    QList<MessageBox::Answer> m_answers;
    QList<MessageBox::Request> m_asked;
};
