#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

// Collects the addresses the program hands to the desktop while it lives, so a test can check
// them without starting a browser or mail program.
class OpenedUrls
{
public:
    explicit OpenedUrls(bool accept = true)
        : previous_(UrlOpener::SetOpener([this, accept](const QUrl& url) {
              urls.append(url);
              return accept;
          }))
    {}
    ~OpenedUrls() { (void)UrlOpener::SetOpener(previous_); }  // gives back this collector's opener
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;

    QList<QUrl> urls;

private:
    UrlOpener::Opener previous_;
};
