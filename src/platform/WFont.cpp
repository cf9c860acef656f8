#include "platform/WFont.h"

#include "platform/ProfileNumbers.h"

#include <array>

namespace {

constexpr int kNormalWeight = 400;

struct WeightName
{
    int weight;
    const char16_t* name;
};

constexpr std::array<WeightName, 8> kWeightNames{{{100, u"Thin"},
                                                  {200, u"ExtraLight"},
                                                  {300, u"Light"},
                                                  {500, u"Medium"},
                                                  {600, u"SemiBold"},
                                                  {700, u"Bold"},
                                                  {800, u"ExtraBold"},
                                                  {900, u"Heavy"}}};

bool isNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// "Name=value" qualifiers; `name` includes the "=".
[[nodiscard]] bool readNumberQualifier(QStringView qualifier, QStringView name, int& value)
{
    if (!qualifier.startsWith(name, Qt::CaseInsensitive))
        return false;
    value = ProfileNumbers::leadingInt(qualifier.mid(name.size()));
    return true;
}

}  // namespace

WFont WFont::fromDescription(const QString& description)
{
    WFont font;
    font.m_text = description;
    const QList<QStringView> parts = QStringView(description).split(u'.');
    qsizetype next = 0;
    if (isNumber(parts[0]))
        font.m_pointSize = ProfileNumbers::leadingInt(parts[next++]);
    // The face runs up to the first qualifier, so a face holding a point stays whole.
    QStringList face;
    for (; next < parts.size() && !font.readQualifier(parts[next]); ++next)
        face.append(parts[next].toString());
    font.m_face = face.join(u'.');
    // An unknown qualifier after the face is skipped; the kept description still writes it back.
    for (; next < parts.size(); ++next)
        (void)font.readQualifier(parts[next]);
    return font;
}

bool WFont::readQualifier(QStringView qualifier)
{
    for (const WeightName& named : kWeightNames) {
        if (qualifier.compare(QStringView(named.name), Qt::CaseInsensitive) == 0) {
            m_weight = named.weight;
            return true;
        }
    }
    const std::pair<const char16_t*, bool WFont::*> switches[] = {
        {u"Italic", &WFont::m_italic}, {u"Underline", &WFont::m_underline}, {u"Strikeout", &WFont::m_strikeout}};
    for (const auto& [name, member] : switches) {
        if (qualifier.compare(QStringView(name), Qt::CaseInsensitive) == 0) {
            this->*member = true;
            return true;
        }
    }
    return readNumberQualifier(qualifier, u"Height=", m_height) || readNumberQualifier(qualifier, u"Width =", m_width)
           || readNumberQualifier(qualifier, u"Width=", m_width) || readNumberQualifier(qualifier, u"Weight=", m_weight)
           || readNumberQualifier(qualifier, u"CharSet=", m_charSet);
}

WFont WFont::fromQFont(const QFont& qfont)
{
    WFont font;
    font.m_face = qfont.family();
    font.m_pointSize = qRound(qfont.pointSizeF());
    if (font.m_pointSize <= 0)
        font.m_height = -qfont.pixelSize();  // a negative height is the character height in pixels
    font.m_weight = qfont.weight();
    font.m_italic = qfont.italic();
    font.m_underline = qfont.underline();
    font.m_strikeout = qfont.strikeOut();
    return font;
}

QString WFont::description() const
{
    return m_text.isNull() ? composedDescription() : m_text;
}

QString WFont::composedDescription() const
{
    if (m_face.isEmpty())
        return QString();
    QString text;
    if (m_pointSize > 0)
        text = QString::number(m_pointSize) + u'.';
    text += m_face;
    if (m_pointSize <= 0 && m_height != 0)
        text += QStringLiteral(".Height=%1").arg(m_height);
    if (m_width != 0)
        text += QStringLiteral(".Width =%1").arg(m_width);
    if (m_weight != kNormalWeight && m_weight != 0) {
        const auto named = std::find_if(kWeightNames.begin(), kWeightNames.end(),
                                        [this](const WeightName& w) { return w.weight == m_weight; });
        text += named != kWeightNames.end() ? u'.' + QString::fromUtf16(named->name)
                                            : QStringLiteral(".Weight=%1").arg(m_weight);
    }
    if (m_italic)
        text += QStringLiteral(".Italic");
    if (m_underline)
        text += QStringLiteral(".Underline");
    if (m_strikeout)
        text += QStringLiteral(".Strikeout");
    if (m_charSet != 0)
        text += QStringLiteral(".CharSet=%1").arg(m_charSet);
    return text;
}

QFont WFont::toQFont() const
{
    QFont font(m_face);
    if (m_pointSize > 0)
        font.setPointSize(m_pointSize);
    else if (m_height != 0)
        font.setPixelSize(std::abs(m_height));
    if (m_weight > 0)
        font.setWeight(QFont::Weight(std::clamp(m_weight, 1, 1000)));
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikeout);
    return font;
}
