// What follows from a change, worked out on the queue thread after the change
// was forwarded to the pages: linked strip pairs, solo and the cue list,
// control-surface feedback, and while no console is connected the console's
// own reactions (links, mute groups, preamps, loudspeakers), so that the
// editor behaves offline as the console would.
#pragma once

struct sMSG;

// The rules for one 'N' record. Installed with
// CmessageQueue::setDerivedRules(derived_rules).
void derived_rules(const sMSG& record);

// The six-character block map of an AES50 port status text: one preamp kind
// digit per block of eight channels, blank where none is known.
void aes50_blockmap(const char* text, char map[7]);
