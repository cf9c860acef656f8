/*
 * Resolves address into one URL that both CanOpen and OpenLink use, so the label opens only what
 * it reports as openable; an unparsable address or another scheme gives an empty URL.
 */
#include "controls/WebLink.h"

#include "platform/UrlOpener.h"

namespace {

bool isAcceptedScheme(const QString& scheme)
{
    static const QStringList accepted{"http", "https", "ftp", "news"};
    return accepted.contains(scheme, Qt::CaseInsensitive);
}

}  // namespace

QUrl WebLink::TargetUrl() const
{
    const QUrl url(address);
    if (!url.isValid() || !isAcceptedScheme(url.scheme()))
        return {};
    return url;
}

bool WebLink::CanOpen() const
{
    return TargetUrl().isValid();
}

bool WebLink::OpenLink()
{
    const QUrl url = TargetUrl();
    return url.isValid() && UrlOpener::Open(url);
}
