// The control-surface feedback terms the node rules share: whether the remote
// is enabled, whether the faders show effect parameters, and the REC LED and
// motor-fader output that is sent only when it differs from what was sent
// last.
#pragma once

// /-prefs/remote/enable is on (false while there is no console tree).
bool surface_remoteEnabled();
// The editor tree asks the faders to show effect parameters.
bool surface_fadersShowEffects();
// The surface strip 0-7 showing strip, or -1; remembered in rmtidx.
int surface_strip(int strip);
// REC LED of surface strip k on (1) or off.
void surface_recLed(int k, int on);
// Motor fader of surface strip k to position (14 bits).
void surface_fader(int k, int position);
// One display cell: F0 00 00 66 14 12, position, the first six characters
// of text padded with spaces, "|", F7.
void surface_cell(int position, const char* text);
