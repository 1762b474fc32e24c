// Mouse-wheel scrolling of a registered grid: each notch of the wheel moves
// the grid's top visible row by exactly one, down for a notch towards the
// user and up for one away from the user (not above the first row). A notch
// with a key or a mouse button held, a sideways wheel or a delta other than
// one notch scrolls nothing. Grids that are not registered keep the usual
// wheel behaviour.
//
// The wheel is caught by an event filter on the grid; the grid that took the
// focus or the wheel last is named in desktop().WheelGrid.
#pragma once

class QTableView;

// Registers `grid` (idempotent). The filter belongs to the grid.
void installGridWheelHook(QTableView* grid);
bool hasGridWheelHook(const QTableView* grid);

// One wheel message on `grid`: the angle delta in eighths of a degree (one
// notch is 120) with the keyboard modifiers and mouse buttons held. Returns
// true when the grid scrolled.
bool gridWheelStep(QTableView* grid, int deltaX, int deltaY, bool keysOrButtonsHeld);
