/*
 * Keeps the sixty hot-key slots, filled from a built-in default table and then overridden by two
 * lines of the hot-key file: one line lists every slot's modifiers, the other every slot's key
 * code. Reading always starts from the defaults, so a line missing from the file leaves those
 * values. Writing loads the file first and returns before writing when that load fails. Slot
 * accessors answer an index outside the table with 0 or with no change.
 */
#include "settings/WHKData.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/ProfileNumbers.h"
#include "platform/VirtualKeys.h"

namespace {

const QString kSection = QStringLiteral("Hotkey");
const QString kStateKey = QStringLiteral("State");
const QString kCodeKey = QStringLiteral("Code");
const QString kNotFound = QStringLiteral("NOT_FOUND");

constexpr int kShift = VirtualKeys::kShift;
constexpr int kCtrl = VirtualKeys::kCtrl;
constexpr int kAlt = VirtualKeys::kAlt;
constexpr int kPlus = 187;  // the main keyboard's "+" and "-" keys
constexpr int kMinus = 189;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kF1 = 112;

// One entry per slot, in slot order; modifiers join the VirtualKeys bits with |, and 0 as modifier
// gives a plain key. The array bound makes the compiler reject more than kSlotCount entries; fewer
// would leave the last slots zero.
constexpr WHotKeyInfo kDefaults[WHKData::kSlotCount] = {
    {kCtrl, 'O'},
    {kCtrl, 'S'},
    {kCtrl | kShift, 'S'},
    {kCtrl, 'N'},
    {kCtrl | kShift, 'N'},
    {kCtrl, 'P'},
    {kCtrl | kShift, 'P'},
    {kCtrl | kShift, 'X'},
    {kCtrl | kShift, 'T'},
    {kCtrl | kShift, 'I'},
    {kCtrl | kShift, 'O'},
    {kCtrl | kAlt, 'V'},
    {kCtrl, 'E'},
    {kCtrl, 'D'},
    {kCtrl, 'T'},
    {kCtrl | kShift, 'V'},
    {kCtrl | kShift, 'F'},
    {kCtrl | kShift, 'G'},
    {kCtrl | kShift, 'R'},
    {kCtrl, 'F'},
    {kCtrl, 'G'},
    {kCtrl, 'R'},
    {kCtrl, 'L'},
    {kCtrl, 'K'},
    {kCtrl, 'W'},
    {kCtrl, 'H'},
    {kCtrl, kPlus},
    {kCtrl, kMinus},
    {kCtrl | kAlt, 'F'},
    {kCtrl | kAlt, 'K'},
    {kCtrl | kAlt, 'U'},
    {kCtrl | kShift, 'Y'},
    {kCtrl | kShift, 'W'},
    {kCtrl | kShift, 'K'},
    {kCtrl | kShift, 'L'},
    {kCtrl | kShift, 'A'},
    {kCtrl | kAlt, 'S'},
    {kCtrl | kShift, 'E'},
    {0, kF1},
    {kCtrl, 'I'},
    {kCtrl | kShift, 'Z'},
    {0, kF1 + 1},
    {kCtrl | kShift, kPlus},
    {kCtrl | kShift, kMinus},
    {kCtrl, 'X'},
    {kCtrl, 'C'},
    {kCtrl, 'V'},
    {kCtrl, kPageUp},
    {kCtrl, kPageDown},
    {0, kF1 + 2},
    {kCtrl | kAlt, 'N'},
    {kCtrl | kShift | kAlt, 'V'},
    {kCtrl | kAlt, 'D'},
    {kCtrl | kShift, 'D'},
    {kCtrl | kAlt, 'L'},
    {kCtrl | kAlt, 'C'},
    {kCtrl, 'Y'},
    {kCtrl | kAlt, 'T'},
    {0, kF1 + 5},
    {0, kF1 + 6},
};

}  // namespace

WHKData::WHKData() : filePath_(DefaultFilePath()) {}

QString WHKData::DefaultFilePath()
{
    return AppPaths().userFile(kFileName);
}

void WHKData::SetDefaultHotkeys()
{
    // Every slot gets its default; the file path is left as it is.
    std::copy(std::begin(kDefaults), std::end(kDefaults), slots_.begin());
}

bool WHKData::ReadHotkeys(QString* error)
{
    // Defaults first, so a line missing from the file, or a failed load, leaves every slot at its
    // default; changes made in memory before this call are lost.
    SetDefaultHotkeys();
    // Nothing at the name is an empty file; a folder, pipe, device or socket there is refused as
    // unreadable, as the settings file is, and the start says so.
    IniFile file(filePath_);
    if (!file.load(error))
        return false;
    readField(file, kStateKey, &WHotKeyInfo::modifiers);
    readField(file, kCodeKey, &WHotKeyInfo::key);
    return true;
}

void WHKData::readField(const IniFile& file, const QString& key, qint32 WHotKeyInfo::*field)
{
    // kNotFound as the fallback tells a missing key apart from one that is present but empty.
    const QString text = file.value(kSection, key, kNotFound);
    if (text == kNotFound)
        return;  // the defaults stay
    // parse is asked for kSlotCount numbers, and each slot takes the one at its own index.
    const QList<int> numbers = ProfileNumbers::parse(text, kSlotCount);
    // The member pointer picks which half of each slot this line fills: for "State" the modifiers,
    // for "Code" the key.
    for (int slot = 0; slot < kSlotCount; ++slot)
        slots_[slot].*field = numbers[slot];
}

QString WHKData::fieldText(qint32 WHotKeyInfo::*field) const
{
    // The chosen field of all sixty slots, in slot order, the same order readField gives them
    // back.
    QList<int> numbers;
    numbers.reserve(kSlotCount);
    for (const WHotKeyInfo& slot : slots_)
        numbers.append(slot.*field);
    return ProfileNumbers::format(numbers);
}

bool WHKData::WriteHotkeys(QString* error) const
{
    IniFile file(filePath_);
    // A failed load returns before the file is written.
    if (!file.load(error))
        return false;
    // Numbers joined by blanks under the program's own names: setValue never refuses them.
    (void)file.setValue(kSection, kStateKey, fieldText(&WHotKeyInfo::modifiers));
    (void)file.setValue(kSection, kCodeKey, fieldText(&WHotKeyInfo::key));
    return file.save(error);
}

qint32 WHKData::GetState(int slot) const
{
    // An index outside the table reads as 0, the same as a slot with no key.
    return isSlot(slot) ? slots_[slot].modifiers : 0;
}

qint32 WHKData::GetCode(int slot) const
{
    return isSlot(slot) ? slots_[slot].key : 0;
}

void WHKData::SetState(int slot, qint32 modifiers)
{
    if (isSlot(slot))
        slots_[slot].modifiers = modifiers;
}

void WHKData::SetCode(int slot, qint32 key)
{
    if (isSlot(slot))
        slots_[slot].key = key;
}

bool WHKData::IsHotkeyInUse(qint32 modifiers, qint32 key) const
{
    // Key 0 marks an empty slot, so any number of slots may hold it without a clash.
    if (key == 0)
        return false;
    // Both parts must match exactly: Ctrl+S and Ctrl+Shift+S are different keys. The slot being
    // reassigned is searched too, so a key still on that slot counts as in use.
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const WHotKeyInfo& slot) { return slot.modifiers == modifiers && slot.key == key; });
}
