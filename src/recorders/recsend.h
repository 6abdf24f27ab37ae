// The recorders' one-shot commands: parameters whose path begins with "/-"
// are never sent by the message queue, so each command stores its value
// and sends it to the console at once.
#pragma once

class Cparam;

// Stores v by the setter rule (clamped; update and notify only when changed
// or not yet valid), then sends the parameter even when the value did not
// change. Offline only the stored value changes. Safe on any thread: the
// message is built in a buffer of its own.
void rec_setAndSend(Cparam* p, int v);
