#pragma once

#include "controls/LinkLabel.h"

#include <QString>
#include <QUrl>

// A link label that opens a web address in the user's browser. Only an address with a web or
// news scheme is opened; anything else (a local file, a script address) leaves the label
// inert, since the address comes from outside the code that shows it.
class WebLink : public LinkLabel
{
    Q_OBJECT

public:
    using LinkLabel::LinkLabel;

    // The address as it would be opened; invalid when it may not be opened.
    [[nodiscard]] QUrl TargetUrl() const;

    QString address;

protected:
    bool OpenLink() override;
    bool CanOpen() const override;
};
