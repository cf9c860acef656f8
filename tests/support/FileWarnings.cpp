/*
 * Routes the program's file warnings (category "notizenhorst.files", warning level and up) to the
 * innermost living FileWarnings, or fails the test when none lives; every other message goes on to
 * the handler installed before.
 */
#include "support/FileWarnings.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A stack threaded through `previous_`: each constructor pushes itself, each destructor restores
// what it replaced, so nested collectors must end in reverse order.
std::atomic<FileWarnings*> collector{nullptr};
QtMessageHandler previousHandler = nullptr;

bool isFileWarning(QtMsgType type, const QMessageLogContext& context)
{
    return type != QtDebugMsg && type != QtInfoMsg && context.category
           && qstrcmp(context.category, "notizenhorst.files") == 0;
}

}  // namespace

FileWarnings::FileWarnings() : previous_(collector.exchange(this)) {}

FileWarnings::~FileWarnings()
{
    collector.store(previous_);
}

QStringList FileWarnings::messages() const
{
    QMutexLocker lock(&mutex_);
    return messages_;
}

void FileWarnings::add(const QString& message)
{
    // Locked because the handler runs on whichever thread logs.
    QMutexLocker lock(&mutex_);
    messages_ << message;
}

void FileWarnings::installHandler()
{
    previousHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!isFileWarning(type, context)) {
                if (previousHandler)
                    previousHandler(type, context, text);
                return;
            }
            if (FileWarnings* current = collector.load())
                current->add(text);
            else
                ADD_FAILURE() << "unexpected warning: " << text.toStdString();
        });
}
