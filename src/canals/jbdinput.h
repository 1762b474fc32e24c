// Reading the transition window's grid into the computation's input, every
// value checked first (a message names the row by its label). QtCore only.
#pragma once

#include "canals/jbdcalc.h"

#include <QString>
#include <QStringList>

bool readTransitionGrid(int caseIndex, const QStringList& labels, const QStringList& values,
                        TransitionInput& in, QString& error);
