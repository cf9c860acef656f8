#pragma once

#include "data/WDaten.h"
#include "exchange/DialogAnswers.h"
#include "platform/WFont.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// What the exchange windows' tests share: a card index of 14 entries (entry 12 is "Test" /
// "Hallo" / "Meier"), a data file path "kartei.nhn" in a temporary folder (handed to the windows), the message boxes
// and the common dialogs answered.
class ExchangeFixture : public ::testing::Test
{
protected:
    ExchangeFixture()
    {
        for (int n = 1; n <= 14; ++n) {
            SDaten e;
            e[SDaten::Text] = n == 12 ? QString("Hallo") : QString("Text %1").arg(n);
            e[SDaten::Title] = n == 12 ? QString("Test") : QString("Titel %1").arg(n);
            if (n == 12)
                e[SDaten::Author] = "Meier";
            data.AppendEntry(e);
        }
        data.SetCurrentEntry(12);
        owner.setGeometry(100, 80, 600, 400);
    }

    QString file(const QString& name) const { return dir.filePath(name); }
    // The open card index's data file, as the main window hands it to the windows.
    QString dataFile() const { return file("kartei.nhn"); }
    QString settingsFile() const { return dir.filePath("notizenhorst.ini"); }
    void makeSettingsFile() const
    {
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Einstellungen]\r\n");
    }
    QString settingsText() const
    {
        QFile f(settingsFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    template <typename T>
    T* child(QWidget* form, const char* name)
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(QWidget* form, const char* name) { child<QAbstractButton>(form, name)->click(); }
    void setText(QWidget* form, const char* name, const QString& text) { child<QLineEdit>(form, name)->setText(text); }
    // The controls that take input now (the others are held off or hidden).
    static QStringList usableControls(QWidget* form)
    {
        QStringList names;
        for (QWidget* control : form->findChildren<QWidget*>())
            if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(form) && control->isEnabled())
                names.append(control->objectName());
        return names;
    }
    // The font and layout buttons of the print dialog and the text export: the font dialog answers
    // `answers.font`; the layout dialog gets 4 blank lines between entries and "OK".
    void chooseFontAndLayout(QWidget* form)
    {
        click(form, "cb_font");
        whenModal([&](QDialog* layout) {
            setText(layout, "textb_4", "4");
            click(layout, "cb_ok");
        });
        click(form, "cb_3");
    }
    // The blank lines between entries that the layout dialog opened from `form` starts with.
    QString shownBetweenEntries(QWidget* form)
    {
        QString shown;
        whenModal([&](QDialog* layout) {
            shown = child<QLineEdit>(layout, "textb_4")->text();
            click(layout, "cb_abbruch");
        });
        click(form, "cb_3");
        return shown;
    }
    // The settings file keeps the font chosen by chooseFontAndLayout under `fontKey` and its layout.
    void expectKeptFontAndLayout(const QString& fontKey) const
    {
        const QString settings = settingsText();
        for (const QString& line :
             {fontKey + "=" + WFont::fromQFont(*answers.font).description(), QString("Formatierung=2 1 2 4")})
            EXPECT_TRUE(settings.contains(line)) << line.toStdString() << "\n" << settings.toStdString();
    }
    // Temporary files of writes that did not finish.
    QStringList leftovers() const { return QDir(dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden); }
    QStringList titles() const
    {
        QStringList list;
        for (const MessageBox::Request& r : boxes.asked())
            list.append(r.title);
        return list;
    }

    QTemporaryDir dir;
    WDaten data;
    QWidget owner;
    MessageBoxHook boxes;
    DialogAnswers answers;
};
