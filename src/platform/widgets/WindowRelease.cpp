#include "platform/widgets/WindowRelease.h"

#include "platform/HeapPolicy.h"

#include <QDialog>

void WindowRelease::Attach(QDialog* window, std::function<void()> release)
{
    QObject::connect(window, &QDialog::finished, window, [release = std::move(release)] {
        release();
        HeapPolicy::ReturnFreed();
    });
}
