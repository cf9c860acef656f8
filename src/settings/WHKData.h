#pragma once

#include "settings/WHotKeyInfo.h"

#include <QString>

#include <array>

class IniFile;

// The 60 user-assignable hot keys of the main window's and the editor's menu commands, stored in
// "hotkey.ini" in the per-user folder (section "Hotkey": "State" the modifiers, "Code" the keys).
class WHKData
{
public:
    static constexpr int kSlotCount = 60;
    static inline const QString kFileName = QStringLiteral("hotkey.ini");

    // An empty table; the main window then calls ReadHotkeys.
    WHKData();

    static QString DefaultFilePath();
    const QString& FilePath() const { return filePath_; }
    void SetFilePath(const QString& path) { filePath_ = path; }

    void SetDefaultHotkeys();
    // The defaults, then what the file holds. False, with a reason, when something is at the file's
    // name but cannot be read as a file: a folder, a pipe, a device, a socket (the defaults stay).
    [[nodiscard]] bool ReadHotkeys(QString* error = nullptr);
    [[nodiscard]] bool WriteHotkeys(QString* error = nullptr) const;

    // 0 for a slot outside the table.
    qint32 GetState(int slot) const;
    qint32 GetCode(int slot) const;
    // A slot outside the table changes nothing.
    void SetState(int slot, qint32 modifiers);
    void SetCode(int slot, qint32 key);

    // True when some slot already has this key with exactly these modifiers; a plain key such as
    // F3 counts too, since two commands on one key would make neither fire. Key 0 is never in use.
    bool IsHotkeyInUse(qint32 modifiers, qint32 key) const;

    bool operator==(const WHKData& other) const { return slots_ == other.slots_; }

private:
    static bool isSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
    // One key of the file ("State" or "Code") holds one field of every slot.
    void readField(const IniFile& file, const QString& key, qint32 WHotKeyInfo::*field);
    QString fieldText(qint32 WHotKeyInfo::*field) const;

    std::array<WHotKeyInfo, kSlotCount> slots_{};
    QString filePath_;
};
