#pragma once

#include <QDateTime>

// Small routines every screen shares; each runs its own query on Data_Base.
QDateTime DataHoraServidor();
