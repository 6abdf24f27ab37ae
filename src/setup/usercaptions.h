// The captions the overview page shows for the user controls, from their
// assignment codes.
#pragma once

#include <string>

// The four-character name of strip index 0-85 (channels to mute groups);
// withDcaInserts names the DCAs "Dca1".."Dca8" as the insert captions do.
std::string user_shortName(int strip, bool withDcaInserts = false);

// Caption of encoder i (0-3) and of button n (0-7) of set (0-2); a code
// the parse left unassigned shows as it is ("-" when empty). Scene, snippet
// and cue names in them are the tree's 8-bit text, so the whole is Latin-1.
std::string user_encoderCaption(int set, int i);
std::string user_buttonCaption(int set, int n);
