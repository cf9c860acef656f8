/*
 * Builds a mailto URL from the address, subject and body fields, and hands it to the platform
 * opener when the label is used.
 */
#include "controls/MailToLink.h"

#include "platform/UrlOpener.h"

QUrl MailToLink::BuildUrl() const
{
    QByteArray url = "mailto:" + QUrl::toPercentEncoding(address, "@");
    char separator = '?';
    const auto addParameter = [&](const char* name, const QString& value) {
        if (value.isEmpty())
            return;
        url += separator;
        url += name;
        url += '=';
        url += QUrl::toPercentEncoding(value);
        separator = '&';
    };
    addParameter("subject", subject);
    addParameter("body", body);
    // StrictMode turns a malformed encoded string into an invalid URL.
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

bool MailToLink::OpenLink()
{
    return UrlOpener::Open(BuildUrl());
}
