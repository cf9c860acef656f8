/*
 * open hands the data, settings and search to SetData and creates the window. search then adds a
 * tab to the open window and runs the search there, so open must come first. rows reads the entry
 * numbers the window lists, command triggers a menu action by id, and the owner collects what the
 * window posts to it.
 */
#pragma once

#include "search/FormShow.h"

#include "controls/WListViewEx.h"
#include "data/WDaten.h"
#include "platform/widgets/MessageBoxHook.h"
#include "settings/WSettings.h"
#include "support/PrivateMessageOwner.h"

#include <QAction>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The result window over a card index of nine entries (texts and titles below, every author
// "Autor"), its settings file and data-file path in a temporary folder, and the message boxes
// answered.
namespace showtest {

inline SDaten entry(const QString& text, const QString& keywords, const QString& title, const QString& author = {})
{
    SDaten e;
    e[SDaten::Text] = text;
    e[SDaten::Keywords] = keywords;
    e[SDaten::Title] = title;
    e[SDaten::Author] = author;
    return e;
}

// Fills only the first term's slots; the other search parameters keep their defaults.
inline SearchParameters searchFor(const QString& terms, qint32 field, bool andLinked = true)
{
    SearchParameters p;
    p.searchTerm1 = terms;
    p.searchField1 = field;
    p.andLinked1 = andLinked;
    return p;
}

class FormShowFixture : public ::testing::Test
{
protected:
    FormShowFixture()
    {
        // Entry n: 1 Haus, 2 Baum, 3 Haus Garten, 4 Garten, 5 Haus, 6 nichts, 7 Haus, 8 x, 9 Haus
        const char* texts[] = {"ein Haus", "Baum", "Haus und Garten", "Garten", "Haus", "nichts", "Haus", "x", "Haus"};
        int n = 0;
        for (const char* text : texts) {
            ++n;
            // Entry n gets the keywords "kN,Haus", so every entry carries Haus as a keyword, while
            // only some texts hold it.
            data.AppendEntry(entry(QString::fromLatin1(text), QStringLiteral("k%1,Haus").arg(n),
                                   n == 3 ? QString() : QStringLiteral("Titel %1").arg(n), QStringLiteral("Autor")));
        }
        settings.SetFilePath(dir.filePath("notizenhorst.ini"));
        settings.Datenpfad = dir.filePath("Notizen.nhn");
        owner.setGeometry(50, 50, 800, 600);
        owner.show();
    }
    // A still-visible form is hidden before teardown.
    ~FormShowFixture() override
    {
        if (form.isVisible())
            form.hide();
    }

    void open(const SearchParameters& search)
    {
        form.SetData(&data, nullptr, &settings, search);
        ASSERT_TRUE(form.Create(&owner));
    }
    void search(const SearchParameters& p)
    {
        form.SetData(&data, nullptr, &settings, p);
        form.AddSearchTab();
        form.RunSearch();
    }
    template <typename T>
    T* control(const char* name) const
    {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
    WListViewEx* list() const { return control<WListViewEx>("lv_eintrag"); }
    QTabBar* tabs() const { return control<QTabBar>("tabctrl"); }
    QStringList tabCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < tabs()->count(); ++i)
            captions << tabs()->tabText(i);
        return captions;
    }
    WArray<long> rows() const { return form.ListedEntries(); }
    void command(int id) { form.MenuAction(id)->trigger(); }

    QTemporaryDir dir;
    WDaten data;
    WSettings settings;
    PrivateMessageOwner owner;
    FormShow form;
    MessageBoxHook boxes;
};

}  // namespace showtest
