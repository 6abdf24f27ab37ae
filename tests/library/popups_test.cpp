// The paste and preset pop-ups of the top bar, and the scope words that
// follow their toggles.
#include "library_env.h"

#include "library/PasteSelect.h"
#include "library/PresetSelect.h"
#include "library/library.h"

#include "model/local.h"

#include <gtest/gtest.h>

namespace
{
class Popups : public LibraryFixture
{
protected:
    // Both buffers start empty, so a test sees only what it copied or loaded itself.
    Popups()
    {
        channel_copied.setCount(0);
        channel_loaded.setCount(0);
    }
    // The text goes to the start of the buffer without a terminator, so count alone tells where it
    // ends. It has to fit into b.text.
    static void load(Tchannelbuffer& b, const std::string& text)
    {
        std::memcpy(b.text, text.data(), text.size());
        b.setCount(static_cast<int>(text.size()));
    }
    static void scopeToggles(int value)
    {
        for (Cparam* p : local->lib->bchnscope)
            quietly(p, value);
    }
    // Reads the parameters, while shown() reads what the buttons display. The two may differ: a
    // toggle for a section the file lacks shows off although its parameter is still 1.
    static std::vector<int> toggleValues()
    {
        std::vector<int> v;
        for (const Cparam* p : local->lib->bchnscope)
            v.push_back(p->value);
        return v;
    }
    template <class Popup> static std::vector<bool> shown(const Popup& popup)
    {
        std::vector<bool> v;
        for (const auto& t : popup.scope)
            v.push_back(t->getToggleState());
        return v;
    }
    // triggerClick only posts the click, so messages have to be pumped before its effect can be
    // checked.
    static void click(juce::Button& b)
    {
        b.triggerClick();
        pumpMessages(5);
    }

    // Writes the fields directly instead of going through setInt, and marks the value valid.
    static void quietly(Cparam* p, int value)
    {
        p->value = value;
        p->valid = true;
    }
};

TEST_F(Popups, AFileOffersOnlyTheSectionsItHolds)
{
    struct Case
    {
        const char* text;
        std::vector<bool> enabled;
    };
    // Each line enables the section it belongs to, and the path matters: "/mix/01" with
    // "/dyn/filter" gives sections 3 and 5, while "/mix" with "/insert" and "/gate" gives 2 and 6.
    // "delay" counts even without a leading slash.
    const Case cases[] = {
        { "/eq/1 PEQ 1k00 0 2\n/eq/2 PEQ 2k00 0 2\n", { 0, 0, 0, 0, 1, 0, 0 } },
        { "/headamp/003 +10.0 OFF\n", { 1, 0, 0, 0, 0, 0, 0 } },
        { "delay ON 3.0\n/config \"A\" 1 RD\n", { 1, 1, 0, 0, 0, 0, 0 } },
        { "/mix/01 ON -10\n/dyn/filter OFF\n", { 0, 0, 0, 1, 0, 1, 0 } },
        { "/mix ON -10\n/insert OFF\n/gate ON\n", { 0, 0, 1, 0, 0, 0, 1 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        load(channel_loaded, c.text);
        // With every parameter on, a toggle that shows off can only be off because the file lacks
        // its section. Buffer and toggles are set before the pop-up is built, since its state is
        // checked straight after construction.
        scopeToggles(1);
        PasteSelect popup(PasteSelect::fromFile);
        EXPECT_EQ(popup.action.getButtonText(), "Load");
        std::vector<bool> enabled;
        for (const auto& t : popup.scope)
            enabled.push_back(t->isEnabled());
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(shown(popup), c.enabled) << "a section the file lacks shows off";
        EXPECT_EQ(toggleValues(), std::vector<int>(7, 1)) << "its parameter stays";
    }

    // Select All turns on the enabled toggles only.
    load(channel_loaded, cases[0].text);
    scopeToggles(0);
    PasteSelect popup(PasteSelect::fromFile);
    click(popup.selectAll);
    EXPECT_EQ(toggleValues(), (std::vector<int>{ 0, 0, 0, 0, 1, 0, 0 }));
    EXPECT_EQ(shown(popup), (std::vector<bool>{ 0, 0, 0, 0, 1, 0, 0 }));
    // A second click, with the enabled toggles already on, turns them off again.
    click(popup.selectAll);
    EXPECT_EQ(toggleValues(), std::vector<int>(7, 0));
}

TEST_F(Popups, ACopyOffersEverySection)
{
    scopeToggles(0);
    // A number in place of fromFile makes the paste form. channel_copied is empty here, so the
    // sections on offer do not depend on what was copied.
    PasteSelect popup(12);
    EXPECT_EQ(popup.action.getButtonText(), "Paste");
    for (const auto& t : popup.scope)
        EXPECT_TRUE(t->isEnabled());
    click(popup.selectAll);
    EXPECT_EQ(toggleValues(), std::vector<int>(7, 1));
    EXPECT_EQ(popup.getWidth(), 120);
    EXPECT_EQ(popup.getHeight(), 246);
    EXPECT_EQ(popup.action.getBounds(), juce::Rectangle<int>(2, 218, 116, 26));
    // Toggles are 26 high but only 22 apart. The last starts at 26 + 132 = 158 and ends at 184,
    // well above the button at 218.
    EXPECT_EQ(popup.scope[6]->getBounds(), juce::Rectangle<int>(6, 26 + 22 * 6, 116, 26));
    writePng(snapshot(popup), "pasteselect.png");
}

// The top bar's Paste applies what its Copy took, whatever was loaded from
// a file or a library slot since; the pop-up for a file applies the file.
TEST_F(Popups, PasteAppliesTheCopyAndLoadAppliesTheFile)
{
    set(root->strips[1]->mix->fader, 100);
    select(1);
    // The copy is taken while the fader is at 100. The strip then moves to 500, so a paste that
    // read the live strip would be told apart from one that used the copy.
    copy2Buffer(channel_copied);
    set(root->strips[1]->mix->fader, 500);
    load(channel_loaded, "/mix ON -90.0\n");
    // Strip 60 serves as a converter: its fader turns the text "-90.0" into the value a load
    // should produce, so the test needs no fixed number.
    const int fromFile = [] {
        Cparam* fader = root->strips[60]->mix->fader;
        fader->setString("-90.0", 5);
        return fader->value;
    }();
    setScope(127);
    select(6);
    applyPosted();

    PasteSelect paste(1);
    click(paste.action);
    applyPosted();
    EXPECT_EQ(root->strips[6]->mix->fader->value, 100);

    PasteSelect fromFilePopup(PasteSelect::fromFile);
    click(fromFilePopup.action);
    applyPosted();
    EXPECT_EQ(root->strips[6]->mix->fader->value, fromFile);
}

// A preset pop-up stand-in for the file dialogs it starts.
class RecordingPreset : public Preset
{
public:
    using Preset::Preset;
    void loadSceneFile() override { calls.push_back("load scene"); }
    // The last figure tells whether the work buffer held more than a header when the dialog was
    // asked for. A copy named "scene" with content is noted as "save scene copy scene 1".
    void saveAsScene(bool fromCopy, const char* name) override
    {
        calls.push_back(std::string("save scene ") + (fromCopy ? "copy " : "") + name + " " +
                        std::to_string(fileio->worklen > Cfileio::headerSize));
    }
    void saveAsChannelPreset(int strip) override { calls.push_back("save preset " + std::to_string(strip)); }
    std::vector<std::string> calls;
};

TEST_F(Popups, PresetPopupLayoutAndActions)
{
    RecordingPreset recording(&fileio);
    preset = &recording;
    select(9);

    // First argument 0 gives the form that stores, with toggles and Select All; 1 gives the short
    // one that recalls, where selectAll is null and must not be dereferenced.
    PresetSelect store(0, 3);
    EXPECT_EQ(store.getWidth(), 120);
    EXPECT_EQ(store.getHeight(), 246);
    EXPECT_EQ(store.actions[0].getButtonText(), "Save as scene");
    EXPECT_EQ(store.actions[1].getButtonText(), "Save as preset");
    EXPECT_EQ(store.actions[0].getBounds(), juce::Rectangle<int>(2, 2, 116, 26));
    EXPECT_EQ(store.actions[1].getBounds(), juce::Rectangle<int>(2, 218, 116, 26));
    EXPECT_EQ(store.selectAll->getBounds(), juce::Rectangle<int>(6, 40, 108, 22));
    for (int k = 0; k < channel_scopes; ++k)
    {
        EXPECT_EQ(store.scope[static_cast<size_t>(k)]->param, local->lib->bchnscope[k]);
        EXPECT_EQ(store.scope[static_cast<size_t>(k)]->getBounds(), juce::Rectangle<int>(6, 62 + 22 * k, 116, 26));
    }
    writePng(snapshot(store), "presetselect.png");
    // Select All sets all seven toggles and leaves the pop-up open.
    scopeToggles(0);
    click(*store.selectAll);
    EXPECT_EQ(toggleValues(), std::vector<int>(7, 1));
    EXPECT_EQ(shown(store), std::vector<bool>(7, true));
    click(*store.selectAll);
    EXPECT_EQ(toggleValues(), std::vector<int>(7, 0));
    EXPECT_TRUE(recording.calls.empty());

    click(store.actions[0]);
    click(store.actions[1]);
    EXPECT_EQ(recording.calls, (std::vector<std::string>{ "save scene copy scene 1", "save preset 9" }));

    PresetSelect recall(1, 3);
    EXPECT_EQ(recall.getHeight(), 68);
    EXPECT_EQ(recall.selectAll, nullptr);
    EXPECT_EQ(recall.actions[1].getBounds(), juce::Rectangle<int>(2, 40, 116, 26));
    EXPECT_EQ(recall.actions[0].getButtonText(), "Load scene");
    EXPECT_EQ(recall.actions[1].getButtonText(), "Load preset");
    recording.calls.clear();
    click(recall.actions[0]);
    // Loading a preset opens a file chooser instead of calling the Preset object, so the recorder
    // holds only the scene and the request appears in dialogs.opened.
    click(recall.actions[1]);
    EXPECT_EQ(recording.calls, (std::vector<std::string>{ "load scene" }));
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{ "Please select channel preset...|*.chn" }));
    // The recorder lives only as long as the test, so the global pointer must return to worker
    // first.
    preset = &worker;
}

TEST_F(Popups, ScopeWordsFollowTheirToggles)
{
    Clibnode* lib = local->lib;
    set(lib->chanscope, 0b1010101);
    set(lib->routscope, 0);
    struct Case
    {
        Cparam* toggle;
        int value;
        int chanscope;
        int routscope;
    };
    // The cases build on each other, so their order matters. Channel bits go from 1010101 to
    // 1010111 with bit 1 on, then 1010110 with bit 0 off, then 0010110 with bit 6 off. Routing
    // goes 128, 129 and back to 1. The bfxactslot toggle belongs to neither word and changes
    // nothing.
    const Case cases[] = {
        { lib->bchnscope[1], 1, 0b1010111, 0 },     { lib->bchnscope[0], 0, 0b1010110, 0 },
        { lib->bchnscope[6], 0, 0b0010110, 0 },     { lib->broutscope[7], 1, 0b0010110, 128 },
        { lib->broutscope[0], 1, 0b0010110, 129 },  { lib->bfxactslot[1], 1, 0b0010110, 129 },
        { lib->broutscope[7], 0, 0b0010110, 1 },
    };
    for (const Case& c : cases)
    {
        c.toggle->value = c.value;
        lib_followScopeToggle(c.toggle);
        EXPECT_EQ(lib->chanscope->value, c.chanscope);
        EXPECT_EQ(lib->routscope->value, c.routscope);
    }
    // A null toggle must be accepted and ignored.
    lib_followScopeToggle(nullptr);
}
} // namespace
