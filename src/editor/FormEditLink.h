#pragma once

#include "editor/FormEditLink_Base.h"
#include "platform/WString.h"

#include <functional>

// The attachment editor: one line for a file path or a web or mail address, typed or chosen with
// the file dialog. It checks nothing; the edit box's text is the result.
class FormEditLink : public FormEditLink_Base
{
    Q_OBJECT
public:
    // Asks for a file, starting in the folder; returns its path, or an empty text when cancelled.
    using FileChooser = std::function<QString(const QString& folder)>;

    FormEditLink() = default;

    // The text to edit (empty for a new attachment) and the folder the file dialog starts in.
    void SetData(const WString& text, const QString& startFolder);
    // Replaces the file dialog (tests answer it themselves).
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // After the dialog: the edit box's text (read with result 1), and the folder of the file
    // chosen last, ending in "/" (kept also after cancel).
    WString linkText;
    QString folder;

protected:
    void OnCreate() override;
    void OnOk() override;
    void OnCancel() override;
    void OnBrowse() override;

private:
    QString ChooseFile();

    FileChooser chooseFile_;
};
