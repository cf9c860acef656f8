#pragma once

#include "data/WDaten.h"
#include "lists/ListOutput.h"
#include "support/HeldWork.h"
#include "support/TypingIntoLists.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace liststest {

// A card index whose entry n carries values[n - 1] in `field`.
inline std::unique_ptr<WDaten> cardIndexWith(SDaten::Field field, const QStringList& values)
{
    auto data = std::make_unique<WDaten>();
    for (const QString& value : values) {
        SDaten entry;
        entry[field] = WString(value);
        data->AppendEntry(entry);
    }
    return data;
}

// Runs `drive` on the modal dialog `Window` once it is up and `ready` says so; the dialog is
// ended with -1 when `drive` leaves it open, so a failing test never waits for input.
template <typename Window>
void whenReady(const std::function<bool(Window*)>& ready, const std::function<void(Window*)>& drive)
{
    QTimer::singleShot(0, [ready, drive] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !ready(window)) {
            whenReady<Window>(ready, drive);
            return;
        }
        drive(window);
        if (window->isVisible())
            window->done(-1);
    });
}

template <typename Window>
void whenUp(const std::function<void(Window*)>& drive)
{
    whenReady<Window>([](Window*) { return true; }, drive);
}

using fixtures::OneTypeAheadSearch;
using fixtures::typeIntoList;

// Holds every worker build at its start while it lives.
using HeldBuild = HeldWork;

// What the user-interface thread may do to the card index while a window's worker reads it:
// every entry's keywords replaced by "Neu", and so many entries appended that the list moves.
inline void replaceEveryKeyword(WDaten& data)
{
    for (long i = 0; i < long(data.GetEntryCount()); ++i) {
        SDaten entry = data.GetEntry(i);
        entry[SDaten::Keywords] = WString(u"Neu");
        data.SetEntry(entry, i);
    }
    for (int i = 0; i < 1000; ++i) {
        SDaten entry;
        entry[SDaten::Keywords] = WString(u"Neu");
        data.AppendEntry(entry);
    }
}

// Answers the save, font and print dialogs of the lists while it lives.
class OutputDialogs
{
public:
    OutputDialogs()
        : save_(ListOutput::SetSaveDialog([this](QWidget*, const QString& title, const QString& folder) {
              saveTitles.append(title);
              startFolders.append(folder);
              return saveAnswers.isEmpty() ? saveAnswer : saveAnswers.takeFirst();
          })),
          font_(ListOutput::SetFontDialog([this](QWidget*, const QString&, const QFont&) {
              ++fontAsked;
              return std::optional<QFont>();
          })),
          print_(ListOutput::SetPrintDialog([this](QWidget*, const QString& title, QPrinter& printer, unsigned) {
              printTitles.append(title);
              if (printFiles.isEmpty())
                  return false;
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(printFiles.takeFirst());
              return true;
          }))
    {}
    ~OutputDialogs()
    {
        (void)ListOutput::SetSaveDialog(save_);
        (void)ListOutput::SetFontDialog(font_);
        (void)ListOutput::SetPrintDialog(print_);
    }
    OutputDialogs(const OutputDialogs&) = delete;
    OutputDialogs& operator=(const OutputDialogs&) = delete;

    ListOutput::SaveChoice saveAnswer;
    QList<ListOutput::SaveChoice> saveAnswers;  // answered first, one a dialog, before `saveAnswer`
    QStringList printFiles;                     // one a dialog: a PDF file; none left: cancelled
    QStringList saveTitles;
    QStringList startFolders;
    QStringList printTitles;
    int fontAsked = 0;

private:
    ListOutput::SaveDialog save_;
    ListOutput::FontDialog font_;
    ListOutput::PrintDialog print_;
};

}  // namespace liststest
