// The show worker: the single object behind the global preset, through which
// every user reaches the file layer. It prints the file subsystem's internal
// warnings on standard output (they open no dialog), writes the editor
// show's internal show file, stores library slots and composes channel
// presets. The operations that ask the user for a file belong to the worker
// the application builds on top of this one.
#pragma once

#include <juce_core/juce_core.h>

#include <array>

class Cfileio;

// The kinds of file the file dialogs exchange.
enum Tpresettype
{
    PRESET_CHANNEL,
    PRESET_EFFECTS,
    PRESET_ROUTING,
    PRESET_SHOW,
    PRESET_SCENE,
    PRESET_SNIPPET,
    PRESET_BANK,
    PRESET_TYPES
};

// One truth value per slot of a library: the slots marked on a library page.
using Tpresetselection = std::array<bool, 100>;

class Preset
{
public:
    explicit Preset(Cfileio* layer) : fileio(layer) {}
    virtual ~Preset() = default;
    Preset(const Preset&) = delete;
    Preset& operator=(const Preset&) = delete;

    // "Preset warning: " and the text on one line of standard output.
    static void alert_show_warning(const char* text);
    // A save the user asked for left these files unwritten: "FILE I/O
    // ERROR!" on standard output for each, as every file warning, and one
    // box that names them (through the worker's showWarningBox), so that a
    // failed save never looks like one that succeeded. Any thread.
    static void alert_write_failed(const juce::StringArray& files);
    // The path of a file below the base folder of the global worker's file
    // layer, for alert_write_failed; the name alone without a worker.
    static juce::String storedPath(const char* name);

    // Shows a warning box; a worker without a screen shows none.
    virtual void showWarningBox(const juce::String& /*title*/, const juce::String& /*text*/) {}

    // The dialog pattern ("*.shw") and extension (".shw") of a file kind;
    // "" outside the table.
    static const char* presetfiles_filter(int type);
    static const char* presetfiles_end(int type);

    // Copies the console show's global safes into the editor show's header,
    // then writes the editor show's cues, scenes and snippets (used or not)
    // as the internal show file. A failed write is reported; false then.
    bool saveInternalShow();
    // After the internal show file was read at start: a scene or snippet
    // whose file has gone is no longer shown as stored.
    void dropMissingEntries();

    // Stores library slot slot (0-99) of library type (0-2): the slot node
    // takes name, hasdata 1 and, but for the routing library, flags; the
    // slot file becomes the slot's 128-byte header line followed by the body
    // of text, which is length bytes long. Bytes 0-127 of text are the room
    // for the header (a copy buffer puts "#", blanks and a newline there);
    // a text read from a file whose first line has another length loses
    // that whole line instead, so that no byte of its body is overwritten.
    // A failed write is reported.
    void saveLibPreset(int type, int slot, int length, const char* text, const char* name, int flags);

    // The channel scopes (bits of chanscope) by bit, as the user reads them.
    static constexpr int channelScopes = 7;
    static const char* const channelScopeNames[channelScopes];
    // Composes the settings of strip (0-71) that scope selects into the
    // file layer's work buffer from byte 0, paths relative to the strip but
    // for the head amplifier's; the work length becomes the text's length,
    // 0 when the scope selects nothing that the strip has.
    int composeChannelPreset(int strip, int scope);

    // The dialog operations; only a worker with a screen can ask for a file,
    // so here they do nothing.
    // Save dialog, then the show file with its scene and snippet files.
    virtual void saveShow() {}
    // Open dialog, then the chosen show replaces the editor show.
    virtual void loadShow() {}
    // Open dialog, then the chosen scene file is recalled.
    virtual void loadSceneFile() {}
    // Save dialog, then the work buffer (body from byte 128) is stored as a
    // scene file behind the header of the scene copy entry; fromCopy first
    // names that entry after the chosen file.
    virtual void saveAsScene(bool /*fromCopy*/, const char* /*defaultName*/) {}
    // Open dialog for several files, which go into consecutive slots of
    // library type from slot first on (never past the last slot).
    virtual void getExternalPreset(int /*type*/, int /*first*/) {}
    // Save dialog, then a copy of the slot file.
    virtual void saveAsLibPreset(int /*type*/, int /*slot*/, const char* /*defaultName*/) {}
    // Folder dialog, then copies of the selected slots' files, named by
    // slot number and name; each slot copied is taken out of the selection.
    virtual void exportPresets(int /*type*/, Tpresetselection& /*selection*/) {}
    // Save dialog, then the channel preset file of strip by chanscope.
    virtual void saveAsChannelPreset(int /*strip*/) {}

    Cfileio* const fileio; // owned by the main view
};

// Set by the main view once the file layer exists; null before.
extern Preset* preset;

// The file or folder chosen last in a file dialog; after a show was saved or
// loaded, the show's path less its ".shw".
extern juce::String curpath;

// Where the internal show file lives, below the base folder of the file layer.
extern const char* const preset_internalShowFile;
