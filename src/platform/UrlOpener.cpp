#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace {

UrlOpener::Opener& replacement()
{
    static UrlOpener::Opener opener;
    return opener;
}

} // namespace

bool UrlOpener::Open(const QUrl& url)
{
    if (replacement())
        return replacement()(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener::Opener UrlOpener::SetOpener(Opener opener)
{
    return std::exchange(replacement(), std::move(opener));
}
