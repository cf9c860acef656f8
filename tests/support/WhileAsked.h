#pragma once

#include "platform/widgets/MessageBox.h"

#include <QString>

#include <functional>
#include <utility>

// Runs `look` while a box titled `title` is up, before the hook in place (the test's
// MessageBoxHook, which must exist first) answers it: what the program has done by the time it asks
// can be checked then. Boxes of other titles pass straight on.
class WhileAsked
{
public:
    WhileAsked(QString title, std::function<void()> look) : title_(std::move(title)), look_(std::move(look))
    {
        previous_ = MessageBox::setHook([this](const MessageBox::Request& request) {
            if (request.title == title_) {
                ++seen_;
                look_();
            }
            return previous_(request);
        });
    }
    ~WhileAsked() { (void)MessageBox::setHook(std::move(previous_)); }
    WhileAsked(const WhileAsked&) = delete;
    WhileAsked& operator=(const WhileAsked&) = delete;

    // How often a box of the title was up.
    int seen() const { return seen_; }

private:
    QString title_;
    std::function<void()> look_;
    MessageBox::Hook previous_;
    int seen_ = 0;
};
