#pragma once

#include <QString>

#include <array>

// What the information box says about the program: its data and the addresses of its links.
// One table, so the box and its tests read the same values.
namespace ProgramInfo {

// The version: the information box, "notizenhorst --version", the manual page and the metainfo
// (CMake's project version) name the same.
inline const QString kVersion = QStringLiteral("2.68");
inline const QString kNameAndVersion = QStringLiteral("Notizenhorst ") + kVersion;
inline const QString kAuthor = QStringLiteral("Das Notizenhorst-Team");
inline const QString kIconDesigner = QStringLiteral("Notizenhorst-Grafik");
inline const QString kContactMail = QStringLiteral("kontakt@notizenhorst.example.org");

// One web link of the box: the label's object name, its caption and the address it opens.
struct WebLinkRow {
    const char* member;
    QString caption;
    QString address;
};

inline const std::array<WebLinkRow, 7> kWebLinks{{
    {"weblink_1", QStringLiteral("notizenhorst.example.org"), QStringLiteral("https://notizenhorst.example.org/")},
    {"weblink_2", QStringLiteral("Notizenhorst-Newsletter"),
     QStringLiteral("https://notizenhorst.example.org/programm/#newsletter")},
    {"weblink_3", QStringLiteral("Notizenhorst-Forum"), QStringLiteral("https://forum.notizenhorst.example.org/")},
    {"weblink_4", QStringLiteral("Notizenhorst-Programmseite"),
     QStringLiteral("https://notizenhorst.example.org/programm/")},
    {"weblink_5", QStringLiteral("Notizenhorst-Wiki"),
     QStringLiteral("https://notizenhorst.example.org/wiki/karteikasten-methode")},
    {"weblink_6", QStringLiteral("Notizenhorst-Grafik"), QStringLiteral("https://grafik.notizenhorst.example.org/")},
    {"weblink_7", QStringLiteral("notizenhorst.anwender"), QStringLiteral("news:notizenhorst.anwender")},
}};

// The caption before the article link names its writer.
inline const QString kArticleCaption = QStringLiteral("Artikel von Rita Wipfel:");
inline const QString kIconNotice = QStringLiteral(
    "Die Programmsymbole wurden eigens für Notizenhorst gezeichnet und dürfen mit ihm weitergegeben werden.");

}  // namespace ProgramInfo
