#pragma once

#include "controls/LinkLabel.h"

#include <QString>
#include <QUrl>

// A link label that opens the user's mail program with a prepared message.
class MailToLink : public LinkLabel
{
    Q_OBJECT

public:
    using LinkLabel::LinkLabel;

    // "mailto:" and the address, then "?" before the first and "&" between further parameters,
    // each value percent-encoded, so a subject or body can never add parameters of its own.
    [[nodiscard]] QUrl BuildUrl() const;

    QString address;
    QString subject;
    QString body;

protected:
    bool OpenLink() override;
};
