/*
 * Builds the fixed table of key commands on first use, looks rows up by ID, and moves the user's
 * key mappings between the command manager and a file. Loading reads the file and parses it to
 * XML, then hands that to the manager's mapping set; any failure on the way ends in the default
 * keys, with the file kept aside. Saving goes the other way and reports the result. Both work
 * through the shared manager pointer, and the commands must be registered with it before loading,
 * since the mapping set takes keys only for commands it knows.
 */
#include "keycommands.h"
#include "storedstate.h"

#include "model/fileio.h"
#include "model/keymapfile.h"
#include "model/settings.h"
#include "model/statefile.h"

#include <algorithm>

// Indexed by the Category values below, so both lists must keep the same order: recorder is 5 and
// picks "Recorder control". A name missing at the end would still compile and leave a null pointer
// in the last place.
const char* const keycommands_categories[9] = { "Main window",      "Settings",  "Channel (selected)",
                                                "Effects",          "Show control", "Recorder control",
                                                "Utilities",        "Assign",    "General" };

const char* const keycommands_fileName = "R60Edit.keys";

// Loading and saving both test this for null, so either may be called while no manager exists.
juce::ApplicationCommandManager* keycommands_manager = nullptr;

namespace
{
enum Category
{
    mainWindow,
    settings,
    channel,
    effects,
    showControl,
    recorder,
    utilities,
    assign,
    general
};

constexpr int none = juce::ModifierKeys::noModifiers;
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int alt = juce::ModifierKeys::altModifier;
// A command flag, not a modifier: it belongs in the flags column of the table. The mapping editor
// shows such a command's keys but does not let the user change them.
constexpr int readOnly = juce::ApplicationCommandInfo::readOnlyInKeyEditor;

// The framework's key codes are constants of the platform layer, not
// compile-time ones, so the table is made on first use.
std::array<KeyCommand, keycommands_count> makeTable()
{
    using K = juce::KeyPress;
    // The category comes from each row's own field, not from its place, so the talkback rows near
    // the end still belong to the main window. No pair of key and modifiers occurs twice: F1
    // alone, with shift and with alt are three different commands. A new row needs a free pair as
    // well as a free ID, and keycommands_count has to grow with it.
    return { {
        { 0x2000, "Open Home/Mixer window", mainWindow, K::homeKey, shift, 0 },
        { 0x201F, "Toggle Mainsection Width", mainWindow, '+', none, 0, true },
        { 0x2027, "Select next fader layer", mainWindow, K::downKey, alt, 0 },
        { 0x2028, "Select previous fader layer", mainWindow, K::upKey, alt, 0 },
        { 0x2030, "Open the SAVE dialog relevant to active window tab", mainWindow, 's', ctrl, 0 },
        { 0x2031, "Open the LOAD dialog relevant to active window tab", mainWindow, 'l', ctrl, 0 },
        { 0x2001, "Toggle FX1 editing windows", effects, K::F1Key, none, 0 },
        { 0x2002, "Toggle FX2 editing windows", effects, K::F2Key, none, 0 },
        { 0x2003, "Toggle FX3 editing windows", effects, K::F3Key, none, 0 },
        { 0x2004, "Toggle FX4 editing windows", effects, K::F4Key, none, 0 },
        { 0x2005, "Toggle FX5 editing windows", effects, K::F5Key, none, 0 },
        { 0x2006, "Toggle FX6 editing windows", effects, K::F6Key, none, 0 },
        { 0x2007, "Toggle FX7 editing windows", effects, K::F7Key, none, 0 },
        { 0x2008, "Toggle FX8 editing windows", effects, K::F8Key, none, 0 },
        { 0x2009, "Toggle SETUP window", settings, K::F9Key, none, 0 },
        { 0x2010, "Toggle ROUTING window", settings, K::F10Key, none, 0 },
        { 0x2013, "Toggle LIBRARY window", settings, K::F11Key, none, 0 },
        { 0x2015, "Toggle MONITOR window", settings, K::F12Key, none, 0 },
        { 0x202B, "Edit name and color of channel", channel, 'n', ctrl, 0 },
        { 0x2023, "Select next Channel in fader layer", channel, K::rightKey, none, 0 },
        { 0x2024, "Select previous Channel in fader layer", channel, K::leftKey, none, 0 },
        { 0x2025, "Select first Channel in fader layer", channel, K::homeKey, none, 0 },
        { 0x2026, "Select last Channel in fader layer", channel, K::endKey, none, 0 },
        { 0x2029, "Mute/unmute selected channel", channel, 'm', shift, 0 },
        { 0x202A, "Toggle Solo in selected channel", channel, 's', shift, 0 },
        { 0x202C, "Toggle selected channel EQ on/off", channel, 'e', shift, 0 },
        { 0x202D, "Toggle selected channel Gate on/off", channel, 'g', shift, 0 },
        { 0x202E, "Toggle selected channel Dyn/Comp on/off ", channel, 'd', shift, 0 },
        { 0x2032, "Move fader of selected channel up", channel, K::upKey, shift, 0 },
        { 0x2033, "Move fader of selected channel down", channel, K::downKey, shift, 0 },
        { 0x2016, "Toggle SHOW control window", showControl, K::F2Key, shift, 0 },
        { 0x2035, "Select next Cue/Scene/Snippet", showControl, K::rightKey, alt, 0 },
        { 0x2036, "Select previous Cue/Scene/Snippet", showControl, K::leftKey, alt, 0 },
        { 0x2037, "'Go' on Cue/Scene/Snippet", showControl, 'g', alt, 0 },
        { 0x2038, "'Undo' (Show control)", showControl, K::backspaceKey, alt, 0 },
        { 0x2017, "Toggle RECORDER window", recorder, K::F3Key, shift, 0 },
        // Not shift + "0": most layouts turn that into another character
        // (")" on a US keyboard), which no longer matches. Delete, beside
        // REC's Insert, is the same key on every layout.
        { 0x2043, "Select 'STOP'", recorder, K::deleteKey, shift, 0 },
        { 0x2044, "Select 'PLAY'", recorder, K::spaceKey, shift, 0 },
        { 0x2045, "Select 'REW'", recorder, 'r', shift, 0 },
        { 0x2046, "Select 'FF'", recorder, 'f', shift, 0 },
        // Not shift + "+": that is the compact toggle's "+" wherever "+"
        // is a shifted character. Insert is the same key on every layout.
        { 0x2047, "Select 'REC'", recorder, K::insertKey, shift, 0 },
        { 0x2011, "Toggle METER window", utilities, K::F4Key, shift, 0 },
        { 0x2012, "Toggle Main Meter window", utilities, K::F5Key, shift, 0 },
        { 0x2018, "Toggle RTA window", utilities, K::F6Key, shift, 0 },
        { 0x2019, "Toggle BUSES 1-8 window", utilities, K::F7Key, shift, 0 },
        { 0x201A, "Toggle BUSES 9-16 window", utilities, K::F8Key, shift, 0 },
        { 0x201B, "Toggle MTX/MAIN window", utilities, K::F9Key, shift, 0 },
        { 0x201C, "Toggle DCA window", utilities, K::F10Key, shift, 0 },
        { 0x201D, "Toggle USER 1 window", utilities, K::F11Key, shift, 0 },
        { 0x201E, "Toggle USER 2 window", utilities, K::F12Key, shift, 0 },
        { 0x2014, "Toggle EDIT ASSIGNS window", assign, K::F1Key, shift, 0 },
        { 0x2040, "Toggle ASSIGN Set A window", assign, K::F1Key, alt, 0 },
        { 0x2041, "Toggle ASSIGN Set B window", assign, K::F2Key, alt, 0 },
        { 0x2042, "Toggle ASSIGN Set C window", assign, K::F3Key, alt, 0 },
        { 0x2034, "Reset global size to 'Standard' ", general, '-', ctrl, 0 },
        { 0x2048, "Toggle Talkback A (latching mode)", mainWindow, 'a', ctrl, 0 },
        { 0x2049, "Toggle Talkback B (latching mode)", mainWindow, 'b', ctrl, 0 },
        { 0x2020, "Toggle through tabs left-2-right", general, K::rightKey, shift, readOnly },
        { 0x2021, "Toggle through tabs right-2-left", general, K::leftKey, shift, readOnly },
        { 0x204A, "Toggle DCA spill window", utilities, 'd', ctrl, 0 },
    } };
}

juce::File mappingFile() { return settings_file(keycommands_fileName); }

// Why the mapping file cannot be applied, empty when it was.
juce::String unusableMappings(const juce::File& file, juce::KeyPressMappingSet& keys)
{
    juce::MemoryBlock data;
    // The size limit applies before parsing, so an oversized file never reaches the XML parser.
    // The text has no subject because it continues a sentence about the file.
    if (!fileio_readWhole(file, keymapfile_sizeMax, data))
        return "is no key-mapping file (not a file of at most " + juce::String(keymapfile_sizeMax) + " bytes)";
    juce::String why;
    const std::unique_ptr<juce::XmlElement> xml = keymapfile_parse(data.getData(), data.getSize(), why);
    // A refused parse leaves its reason in why and skips this step. The mapping set itself refuses
    // XML whose root element is not its own, and only then is the reason set here.
    if (xml != nullptr && !keys.restoreFromXml(*xml))
        why = "is no key-mapping file";
    // Empty means success to the caller, so a path that fails must leave some text here.
    return why;
}
} // namespace

const std::array<KeyCommand, keycommands_count>& keycommands_table()
{
    // Built once, by the first caller, even if several threads arrive together. The table then
    // stays in place until the program ends, so references and row pointers into it remain valid.
    static const std::array<KeyCommand, keycommands_count> table = makeTable();
    return table;
}

const KeyCommand* keycommands_find(int id)
{
    // The rows are not sorted by ID (0x2031 comes before 0x2001), so the search goes through them
    // in turn. 0x2022 is not in the table and gives null.
    const auto& table = keycommands_table();
    const auto row = std::find_if(table.begin(), table.end(), [id](const KeyCommand& c) { return c.id == id; });
    return row == table.end() ? nullptr : &*row;
}

void keycommands_loadMappings()
{
    const juce::File file = mappingFile();
    // Comes before the checks below, so leftovers go even when there is no manager or no mapping
    // file.
    statefile_removeLeftovers(file);
    if (keycommands_manager == nullptr || !file.exists() || file.isDirectory())
        return;
    juce::KeyPressMappingSet& keys = *keycommands_manager->getKeyMappings();
    const juce::String why = unusableMappings(file, keys);
    if (why.isEmpty())
        return;
    // The defaults are set again here rather than assumed, so the result does not depend on what
    // the set held before or on how far the file got. The reason and the name of the replacement
    // go along for the message.
    keys.resetToDefaultMappings();
    statefile_keepAside(file, why, "the default key set");
}

bool keycommands_saveMappings()
{
    if (keycommands_manager == nullptr)
        return true;
    // With true, the XML holds just the keys added to or removed from the defaults, so a command
    // the user never touched follows a later change of its default key.
    const std::unique_ptr<juce::XmlElement> xml = keycommands_manager->getKeyMappings()->createXml(true);
    const juce::File file = mappingFile();
    // The order matters: the folder is created before the write needs it, and a folder standing
    // under the file's name stops the chain before anything is written. Each failure ends in the
    // same report.
    const bool written = xml != nullptr && file.getParentDirectory().createDirectory() && !file.isDirectory() &&
                         xml->writeTo(file);
    return state_reportWrite(written, keycommands_fileName);
}
