#pragma once

#include <QImage>
#include <QMimeData>
#include <QStringList>

#include <functional>

// Clipboard contents as pastes meet them, built in code.
namespace clipboardstates {

// An owner that offered text and RTF, then went away (or cleared the clipboard) before the paste
// asked for them: the formats are listed, their data comes back empty.
class GoneOwnerData : public QMimeData
{
public:
    QStringList formats() const override
    {
        return {QStringLiteral("text/plain"), QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};
    }

protected:
    QVariant retrieveData(const QString&, QMetaType) const override { return QVariant(); }
};

// Unterminated, as a truncated clipboard transfer leaves it.
inline const char kUnterminatedRtf[] = "{\\rtf1\\ansi {\\b fett} und normal";

// 20 MiB of text in lines, more than any text box takes.
inline QString veryLargeText()
{
    QString line = QString(63, u'x') + u'\n';
    QString text;
    text.reserve(20 * 1024 * 1024);
    while (text.size() < 20 * 1024 * 1024)
        text += line;
    return text;
}

inline QMimeData* empty()
{
    return new QMimeData;
}

inline QMimeData* ownerGone()
{
    return new GoneOwnerData;
}

inline QMimeData* onlyRtf(const QByteArray& rtf = kUnterminatedRtf)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), rtf);
    return data;
}

// The same RTF in both RTF formats, as word processors offer it.
inline QMimeData* rtfInBothFormats(const QByteArray& rtf = kUnterminatedRtf)
{
    QMimeData* data = onlyRtf(rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
    return data;
}

inline QMimeData* onlyImage()
{
    auto* data = new QMimeData;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    return data;
}

inline QMimeData* text(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

}  // namespace clipboardstates
