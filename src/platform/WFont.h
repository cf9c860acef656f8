#pragma once

#include <QFont>
#include <QString>

// A font as the settings file describes it: the point size and a point, the face name, then
// qualifiers such as ".Bold" or ".Italic" ("10.Arial", "8.MS Sans Serif", "12.Times New
// Roman.Bold.Italic"). A font read from a description keeps that text and writes it back
// unchanged, also when the face is not installed here; widgets get a QFont through toQFont,
// for which fontconfig substitutes a missing face.
class WFont
{
public:
    WFont() = default;

    [[nodiscard]] static WFont fromDescription(const QString& description);
    [[nodiscard]] static WFont fromQFont(const QFont& font);

    QString description() const;
    QFont toQFont() const;
    bool isEmpty() const { return face_.isEmpty() && text_.isEmpty(); }

    QString face() const { return face_; }
    int pointSize() const { return pointSize_; }
    int height() const { return height_; }
    int width() const { return width_; }
    int weight() const { return weight_; }
    bool italic() const { return italic_; }
    bool underline() const { return underline_; }
    bool strikeout() const { return strikeout_; }
    int charSet() const { return charSet_; }

    bool operator==(const WFont& other) const { return description() == other.description(); }

private:
    [[nodiscard]] bool readQualifier(QStringView qualifier);
    QString composedDescription() const;

    QString face_;
    int pointSize_ = 0;
    int height_ = 0;
    int width_ = 0;
    int weight_ = 400;
    bool italic_ = false;
    bool underline_ = false;
    bool strikeout_ = false;
    int charSet_ = 0;
    QString text_;  // the description as read, written back unchanged
};
