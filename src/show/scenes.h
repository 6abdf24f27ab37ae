// Show entries and the recall safes: resets of the console show and of single
// editor-show entries, the requests that act on single entries of the
// console show, and the line filter that keeps protected parts of the console
// state out of a recalled scene.
//
// The safes are read from the console show: the ten global safe fields of its
// header and the nine per-scene bits of the scene being recalled. A set bit
// protects.
#pragma once

// Empties the console show (header "MyShow" with all safes clear, every
// cue, scene and snippet unused); its current position stays.
void scenes_initializeConsoleShowData();
// Reset one editor-show entry; scenes and snippets lose their file too.
// Indexes outside the show do nothing.
void scenes_initCue(int index);
void scenes_initScene(int index);
void scenes_initBit(int index);

// Requests for console-show entries in use, sent only while connected.
void scenes_console_renameScene(const char* name, const char* notes, int index);
void scenes_console_renameBit(const char* name, int index);
void scenes_console_deleteBit(int index);
// Also marks that an undo now has to be asked of the console.
void scenes_console_loadCue(int index);
void scenes_console_renameCue(int index, const char* name);

// One line of scene text without its leading "/", writable and ended by a
// control character: true drops it. A strip's "mix" line may come back with
// values blanked by backslashes, which the reader leaves unchanged. A scene
// outside 0-99 drops every line.
bool scenes_checkLine(int scene, char* line);
// The parameter-group safes of one strip line: rest is the path after the
// strip ("config...", "mix..."), strip the strip index 0-63, field 0 for the
// input strips' groups, 2 for the buses'.
bool scenes_getParamSafe_Input(char* rest, int strip, int field);
// True when input strip strip (0-39) takes its signal from head amp headamp
// through one of the 32 local inputs and the input routing.
bool checkHeadAmp(int strip, int headamp);
