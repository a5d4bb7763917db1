#pragma once

#include <QString>

// Reads and deletes the hand-over rows the host left in its session table: one line
// "NAME=VALUE" per row, each followed by CR LF.
QString LeParametrosSessao();
