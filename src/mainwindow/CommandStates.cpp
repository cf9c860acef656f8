#include "mainwindow/CommandStates.h"

#include <initializer_list>

namespace {

void set(QHash<int, bool>& states, std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids)
        states.insert(id, enabled);
}

}  // namespace

QHash<int, bool> CommandStates::Compute() const
{
    const bool some = entryCount >= 1;
    const bool several = entryCount > 1;
    QHash<int, bool> states;
    set(states, {100, 103, 1001, 1005}, true);
    set(states, {104, 1006}, some && modified);
    set(states, {105, 109, 110, 119, 121, 122, 123}, some);
    set(states, {1007, 1009, 1013, 1015, 1022, 1024, 1030, 1031, 1032, 1035, 1036, 1087, 1088, 1089, 1090, 1100,
                 1107, 1109, 1111},
        some);
    set(states, {1017, 1019, 1080, 1083, 1085}, some && hasBookmarks);
    set(states, {112, 113, 118, 124, 125}, several);
    set(states, {1033, 1045, 1046, 1048, 1050, 1051, 1053, 1054, 1060, 1062, 1064, 1066, 1068, 1079, 1092, 1093,
                 1095, 1096, 1098},
        several);
    set(states, {1077}, several && hasBookmarks);
    set(states, {115, 1056}, several && canGoBack);
    set(states, {116, 1057}, several && canGoForward);
    set(states, {1070, 1071, 1073}, several && hasReferences);
    return states;
}
