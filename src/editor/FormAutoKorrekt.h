#pragma once

#include "editor/FormAutoKorrekt_Base.h"
#include "platform/WString.h"

class WKorrekt;
class WSettings;

// The autocorrect editor: shows every rule, adds and deletes rules and writes the list when it
// ends. Rules it makes are trimmed and lower-case (A-Z).
class FormAutoKorrekt : public FormAutoKorrekt_Base
{
    Q_OBJECT
public:
    FormAutoKorrekt() = default;

    // The shared rules, the settings (list font and colour) and the proposed wrong form.
    void SetData(WKorrekt* korrekt, WSettings* settings, const WString& proposal);

    static const QString kDuplicateTitle;
    static const QString kDuplicateText;

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnTextChange() override;
    void OnListClick() override;
    void OnAdd() override;
    void OnDelete() override;
    void OnDone() override;

private:
    void SetUpColumns();
    void FillList();
    void SaveRules();
    // A form as a rule keeps it: without blanks at its ends, A-Z in lower case, storable.
    static WString RuleForm(const QString& typed);

    WKorrekt* korrekt_ = nullptr;
    WSettings* settings_ = nullptr;
    WString proposal_;
};
