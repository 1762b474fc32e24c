// Handbook tables drawn as pictures that the windows of more than one topic
// show (the gate-outflow window and the stilling-basin window both show the
// velocity coefficients of low weirs). A picture one topic's window alone
// shows lives with that window. QtGui only.
#pragma once

#include <QImage>
#include <QString>

// The table "φ 值" of the velocity coefficients of low weirs: outflow type,
// a sketch of the contracted section, and φ, in four rows.
QImage lowWeirPhiTable();
// Its size, known before it is drawn.
QSize lowWeirPhiTableSize();
// What it shows as text a screen reader reads: each outflow type with its φ.
QString lowWeirPhiTableText();
