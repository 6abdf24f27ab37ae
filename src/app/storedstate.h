// The editor's state between runs, kept in the settings folder: its copy of
// the console state ("R60Edit.init"), its own preferences ("R60Edit.prefs"),
// its show and its preset libraries. Loaded while the main view is built,
// before any page or the message queue exists; written at shut-down.
#pragma once

extern const char* const state_initFileName;
extern const char* const state_showFileName;
extern const char* const state_libraryFolderName;
// Stands beside the library folder while its factory presets are written.
extern const char* const state_libraryFillingNote;

// Preferences (or the default banks), console state over the built-in init
// of console model Kmdl (a state file that is no state file at all is kept
// aside as "<name>.bad", and standard error says so), start values of a few
// status parameters, a show export cut short by a kill (finished or
// removed, see ShowStaging), the editor show (or the marks of the stored
// scenes; a show file that is no state file is kept aside as "<name>.bad"
// like the console state; with a show file, every stored scene or snippet
// file it does not list gives its entry back, and standard error names them
// when the show file was otherwise read; temporaries of scene and snippet
// writes cut off by a kill are removed), the console address for the
// connection page and the AES50 state.
void state_load();

// Removes the temporaries of slot writes cut off by a kill, creates the
// library folder with the factory presets when it is missing (an existing
// folder is never refilled), then reads the slot headers.
void state_loadLibrary();

// Writes "R60Edit.init", "R60Edit.prefs" and then the internal show file
// "Kshow/showfile.shw", each replacing its file only once the whole new text
// is written. A file that cannot be written is named on standard error;
// false when any failed.
bool state_save();

// Names a file of the settings folder that could not be written on standard
// error; returns written.
bool state_reportWrite(bool written, const char* name);
