// The keyboard across the game's windows: a focused control keeps the keys it acts on from the
// game's own shortcuts, and the keyboard comes back to the window that opened one when it
// closes, whatever the window manager does with the focus.
#pragma once

class QWidget;

// Installs both rules for the whole application; safe to call any number of times.
void InstallKeyboardRules();

// Whether the control acts on the Space bar itself: a button, a check box, a list, a table, a
// drop-down list, a text or a number field, an open menu. Where the focus is on none of them, Space
// is the game's pause.
bool TakesSpace(const QWidget *w);
