/*
 * Builds the window in which the assignable controls get their functions and each set its colour,
 * one tabbed page per set. A page keeps its rows in a UserControl model: choices in the combo
 * boxes go into that model, and console records make it read a row again, after which showRow()
 * fills the boxes. Colours bypass the model and are written straight to the configuration. The
 * outer module passes records and tab requests on and keeps the picture toggles in step with the
 * current tab.
 */
#include "AssignModule.h"

#include "userlists.h"

#include "model/builtin.h"
#include "model/latin1.h"
#include "model/root.h"
#include "widgets/lookandfeel.h"
#include "widgets/toolmodule.h"
#include "widgets/striptext.h"

namespace
{
constexpr int swatchCount = 16;
constexpr int tabBarDepth = 36;
const juce::Colour accent(0xff63a9ff);

// Row labels by console form: the compact and producer desks have no
// encoders, the core model only two encoders and six buttons.
const char* const control_txt_K60[12] = { "Encoder 1", "Encoder 2", "Encoder 3", "Encoder 4",
                                          "Button 5",  "Button 6",  "Button 7",  "Button 8",
                                          "Button 9",  "Button 10", "Button 11", "Button 12" };
// Position, not text, identifies a control: row 4 is "Button 1" here and "Button 5" in the table
// above.
const char* const control_txt_K60LT[12] = { "[Encoder 1]", "[Encoder 2]", "[Encoder 3]", "[Encoder 4]",
                                            "Button 1",    "Button 2",    "Button 3",    "Button 4",
                                            "Button 5",    "Button 6",    "Button 7",    "Button 8" };
const char* const control_txt_K60RK[12] = { "Encoder 1",   "Encoder 2",   "[Encoder 3]", "[Encoder 4]",
                                            "Button 3",    "Button 4",    "Button 5",    "Button 6",
                                            "[Button 9]",  "[Button 10]", "[Button 11]", "[Button 12]" };

// The console models whose desks carry the compact and the core layouts.
constexpr int modelCompact = 3;
constexpr int modelProducer = 4;
constexpr int modelCore = 7;

const char* const* controlLabels()
{
    const int model = Kmdl;
    if (model == modelCompact || model == modelProducer)
        return control_txt_K60LT;
    return model == modelCore ? control_txt_K60RK : control_txt_K60;
}

// Colours 0 to 7 are shown as coloured text in a dark box, the others as a filled box, so from 8
// on the text needs a colour that differs from the fill.
juce::Colour swatchText(int j)
{
    if (j <= 7)
        return namecolour(j);
    return j == 8 ? juce::Colour(0xff808080) : juce::Colours::black;
}
} // namespace

// ------------------------------------------------------------- UserComboBox

UserComboBox::UserComboBox(int rowIndex, int listIndex) : juce::ComboBox("userComboBox"), row(rowIndex), list(listIndex)
{
    // One look serves all boxes. It is static because a component does not own its LookAndFeel,
    // which therefore has to outlive each box.
    static juce::LookAndFeel& listLook = look::lastingLook({
        { backgroundColourId, 0x00000000 },
        { outlineColourId, 0xff4b4b4b },
        { textColourId, 0xffe0e0e0 },
        { arrowColourId, 0xffe0e0e0 },
    });
    setLookAndFeel(&listLook);
}

// Brings the box in line with one list of the model. A hidden list returns early and leaves the
// old items, kind and count in place for the next comparison.
void UserComboBox::show(const UserList& model, int screen)
{
    setVisible(model.shown);
    if (!model.shown)
        return;
    // Refilling is skipped while kind and count are unchanged. Kind 7 and kinds from 10 on are
    // refilled each time, because their entries can differ although the count is the same.
    if (model.kind != kind || model.count != count || model.kind == 7 || model.kind >= 10)
    {
        // Page and effect lists change with the screen and the slot's type.
        clear(juce::dontSendNotification);
        for (int j = 0; j < model.count; ++j)
            addItem(latin1_toString(user_listEntry(model.kind, j, screen).c_str()), j + 1);
        kind = model.kind;
        count = model.count;
    }
    // Ids are one above the entry index, so an index of -1 gives id 0 and clears the selection.
    // Without a notice, showing a console value does not come back through comboBoxChanged() as a
    // user's choice.
    setSelectedId(model.selected + 1, juce::dontSendNotification);
}

// ---------------------------------------------------------- UserControlPage

UserControlPage::UserControlPage(int set) : model(set)
{
    colour = root->config->userColor[set]->value;
    // Set before the first setEdit() below, since this callback is how the model's rows reach the
    // boxes.
    model.onRowShown = [this](int row) { showRow(row); };
    for (int row = 0; row < UserControl::rows; ++row)
    {
        for (int l = 0; l < UserControl::lists; ++l)
        {
            boxes[row][l] = std::make_unique<UserComboBox>(row, l);
            boxes[row][l]->addListener(this);
            // Added without being made visible: show() decides that from the model.
            addChildComponent(*boxes[row][l]);
        }
        // Follows the creation of the row's boxes, because showRow() dereferences them.
        model.setEdit(row);
    }
    for (auto& swatch : swatches)
    {
        swatch = std::make_unique<SwatchButton>();
        swatch->addListener(this);
        addAndMakeVisible(*swatch);
    }
}

void UserControlPage::showRow(int row)
{
    for (int l = 0; l < UserControl::lists; ++l)
        boxes[row][l]->show(model.list[row][l], model.pageScreen[row]);
}

// Handles a choice made by the user. The entry index, id less one, is stored in the model first,
// as setUserFct() receives the row and a number derived from the list's kind but not the chosen
// entry.
void UserControlPage::comboBoxChanged(juce::ComboBox* changed)
{
    auto* box = dynamic_cast<UserComboBox*>(changed);
    if (box == nullptr)
        return;
    UserList& entry = model.list[box->row][box->list];
    entry.selected = box->getSelectedId() - 1;
    model.setUserFct(box->row, box->kind - 1);
}

void UserControlPage::buttonClicked(juce::Button* b)
{
    for (int j = 0; j < swatchCount; ++j)
        if (b == swatches[j].get())
        {
            // Kept locally as well, so that the frame moves at once instead of waiting for a
            // record from the console.
            colour = j;
            root->config->userColor[model.set]->setInt(j);
            repaint();
        }
}

// Parameters are recognised by address, so a record that belongs to another set matches nothing
// and has no effect. A changed colour moves the frame; a changed row code makes the model work out
// that row again.
void UserControlPage::processMessage(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY || record->type != NODE_USERCTRL || record->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    if (p == root->config->userColor[model.set])
    {
        colour = p->value;
        repaint();
        return;
    }
    for (int row = 0; row < UserControl::rows; ++row)
        if (p == model.code(row))
            model.setEdit(row);
}

void UserControlPage::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xff111111));
    g.fillRect(getLocalBounds().reduced(5));
    g.setColour(juce::Colour(0xffededed));
    g.setFont(look::arial(16.0f, juce::Font::bold));
    g.drawText("Assignable Controls Configuration", 280, 6, 260, 20, juce::Justification::centredLeft);
    g.setFont(look::arial(15.0f, juce::Font::bold));
    g.drawText("Select Color", 30, 34, 100, 20, juce::Justification::centred);
    g.drawText("Control", 164, 34, 100, 20, juce::Justification::centred);
    g.drawText("Target Type", 266, 34, 120, 20, juce::Justification::centred);
    g.setColour(juce::Colour(0xffe0e0e0));
    g.setFont(look::arial(15.0f));
    // The label tables have twelve entries, so UserControl::rows must not exceed that.
    const char* const* labels = controlLabels();
    for (int i = 0; i < UserControl::rows; ++i)
        g.drawText(labels[i], 180, 60 + 30 * i, 90, 24, juce::Justification::centredLeft);
    for (int j = 0; j < swatchCount; ++j)
    {
        const int top = 60 + 16 * j;
        g.setColour(namecolour(j));
        g.fillRect(30, top, 100, 16);
        // The first eight swatches are filled again one pixel further in, which leaves their
        // colour as a thin border.
        if (j <= 7)
        {
            g.setColour(j == 0 ? juce::Colour(0xff606060) : juce::Colours::black);
            g.fillRect(31, top + 1, 98, 14);
        }
        g.setColour(swatchText(j));
        g.drawText("Assign", 60, top, 40, 17, juce::Justification::centred);
    }
    g.setColour(accent);
    // The frame stands three pixels outside the swatch on each side: for colour 5 the swatch
    // starts at 140 and the frame at 137.
    g.drawRect(27, 57 + 16 * colour, 106, 22, 4);
}

void UserControlPage::resized()
{
    // These positions repeat the ones in paint(), which draws the swatches and row labels; the two
    // have to be changed together.
    for (int j = 0; j < swatchCount; ++j)
        swatches[j]->setBounds(30, 60 + 16 * j, 104, 16);
    for (int i = 0; i < UserControl::rows; ++i)
        for (int l = 0; l < UserControl::lists; ++l)
            boxes[i][l]->setBounds(270 + 130 * l, 60 + 30 * i, 120, 24);
}

// ----------------------------------------------- AssignModuleTabbedComponent

AssignModuleTabbedComponent::AssignModuleTabbedComponent() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth(tabBarDepth);
    setColour(backgroundColourId, juce::Colours::black);
    const char* const names[AssignTarget::sets] = { "Set A", "Set B", "Set C" };
    for (int k = 0; k < AssignTarget::sets; ++k)
    {
        // The last argument of addTab() hands the page to its tab, which deletes it; pages keeps
        // plain pointers for passing on records.
        pages[k] = new UserControlPage(k);
        addTab(names[k], juce::Colour(0xff3e3e3e), pages[k], true);
    }
    // Every set shows the same picture: frame 0 at rest, frame 1 pressed.
    icons.add(*this, { "assigntabs", "assigntabs", { 0, 0, 0 }, tabBarDepth, 1.0f, 0.8f, { 1, 1, 1 } }, *this);
    showCurrentIcon();
}

void AssignModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    if (const int k = icons.tabOf(b); k >= 0)
        setCurrentTabIndex(k);
    // Needed even when the tab stays the same: clicking the current tab's toggle causes no tab
    // change that would set the pictures right.
    showCurrentIcon();
}

void AssignModuleTabbedComponent::showCurrentIcon() { icons.showPressed(getCurrentTabIndex()); }

// ------------------------------------------------------------- AssignModule

AssignModule::AssignModule()
{
    addAndMakeVisible(tabs);
    // Tabs can also change without a picture toggle, by a click on the tab name for example; the
    // bar's change message then leads to showCurrentIcon().
    tabs.getTabbedButtonBar().addChangeListener(this);
    setWantsKeyboardFocus(true);
    setSize(800, 496);
}

// The bar belongs to the member tabs, which is still alive while this body runs.
AssignModule::~AssignModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

// Ignores numbers outside the sets and leaves the turning of the page to turns.
void AssignModule::selectTab(int tab)
{
    if (tab >= 0 && tab < sets)
        turns.ask(tab);
}

// Reaches the page directly, so a set follows its records while another tab is in front.
void AssignModule::offerUserControl(int set, sMSG* record)
{
    if (set >= 0 && set < sets)
        tabs.pages[set]->processMessage(record);
}

void AssignModule::changeListenerCallback(juce::ChangeBroadcaster*) { tabs.showCurrentIcon(); }

// Returns false for keys that do not step the tabs, so that JUCE offers them to the parent
// component.
bool AssignModule::keyPressed(const juce::KeyPress& key)
{
    if (!toolmodule_stepTab(key, tabs, sets))
        return false;
    // The bar's change message arrives later, so the pictures are updated here at once.
    tabs.showCurrentIcon();
    return true;
}

void AssignModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }

void AssignModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }
