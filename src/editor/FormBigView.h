#pragma once

#include "editor/FormBigView_Base.h"
#include "platform/WString.h"

#include <QColor>
#include <QFont>

class WDaten;

// The full view "Vollansicht": one text shown large and read-only with its format tags
// rendered, beside its owner. The owner keeps one instance, creates the window when it is not
// open and otherwise replaces its text; the font size chosen stays for later texts.
class FormBigView : public FormBigView_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "BigViewKoordinaten";
    // The font-size commands stay within these sizes (points).
    static constexpr int kSmallestPoints = 6;
    static constexpr int kLargestPoints = 96;

    FormBigView() = default;

    void SetData(const WString& text, const QFont& font, const QColor& background, WDaten* cardIndex);
    // The settings file holding the window's placement.
    void SetSettingsFile(const QString& path) { settingsFile_ = path; }
    // Replaces the text of the open window; font and colour stay.
    void SetText(const WString& text);
    bool IsOpen() const { return open_; }
    const QFont& DisplayFont() const { return font_; }

    void ChangeFontSize(int points);
    void ShowLineSpacingHelp();
    // Gives the paragraphs of the selection (the caret's one without a selection) a line height.
    void SetLineSpacing(int percent);

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnMenuItem(int id) override;
    void OnLineSpacingKey(int percent) override { SetLineSpacing(percent); }

private:
    void ShowText();

    bool open_ = false;
    WString text_;
    QFont font_;
    QColor background_;
    WDaten* cardIndex_ = nullptr;
    QString settingsFile_;
};
