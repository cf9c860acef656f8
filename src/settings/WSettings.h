#pragma once

#include "platform/WColor.h"
#include "platform/WFont.h"
#include "platform/WString.h"

#include <QtGlobal>

#include <array>

// Every option of the program, the open data file, the remembered layout of the main window and
// of four other windows, and the values the main window hands to the entry editor. Stored in
// the settings file "notizenhorst.ini" in the per-user folder; each member is stored under its
// own name as key. Windows read and change the members directly; only the main window loads and
// saves the file.
class WSettings
{
public:
    using Numbers2 = std::array<qint32, 2>;
    using Numbers3 = std::array<qint32, 3>;
    using Numbers4 = std::array<qint32, 4>;  // rectangles: left, top, width, height

    static inline const QString kFileName = QStringLiteral("notizenhorst.ini");
    static inline const QString kSection = QStringLiteral("Einstellungen");
    static inline const QString kNotFound = QStringLiteral("NOT_FOUND");

    WSettings();

    // The settings file in the per-user folder; empty when that folder cannot be made.
    static QString DefaultFilePath();
    const QString& FilePath() const { return filePath_; }
    void SetFilePath(const QString& path) { filePath_ = path; }

    void SetDefaultSettings();
    // Reads the file, or writes it with the current values when it does not exist. False, with a
    // reason, when the file cannot be read (it is then left alone) or cannot be written.
    [[nodiscard]] bool LoadSettings(QString* error = nullptr);
    // Writes all keys; lines of the file that are not ours stay as they are. False, with a
    // reason, when a value could not be stored or the file could not be written.
    [[nodiscard]] bool SaveSettings(QString* error = nullptr) const;
    // Writes "Datenpfad" alone, every other line staying as it is: the data file is remembered
    // while the program runs, not only when it closes. False, with a reason, as SaveSettings.
    [[nodiscard]] bool SaveDataFilePath(QString* error = nullptr) const;

    // The folder relative attachment items start from: "Nhnpfad" when it is set, else the data
    // file's folder (so the items move with the card index); empty for a card index without a file.
    [[nodiscard]] QString AttachmentFolder() const;
    // The data file's extension with its point (".nhb"); empty when it has none.
    WString GetDataFileExtension() const;
    // Replaces (or adds) the data file's extension; false when there is no file name to change.
    bool SetDataFileExtension(const WString& extension);

    bool operator==(const WSettings& other) const = default;

    WString Datenpfad;
    WString Backuppfad;
    WString Nhnpfad;
    Numbers4 Koordinaten{};
    WFont MainSchrift;
    WFont AutorSchrift;
    WFont StichSchrift;
    WFont KommSchrift;
    WFont ListviewSchrift;
    WColor BackColor;
    WColor ShowFindColor;
    bool EmphStich = false;
    bool EmphEchtzeit = false;
    bool EmphWholeWord = false;
    bool MajorBackup = false;
    bool ShowStichTip = false;
    bool SchnellErweitert = false;
    bool SpecialSensitiv = false;
    bool LZAutoPop = false;
    bool Zeitstempel = false;
    bool Autobackup = false;
    bool Oripaste = false;
    bool Steno = false;
    bool Autoclip = false;
    bool Systray = false;
    bool Showpath = false;
    bool Autokorrekt = false;
    bool Maximized = false;
    bool OneInstance = false;
    // The open data file has unsaved changes (the main window's modified flag); never stored.
    bool dataChanged = false;
    // 1-based entry the main window shows in place of the current one, 0 for none; for the editor.
    quint32 editorEntry = 0;
    qint32 ListSort = 0;
    // A text or RTF file whose contents become the text of a new entry; empty for none.
    WString preloadFile;
    qint32 TooltipSek = 0;
    bool RememberSearch = false;
    bool Verweisabfrage = false;
    qint32 DateFormat = 0;
    qint32 TimeFormat = 0;
    bool Backupabfrage = false;
    bool ShowUeberschrift = false;
    Numbers4 TreeviewUserKoord{};
    Numbers2 MainColWidth{};
    Numbers2 TVColWidth{};
    Numbers2 SearchColWidth{};
    bool ShowHervorhebenAktiv = false;
    Numbers4 ShowUserKoord{};
    Numbers4 VerweisColWidth{};
    Numbers4 MainUserKoord{};
    Numbers4 MainUserH1Koord{};
    Numbers4 MainUserH2Koord{};
    Numbers4 MainUserH3Koord{};
    Numbers3 NHCColWidth{};
    Numbers4 ShowUserH1Koord{};

private:
    struct NoDefaults {};
    // Every member zero, false or empty.
    explicit WSettings(NoDefaults) {}

    QString filePath_;
};
