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

    void queue(MessageBox::Answer answer) { answers_.append(answer); }
    const QList<MessageBox::Request>& asked() const { return asked_; }
    // The last box's title and text, or empty strings when none was asked.
    QString lastTitle() const;
    QString lastText() const;
    void clear() { asked_.clear(); }

private:
    MessageBox::Answer answer(const MessageBox::Request& request);

    MessageBox::Hook previous_;  // back in place when this hook ends, so hooks may nest
    QList<MessageBox::Answer> answers_;
    QList<MessageBox::Request> asked_;
};
