#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// What a user sees of a window built from a template, checked on the open window at its present
// size. Each check gives one line per fault, naming the control.
namespace windowchecks {

// Each shown, enabled control that takes clicks but whose centre another control covers or that
// lies outside the window.
QStringList uncoveredControlFaults(QWidget* window);

// Each shown caption (button, check box, radio button, label, group box title, column heading)
// that its control cuts, and a window title wider than the window leaves room for.
QStringList captionFaults(QWidget* window);

// The faults at the window's present size, then at the least size it allows (each marked with the
// size), with every page of its tab controls shown in turn.
QStringList atTemplateAndLeastSize(QWidget* window, const std::function<QStringList(QWidget*)>& faults);

}  // namespace windowchecks
