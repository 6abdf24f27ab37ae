// The editor's key commands: one table of the 60 commands (ID, name,
// category, default key), the application's command manager that holds them
// with the user's key mappings, and the key-mapping file "R60Edit.keys" in
// the settings folder, which keeps only the differences from the default
// keys.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

struct KeyCommand
{
    int id;
    const char* name;
    int category;  // index into keycommands_categories
    int key;       // key code; letters as lower-case characters
    int modifiers; // juce::ModifierKeys flags
    int flags;     // juce::ApplicationCommandInfo flags
    // The key also counts with shift: a character that some layouts type
    // with shift (a "+" on a US layout arrives as shift + "+").
    bool alsoShifted = false;
};

constexpr int keycommands_count = 60;
extern const char* const keycommands_categories[9];

// In registration order, the order the key-mapping editor lists them in.
const std::array<KeyCommand, keycommands_count>& keycommands_table();
// The row of a command ID; null for an ID outside the table.
const KeyCommand* keycommands_find(int id);

// The application's command manager, set by the application while it runs
// (tests set their own); null before. Its key-mapping set listens on the
// main window and the tool windows.
extern juce::ApplicationCommandManager* keycommands_manager;

extern const char* const keycommands_fileName;

// Applies the key-mapping file to the manager's mapping set, after removing
// the temporaries of an interrupted write. No file or a folder of that name
// leave the set as it is. A file that is no regular file, is too large, is
// refused by keymapfile_parse or holds no mapping set is kept aside as
// "R60Edit.keys.bad", standard error says so, and the default keys are used.
void keycommands_loadMappings();
// Writes the mapping set's differences from the default keys to the file
// through a temporary file that then replaces it; a failed write is named on
// standard error and the previous file is kept. True when written or when
// there is no manager.
bool keycommands_saveMappings();
