#pragma once

#include "lists/FormLitListe_Base.h"
#include "platform/WArray.h"
#include "platform/WString.h"

class WDaten;

// The literature list: the distinct author/source values as one text, sorted, each followed by
// an empty line, to copy, save or print. Mode 1 lists every entry's value, mode 2 only the values
// handed over (compared with letter case).
class FormLitListe : public FormLitListe_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "LitlisteKoordinaten";

    FormLitListe();

    // `dataFile` names the open card index's data file.
    void SetData(WDaten* data, int mode, const QString& dataFile);
    void SetAuthorList(const WArray<WString>& authors) { authorList = authors; }

    int mode = 1;
    WArray<WString> authorList;
    int saveFileType = 1;

    void BuildLiteratureList();
    void BuildLiteratureListFromAuthorList();
    // The text the window shows, with CR LF line ends.
    const QString& LiteratureText() const { return text_; }

    // The values, each followed by an empty line.
    [[nodiscard]] static QString JoinSorted(const QStringList& sorted);

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnMenuItem(int id) override;

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    void Build(bool onlyGiven);

    WDaten* data_ = nullptr;
    QString dataFile_;
    QString text_;
};
