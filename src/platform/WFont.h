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
    bool isEmpty() const { return m_face.isEmpty() && m_text.isEmpty(); }

    QString face() const { return m_face; }
    int pointSize() const { return m_pointSize; }
    int height() const { return m_height; }
    int width() const { return m_width; }
    int weight() const { return m_weight; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }
    bool strikeout() const { return m_strikeout; }
    int charSet() const { return m_charSet; }

    bool operator==(const WFont& other) const { return description() == other.description(); }

private:
    [[nodiscard]] bool readQualifier(QStringView qualifier);
    QString composedDescription() const;

    QString m_face;
    int m_pointSize = 0;
    int m_height = 0;
    int m_width = 0;
    int m_weight = 400;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeout = false;
    int m_charSet = 0;
    QString m_text;  // the description as read, written back unchanged
};
