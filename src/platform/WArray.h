#pragma once

#include <QList>

// The growable, implicitly shared array that carries every list of the program.
template <typename T>
using WArray = QList<T>;
