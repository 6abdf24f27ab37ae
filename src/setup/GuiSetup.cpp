/*
 * Shows the preferences of the user interface as choice groups, on/off toggles and two push
 * buttons. Tables at the top give labels, parameters and places; the constructor builds the
 * controls from them and binds each to its parameter. A click in a choice group writes the
 * parameter, and processMessage brings changed preferences back to the controls by comparing
 * parameter pointers. Controls are updated without notification, so showing a value does not set
 * it again. The parameters behind root must exist before the page is built.
 */
#include "GuiSetup.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/popup.h"

namespace
{
using juce::Colour;

const Colour textColour(0xffededed);

struct ToggleRow
{
    const char* label;
    // A function rather than a pointer, so that root is read when addToggles builds the buttons
    // and not when this static table is initialised, which may be before root is set.
    Cparam* (*param)();
    juce::Rectangle<int> bounds;
    bool followsRecords;
};

// The preferences that are plain on/off toggles. Those not following
// records only change from this page.
const ToggleRow toggleRows[] = {
    { "Fader mode fine", [] { return root->guiprefs->fdrfine; }, { 40, 214, 160, 20 }, true },
    { "Tap flashing always", [] { return root->guiprefs->tapflash; }, { 40, 234, 160, 20 }, true },
    { "Bus button names", [] { return root->guiprefs->busselect; }, { 40, 254, 160, 20 }, false },
    { "Deactivate mouse wheel", [] { return root->guiprefs->mousewheeloff; }, { 40, 274, 160, 20 }, false },
    { "DCA-Spill layer jump", [] { return root->guiprefs->dcaspilljump; }, { 40, 294, 160, 20 }, false },
    { "Selected screen follows mixer", [] { return root->guiprefs->syncscreen; }, { 220, 34, 220, 20 }, false },
    { "Selected channel follows mixer", [] { return root->guiprefs->synchannel; }, { 220, 54, 220, 20 }, false },
    { "Restore windows at startup", [] { return root->guiprefs->winrestore; }, { 220, 144, 200, 20 }, true },
    { "Apply changes to all channels", [] { return root->guiprefs->sendslink; }, { 220, 234, 200, 20 }, true },
    { "Meter 50%", [] { return root->guiprefs->updrate[0]; }, { 220, 294, 100, 20 }, true },
    { "RTA 50%", [] { return root->guiprefs->updrate[1]; }, { 320, 294, 100, 20 }, true },
};

struct Heading
{
    const char* text;
    int x, y, width;
};

const Heading headings[] = {
    { "PC Show Control", 40, 6, 200 },     { "PC Transport Control", 40, 116, 200 },
    { "Preferences", 40, 186, 200 },       { "Mixer UI Link", 220, 6, 200 },
    { "Window Mode", 220, 116, 200 },      { "Sends Taps", 220, 206, 200 },
    { "Reduced Update Rate", 220, 266, 240 }, { "Always on Top", 460, 6, 200 },
};

// Places the pins in a column with 19 pixels per row, except the last, which goes further right at
// x = 528. Its y of 91 is the height of row k = 3, 34 + 19 * 3.
juce::Rectangle<int> pinBounds(int k)
{
    return k == GuiSetup::pins - 1 ? juce::Rectangle<int>(528, 91, 200, 20)
                                   : juce::Rectangle<int>(460, 34 + 19 * k, 200, 20);
}

// A push pin fitted into a 12-pixel square centred at (566, 22).
void paintPin(juce::Graphics& g)
{
    const juce::Rectangle<float> square(560.0f, 16.0f, 12.0f, 12.0f);
    // Turns fractions of the square into page coordinates: at(0.5, 1.0) is (566, 28), the tip of
    // the needle. Line widths are scaled by unit in the same way.
    const auto at = [&square](float x, float y) {
        return juce::Point<float>(square.getX() + x * square.getWidth(), square.getY() + y * square.getHeight());
    };
    const float unit = square.getWidth();
    g.setColour(Colour(0xff63a9ff));
    g.fillRect(juce::Rectangle<float>(at(0.2f, 0.0f), at(0.8f, 0.6f)));
    g.drawLine({ at(0.0f, 0.6f), at(1.0f, 0.6f) }, 0.12f * unit);
    g.drawLine({ at(0.5f, 0.6f), at(0.5f, 1.0f) }, 0.1f * unit);
}

// Passed to the question box as its callback, which is why it takes a number it does not use. It
// only sets the parameter.
void closeWindows(int) { local->setup->closewindows->setInt(1); }
} // namespace

// ------------------------------------------------------------- choice group

ChoiceGroup::ChoiceGroup(const juce::String& name, std::initializer_list<const char*> labels, int radioGroup)
{
    setName(name);
    for (const char* label : labels)
    {
        auto b = std::make_unique<juce::ToggleButton>(label);
        b->setColour(juce::ToggleButton::textColourId, textColour);
        // JUCE applies a radio group among the children of one parent, so each ChoiceGroup
        // switches only its own buttons, even if two groups were given the same id.
        b->setRadioGroupId(radioGroup, juce::dontSendNotification);
        b->addListener(this);
        addAndMakeVisible(*b);
        choices.push_back(std::move(b));
    }
}

void ChoiceGroup::setParam(Cparam* p)
{
    param = p;
    showValue();
}

// Leaves the buttons as they are when no parameter is bound or its value has no matching choice.
// Without the silent update, buttonClicked would write the value straight back.
void ChoiceGroup::showValue()
{
    if (param != nullptr && param->value >= 0 && param->value < choiceCount())
        choice(param->value).setToggleState(true, juce::dontSendNotification);
}

void ChoiceGroup::resized()
{
    for (int k = 0; k < choiceCount(); ++k)
        choice(k).setBounds(0, k * rowHeight, getWidth(), rowHeight);
}

void ChoiceGroup::buttonClicked(juce::Button* b)
{
    // The radio group also switches the other choices off; only the one
    // switched on says what the value is.
    if (param == nullptr || !b->getToggleState())
        return;
    // The position of a choice is its value, so the order of the labels given to the constructor
    // matters: the third label stores 2.
    for (int k = 0; k < choiceCount(); ++k)
        if (b == &choice(k))
            param->setInt(k);
}

// ------------------------------------------------------------ key map editor

KeymapEditor::KeymapEditor(juce::KeyPressMappingSet& mappings) : mappingEditor(mappings, true)
{
    setAlwaysOnTop(true);
    mappingEditor.setColours(Colour(0xff111111), textColour);
    // The tree inside looks its colour up from here.
    mappingEditor.setColour(juce::TreeView::backgroundColourId, Colour(0xff111111));
    addAndMakeVisible(mappingEditor);
    // Comes after the editor is added, because setting the size calls resized, which gives the
    // editor 592 by 492 pixels inside a 4-pixel border.
    setSize(600, 500);
}

void KeymapEditor::paint(juce::Graphics& g) { g.fillAll(Colour(0xff515050)); }

void KeymapEditor::resized() { mappingEditor.setBounds(getLocalBounds().reduced(4)); }

// ------------------------------------------------------------------ the page

GuiSetup::GuiSetup(std::function<juce::KeyPressMappingSet*()> mappings) : keyMappings(std::move(mappings))
{
    setName("GuiSetup");
    showControlGroup.setParam(root->guiprefs->show_control[0]);
    transportGroup.setParam(root->guiprefs->show_control[1]);
    addAndMakeVisible(showControlGroup);
    addAndMakeVisible(transportGroup);
    addToggles();
    addPinToggles();
    for (kButton* b : { &shortcutKeys, &initialize })
    {
        // Makes both act as plain push buttons that do not stay pressed after a click.
        b->setClickingTogglesState(false);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
}

void GuiSetup::addToggles()
{
    // Keeps the toggles in table order, which resized relies on when it pairs toggle i with
    // toggleRows[i].
    for (const ToggleRow& row : toggleRows)
    {
        auto b = std::make_unique<tButton>(row.label, 0);
        b->setParam(row.param());
        addAndMakeVisible(*b);
        toggles.push_back({ std::move(b), row.followsRecords });
    }
}

void GuiSetup::addPinToggles()
{
    for (int k = 0; k < pins; ++k)
    {
        auto& b = pinToggles[static_cast<size_t>(k)];
        // Label and parameter are taken by the same index k, so both arrays must list the windows
        // in the same order and hold at least pins entries.
        b = std::make_unique<tButton>(Clocalprefs::windowontop[k], 0);
        b->setParam(root->guiprefs->winontop[k]);
        addAndMakeVisible(*b);
    }
}

// Finds a toggle by its exact label, so a changed text in the table also affects callers. An
// unknown label stops in a debug build; otherwise the first toggle is returned, since a reference
// cannot be null.
tButton& GuiSetup::toggle(const juce::String& label)
{
    for (const Toggle& t : toggles)
        if (t.button->getButtonText() == label)
            return *t.button;
    jassertfalse;
    return *toggles.front().button;
}

void GuiSetup::paint(juce::Graphics& g)
{
    g.fillAll(Colour(0xff3e3e3e));
    g.setColour(Colour(0xff111111));
    g.fillRect(getLocalBounds().reduced(5));
    g.setColour(textColour);
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    for (const Heading& h : headings)
        g.drawText(h.text, h.x, h.y, h.width, 30, juce::Justification::centredLeft, false);
    paintPin(g);
}

void GuiSetup::resized()
{
    showControlGroup.setBounds(40, 34, 160, 80);
    transportGroup.setBounds(40, 144, 160, 80);
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i].button->setBounds(toggleRows[i].bounds);
    for (int k = 0; k < pins; ++k)
        pinToggles[static_cast<size_t>(k)]->setBounds(pinBounds(k));
    shortcutKeys.setBounds(220, 86, 100, 26);
    initialize.setBounds(220, 170, 100, 26);
}

void GuiSetup::buttonClicked(juce::Button* b)
{
    if (b == &shortcutKeys)
        openKeymapEditor();
    else if (b == &initialize)
        alert_show_question(closeWindows, 0, "Initialize windows?", "Utility windows will be closed.");
}

void GuiSetup::openKeymapEditor()
{
    // The mappings are asked for at each opening, not kept from construction. An empty function or
    // a null result opens nothing.
    juce::KeyPressMappingSet* mappings = keyMappings ? keyMappings() : nullptr;
    if (mappings == nullptr)
        return;
    // The editor holds on to the mapping set by reference, so the set has to outlive the popup.
    popup_launch(std::make_unique<KeymapEditor>(*mappings), shortcutKeys);
}

void GuiSetup::processMessage(const sMSG* msg)
{
    // The type test comes before the cast, as only notify records of the preferences node are read
    // as parameters here.
    if (msg == nullptr || msg->kind != MSG_NOTIFY || msg->type != NODE_GUIPREFS)
        return;
    const Cparam* p = static_cast<const Cparam*>(msg->payload);
    for (ChoiceGroup* group : { &showControlGroup, &transportGroup })
        if (p == group->getParam())
            group->showValue();
    showToggles(p);
}

// Updates the buttons bound to this parameter, where only the value 1 counts as on. Toggles whose
// row has followsRecords false are passed over; pin toggles have no such flag and are all
// compared.
void GuiSetup::showToggles(const Cparam* p)
{
    const auto show = [p](tButton& b) {
        if (b.param == p)
            b.setToggleState(p->value == 1, juce::dontSendNotification);
    };
    for (const Toggle& t : toggles)
        if (t.followsRecords)
            show(*t.button);
    for (auto& b : pinToggles)
        show(*b);
}
