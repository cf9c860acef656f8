#pragma once

#include "platform/WArray.h"

#include <functional>
#include <optional>

class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;
class WDaten;
class WUpDown;

// The range controls that the print dialog, the text export and the export range dialog share:
// the current entry, all entries, a range from-to or a typed list. Each dialog keeps its own
// controls and hands them over; this class holds the rules.
class EntryRangeGroup
{
public:
    struct Controls {
        QRadioButton* current;  // optb_1
        QRadioButton* all;      // optb_2
        QRadioButton* fromTo;   // optb_3
        QRadioButton* list;     // optb_4
        QLineEdit* from;        // textb_von
        QLineEdit* to;          // textb_bis
        WUpDown* fromSpin;      // updown_1
        WUpDown* toSpin;        // updown_2
        QLineEdit* listText;    // textb_1
    };

    // What the action button covers.
    struct Choice {
        bool refused = false;  // a typed list or number outside 1..count
        bool listMode = false;
        long first = 0;
        long last = -1;
        WArray<long> list;
        // The entry numbers in the order they are handled.
        [[nodiscard]] WArray<long> Numbers() const;
    };

    // Couples the spin controls' steps and reports a click on option n (1 to 4) to `onOption`.
    static void SetUp(const Controls& controls, QObject* window, const std::function<void(int)>& onOption);
    // The opening state: with list mode off the spin ranges 1..count and which options the count
    // allows; with it on every option disabled.
    static void Open(const Controls& controls, unsigned count, bool listMode);
    // An option button was clicked: enables the boxes that belong to it.
    static void OnOption(const Controls& controls, int option);
    // The choice when the action button is pressed. A caller's list overrides the options;
    // numbers typed into the range or list boxes must lie within 1..count.
    [[nodiscard]] static Choice Read(const Controls& controls, const WDaten& data, bool callerListMode,
                                     const WArray<long>& callerList);
    // The same, with a refused choice reported over `window` (and nothing returned).
    [[nodiscard]] static std::optional<Choice> ReadOrReport(QWidget* window, const Controls& controls,
                                                            const WDaten& data, bool callerListMode,
                                                            const WArray<long>& callerList);
};
