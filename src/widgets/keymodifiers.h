// The modifier keys (shift, control, alt) of each key press are those the
// display server sends with the press.
//
// The framework keeps its own copy of the modifier keys held, from the
// presses and releases of the modifier keys that reach its windows, and
// puts that copy on every key press. A release that reaches none of them
// leaves the key held in the copy: alt + F1 closes the window that had the
// focus on the press of F1, and under a window manager the release of alt
// came after that window had gone and before the manager had given the
// focus to another one. Every key typed next then carried alt, matched no
// key command and did nothing, until the pointer moved or clicked (the
// framework reads the modifier keys anew from a pointer's event).
#pragma once

// From now on; once is enough, once the framework has its display (nothing
// happens before).
void keymodifiers_followPresses();
