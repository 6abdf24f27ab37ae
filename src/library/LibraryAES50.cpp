/*
 * Edits the personal monitoring setup sent over an AES50 port: group names in a table on the left,
 * a grid of channel buttons giving each channel a group, and a scope of what to broadcast. The
 * selected row and the current channel are the state most handlers share; the link button, the
 * source, feeder and scribble fields and the preview follow the current channel. Clicks, keys and
 * the wheel write to parameters of the configuration tree, and processMessage brings the changes
 * back to the screen. Moving to another channel therefore takes bindLink, updateNameIcon and a
 * repaint together.
 */
#include "LibraryAES50.h"

#include "model/application.h"
#include "model/config.h"
#include "model/fileio.h"
#include "model/latin1.h"
#include "model/libpreset.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/os_msg.h"
#include "model/outputs.h"
#include "model/preset.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/devicepictures.h"
#include "widgets/listpage.h"
#include "widgets/scribbles.h"
#include "widgets/signaltap.h"
#include "widgets/striptext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

using juce::Colour;

namespace
{
constexpr juce::uint32 lit = 0xff63a9ff;
constexpr juce::uint32 plain = 0xffe0e0e0;
// Origin of the channel grid, shared by resized and by the row captions and link bars in paint.
// The frame round the current channel is written there as 287 and 147, one pixel further out, and
// has to move with these.
constexpr int buttonLeft = 288;
constexpr int buttonTop = 148;
constexpr int pitch = 28;
// Strip index of the main stereo, with mono one above it. The indices below it are the strips that
// can be linked in pairs.
constexpr int mainStrip = 70;
constexpr const char* fileFilter = "*.mon";

// Entry k names bit k of the scope value, so the order is fixed: a scope of 5 means "Group Name"
// and "- Channel Level".
const char* scopeLabels[4] = { "Group Name", "Group Assign", "- Channel Level", "- Channel Pan" };
const char* portLabels[2] = { "AES A", "AES B" };

// The configuration's own lines of a file, each ended by a line break. The
// bytes stay as they are: names in them are the tree's Latin-1 text.
std::string orboLines(const juce::MemoryBlock& content)
{
    const auto* text = static_cast<const char*>(content.getData());
    const auto size = static_cast<int>(content.getSize());
    std::string kept;
    // The loop has no step of its own: textline_next moves the position on.
    for (int position = 0; position < size;)
    {
        const Ttextline next = textline_next(text, size, position);
        const std::string_view line(next.start, static_cast<size_t>(next.length));
        // Thirteen characters take in the separator after the node's name, so a longer name that
        // merely starts with "orbo" does not match.
        if (next.good && (line.substr(0, 13) == "/config/orbo/" || line.substr(0, 13) == "/config/orbo "))
            kept.append(line).push_back('\n');
    }
    return kept;
}

// Null until both the root and its configuration exist, so callers that can run that early have to
// test the result.
Corbocfg* theOrbo() { return root != nullptr && root->config != nullptr ? root->config->orbo : nullptr; }

// 0 stands for port A; any other value is treated as port B by the block lookups.
int portOf(const Corbocfg* o) { return o->aesAB->value; }

// The routing block (0-35) that feeds channel c of the port's output, and
// the position within it; for user-patch blocks the entry's source. False
// for an unpatched user entry.
bool sourceOf(const Corbocfg* o, int c, int& group, int& position)
{
    const Croutingcfg* routing = root->config->routing;
    const int first = portOf(o) == 0 ? Croutingcfg::AES50A_FIRST : Croutingcfg::AES50B_FIRST;
    // Each port has six consecutive blocks of eight channels. Channel 19 is fed by the port's
    // third block (19 / 8 = 2) at position 3.
    const int w = routing->blocks[first + c / 8]->value;
    position = c % 8;
    group = w;
    if (w < 26)
        return true;
    const Cuserrout* user = root->config->userrout;
    // Values 26-31 pick eight entries of the user output patch, higher ones of the user input
    // patch. With w = 27 and c = 19 this reads out[1 * 8 + 3], entry 11.
    const int f = w <= 31 ? user->out[(w - 26) * 8 + c % 8]->value : user->in[(w - 32) * 8 + c % 8]->value;
    // The group and position already hold the block's own values here, so a caller must go by the
    // result and not by them.
    if (f == 0)
        return false;
    // Patch entries count from 1; each row gives the last entry of a range, the group it starts at
    // and its first entry. The rows must stay in ascending order, as the first one that reaches f
    // wins.
    struct Trange { int last, group, first; };
    static constexpr Trange ranges[] = { { 32, 0, 1 },     { 80, 4, 33 },    { 128, 10, 81 }, { 160, 16, 129 },
                                         { 166, 25, 161 }, { 168, 26, 167 }, { 184, 20, 169 }, { 200, 22, 185 } };
    // Entries above 200 match no row and keep this group.
    group = 24;
    for (const Trange& r : ranges)
        if (f <= r.last)
        {
            // A range longer than eight entries runs over several groups: entry 95 lies in the row
            // from 81, so its group is 10 + 14 / 8 = 11.
            group = r.group == 25 || r.group == 26 ? r.group : r.group + (f - r.first) / 8;
            break;
        }
    // Counted from entry 1 and not from the start of the range. Entry 167 gives position 6 in
    // group 26, which inputText shows as "Talkback Int".
    position = (f - 1) % 8;
    return true;
}

// Text of an input group's signal; empty for an output group.
juce::String inputText(int group, int d)
{
    // Signals are numbered from 1 across banks: bank 1 at position 2 gives 1 * 8 + 2 + 1 = 11.
    const int n = banknums[group] * 8 + d + 1;
    if (group <= 3)
        return "Local In " + juce::String(n);
    if (group <= 9)
        return "AES-50 A " + juce::String(n);
    if (group <= 15)
        return "AES-50 B " + juce::String(n);
    if (group <= 19)
        return "Card " + juce::String(n);
    // Has to come before the auxiliary inputs, or positions 6 and 7 of group 25 would be numbered
    // as such.
    if ((group == 25 || group == 26) && d >= 6)
        return d == 6 ? "Talkback Int" : "Talkback Ext";
    if (group == 25)
        return "Aux In " + juce::String(n);
    if (group == 24 && d >= 6)
        return d == 6 ? "Monitor L" : "Monitor R";
    return {};
}

// Group 24 is split: positions 0-5 are outputs, while 6 and 7 are the monitor pair that inputText
// names.
bool isOutputGroup(int group, int d) { return (group >= 20 && group <= 23) || (group == 24 && d <= 5); }

// The strip feeding an output from its source value 1-73: the main stereo
// (1-2), mono (3), buses and matrices (4-25), or channels, auxiliary inputs
// and effects returns (26-73).
int outputFeedingStrip(int source)
{
    // A source of 0 would land here too, so the caller has to sort out values outside 1-73 first.
    if (source <= 2)
        return mainStrip;
    if (source == 3)
        return mainStrip + 1;
    // Buses and matrices come after the channels in strip order but before them in source order: 4
    // becomes 48 and 25 becomes 69, while 26 becomes 0 and 73 becomes 47.
    return source <= 25 ? source + 44 : source - 26;
}

// The strips' own link switch, by strip index; matrix pairs included.
bool stripsLinked(int left)
{
    // Pairs start at an even strip and share one entry, so strip 6 looks at links[3]. An odd
    // strip, a negative one, the mains and a missing entry all count as not linked.
    return left >= 0 && left < mainStrip && left % 2 == 0 && root->config->links[left / 2] != nullptr &&
           root->config->links[left / 2]->value != 0;
}
} // namespace

// Builds all components first and binds them to parameters afterwards, and then only if the
// configuration exists.
LibraryAES50::LibraryAES50() : table("name list table", this), link("LINK", 0), broadcastButton(TRANS("Broadcast"), Colour(lit))
{
    Corbocfg* o = theOrbo();
    current = 0;

    auto& header = table.getHeader();
    const int flags = juce::TableHeaderComponent::visible;
    // The column numbers 1 and 2 are what paintCell and openNameEditor go by.
    header.addColumn("Pos", 1, 30, 30, 30, flags);
    header.addColumn("Group Name", 2, 120, 120, 120, flags);
    header.setStretchToFitActive(false);
    header.setColour(juce::TableHeaderComponent::textColourId, Colour(0xffededed));
    table.setHeaderHeight(24);
    table.setRowHeight(20);
    table.setColour(juce::ListBox::outlineColourId, Colour(0xff4b4b4b));
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::backgroundColourId, Colour(0xff2a2a2a));
    addAndMakeVisible(table);

    listpage::setupNameBox(nameEditor, 8);
    nameEditor.setInputRestrictions(8, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz \n0123456789.:_-,!#$%&'()*+[]?");
    nameEditor.hideAfterEdit = true;
    // Added without being shown: the box appears when openNameEditor lays it over a row.
    addChildComponent(nameEditor);

    for (kTextbox* field : { &source, &feeder, &scribble })
    {
        field->setReadOnly(true);
        field->setFont(juce::Font("Arial", 15.0f, juce::Font::bold));
        field->setColour(juce::TextEditor::backgroundColourId, Colour(0xff111111));
        field->setColour(juce::TextEditor::textColourId, Colour(0xffededed));
        field->setColour(juce::TextEditor::highlightColourId, Colour(lit));
        field->setBorder(juce::BorderSize<int>(4));
        addAndMakeVisible(*field);
    }

    for (int k = 0; k < channels; ++k)
    {
        auto& b = channelButtons[static_cast<size_t>(k)];
        b = std::make_unique<kButton>();
        setTextButtonColours(*b, Colour(0xff000000), Colour(0xff000000), Colour(0xfffed641), Colour(plain));
        // Takes the button off its own listeners, so that a click is handled by buttonClicked
        // here.
        b->removeListener(b.get());
        b->addListener(this);
        // A click must not take the keyboard focus, or the arrow keys would stop moving the
        // current channel.
        b->setWantsKeyboardFocus(false);
        const int g = o != nullptr ? o->assign[k]->value : 0;
        // Group 0 means unassigned and shows as an empty button.
        b->setButtonText(g == 0 ? juce::String() : juce::String(g));
        addAndMakeVisible(*b);
    }
    addAndMakeVisible(link);

    const std::pair<iButton*, listpage::Icon> pictures[] = { { &save, listpage::iconSave },
                                                              { &load, listpage::iconLoad },
                                                              { &init, listpage::iconDelete } };
    for (const auto& [b, pic] : pictures)
    {
        listpage::setupIcon(*b, pic, this);
        addAndMakeVisible(*b);
    }

    for (int k = 0; k < 4; ++k)
    {
        auto& t = scopeToggles[static_cast<size_t>(k)];
        t = std::make_unique<tButton>(scopeLabels[k], 0);
        addAndMakeVisible(*t);
    }
    broadcastButton.removeListener(&broadcastButton);
    broadcastButton.addListener(this);
    addAndMakeVisible(broadcastButton);
    port = std::make_unique<rButton>(true, portLabels, 2, 20, Colour(0xffededed));
    addAndMakeVisible(*port);

    if (o != nullptr)
    {
        for (int k = 0; k < 4; ++k)
        {
            // The scope's bits are spread over four local parameters before the toggles are bound
            // to them; processMessage folds later changes back into the one value.
            local->lib->baes50scope[k]->setInt((o->scope->value >> k) & 1);
            scopeToggles[static_cast<size_t>(k)]->setParam(local->lib->baes50scope[k]);
        }
        link.setParam(o->link[0]);
        port->setParam(o->aesAB);
        updateNameIcon();
    }
    // Selecting a row can call selectedRowsChanged and through it refresh, which colours every
    // channel button, so the buttons have to exist by now.
    table.selectRow(0);
    if (o != nullptr)
        updateLinks();
    setSize(680, 502);
}

// The table's model is this object, so it is detached before the members are destroyed.
LibraryAES50::~LibraryAES50() { table.setModel(nullptr); }

Corbocfg* LibraryAES50::orbo() const { return theOrbo(); }

// ---------------------------------------------------------------- layout

void LibraryAES50::resized()
{
    table.setBounds(15, 50, 152, 266);
    source.setBounds(buttonLeft, 50, 110, 24);
    feeder.setBounds(buttonLeft, 74, 110, 24);
    scribble.setBounds(buttonLeft, 98, 110, 24);
    // Eight buttons to a row, one row for each routing block, which keeps every row level with the
    // block name painted beside it.
    for (int k = 0; k < channels; ++k)
        channelButtons[static_cast<size_t>(k)]->setBounds(buttonLeft + pitch * (k % 8), buttonTop + pitch * (k / 8), 24, 24);
    link.setBounds(buttonLeft, 124, 100, 24);
    save.setBounds(540, 10, 36, 36);
    load.setBounds(582, 10, 36, 36);
    init.setBounds(624, 10, 36, 36);
    for (int k = 0; k < 4; ++k)
        scopeToggles[static_cast<size_t>(k)]->setBounds(540, 104 + 20 * k, 120, 26);
    broadcastButton.setBounds(540, 212, 120, 28);
    port->setBounds(570, 280, 60, 40);
    // The constructor's setSize gets here before the window is on screen, when a component cannot
    // take the focus.
    if (isShowing())
        table.grabKeyboardFocus();
}

void LibraryAES50::paint(juce::Graphics& g)
{
    g.fillAll(Colour(0xff111111));
    const Corbocfg* o = orbo();
    g.setColour(Colour(0xffededed));
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    g.drawText("AES-50 PERSONAL MONITORING REMOTE CONFIGURATION", 5, 10, 520, 20, juce::Justification::centred);
    g.drawText("Select SCOPE", 540, 86, 260, 20, juce::Justification::centredLeft);
    g.drawText("to all connected", 540, 242, 120, 20, juce::Justification::centredLeft);
    g.drawText("Orbo on port:", 540, 258, 120, 20, juce::Justification::centredLeft);
    // Without a configuration the fixed captions are all there is to draw.
    if (o == nullptr)
        return;
    const int p = portOf(o);
    g.drawText(portLabels[p], 180, 88, 94, 20, juce::Justification::centred);
    g.drawText("OUTPUT", 180, 104, 94, 20, juce::Justification::centred);
    g.drawText("BANKS", 180, 120, 94, 20, juce::Justification::centred);
    const int first = p == 0 ? Croutingcfg::AES50A_FIRST : Croutingcfg::AES50B_FIRST;
    for (int row = 0; row < 6; ++row)
    {
        char text[64] = {};
        root->config->routing->blocks[first + row]->getString(text);
        g.drawText(latin1_toString(text), 180, buttonTop + pitch * row, 94, 24, juce::Justification::centred);
    }
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    const char* captions[3] = { "Save", "Load", "Init All" };
    for (int i = 0; i < 3; ++i)
        g.drawText(captions[i], 540 + 42 * i, 45, 36, 16, juce::Justification::centred);

    // hideFeeder sets the colour to -1 to suppress the preview.
    if (colour >= 0)
    {
        const juce::Rectangle<int> preview(398, 50, 110, 72);
        // Colours 0-7 fill the preview and get a grey border; from 8 on the colour is used for the
        // border, over grey for 8 and black above.
        if (colour <= 7)
        {
            g.setColour(namecolour(colour));
            g.fillRect(preview);
            g.setColour(Colour(0xff4b4b4b));
        }
        else
        {
            g.setColour(colour == 8 ? Colour(0xff808080) : Colour(0xff000000));
            g.fillRect(preview);
            g.setColour(namecolour(colour));
        }
        g.drawRect(preview, 1);
        // Icons count from 1 in the parameter and from 0 in the picture set; 0 draws none.
        if (icon > 0)
        {
            const bool plainPicture = colour >= 1 && colour <= 8;
            const juce::Image pic = plainPicture ? scribbles_getIcon(icon - 1) : scribbles_getIconInverted(icon - 1);
            g.drawImageWithin(pic, preview.getX() + 19, preview.getY(), 72, 72, juce::RectanglePlacement::centred);
        }
    }
    g.setColour(Colour(0xff3e3e3e));
    // A bar of 52 pixels spans both buttons and the gap between them (28 + 24). Children paint
    // after this, so the bar lies behind the buttons. Pair 5 starts at channel 10, column 2 of row
    // 1; as a row holds eight, no pair is split over two rows.
    for (int i = 0; i < channels / 2; ++i)
        if (o->link[i]->value != 0)
            g.fillRect(buttonLeft + pitch * ((2 * i) % 8), buttonTop + pitch * (2 * i / 8), 52, 24);
    g.setColour(Colour(lit));
    // Two pixels larger than a button and drawn beneath it, so that a rim remains visible around
    // the current channel.
    g.drawRect(287 + pitch * (current % 8), 147 + pitch * (current / 8), 26, 26, 3);

    g.setColour(Colour(0xff808080));
    g.fillRoundedRectangle(80.0f, 332.0f, 200.0f, 168.0f, 6.0f);
    g.fillRoundedRectangle(416.0f, 332.0f, 200.0f, 168.0f, 6.0f);
    g.setColour(juce::Colours::white);
    g.drawText("AES50-A", 16, 334, 80, 20, juce::Justification::centredLeft);
    g.drawText("AES50-B", 352, 334, 80, 20, juce::Justification::centredLeft);
    drawConnectedDevices(g);
}

// The devices reported on each port, drawn as on the routing window's
// Inputs page.
void LibraryAES50::drawConnectedDevices(juce::Graphics& g)
{
    const Cparam* status[2] = { root->stat->aes50A, root->stat->aes50B };
    const int left[2] = { 106, 442 };
    for (int p = 0; p < 2; ++p)
        if (status[p] != nullptr)
            devicepictures_draw(g, status[p]->getStringRef(), left[p], 338);
}

// ---------------------------------------------------------------- channels

void LibraryAES50::assignGroup(int k, int group, bool withPartner)
{
    // The partner is found by flipping the lowest bit: 6 and 7 give each other. The button texts
    // are left alone here, since they change when the records of these writes reach
    // processMessage.
    Corbocfg* o = orbo();
    o->assign[k]->setInt(group);
    if (withPartner)
        o->assign[k ^ 1]->setInt(group);
}

void LibraryAES50::channelClicked(int k)
{
    Corbocfg* o = orbo();
    // Groups are stored from 1, rows counted from 0, as 0 is kept for unassigned.
    const int g = selectedGroup + 1;
    const bool linked = o->link[k / 2]->value != 0;
    // Colours the text at once, because this path does not go through refresh. A linked partner
    // gets the same group and so the same colour.
    auto colourText = [this, linked](int c) {
        channelButtons[static_cast<size_t>(c)]->setColour(juce::TextButton::textColourOffId, Colour(lit));
        if (linked)
            channelButtons[static_cast<size_t>(c ^ 1)]->setColour(juce::TextButton::textColourOffId, Colour(lit));
    };
    // The current channel toggles: with any group assigned, even one other than the selected, it
    // is cleared, otherwise it takes the selected one. Another channel becomes current and takes
    // the group in the same click. With row 2 selected, a first click on channel 5 stores 3 and a
    // second stores 0.
    if (k == current)
    {
        const bool clear = o->assign[k]->value != 0;
        assignGroup(k, clear ? 0 : g, linked);
        if (!clear)
            colourText(k);
    }
    else
    {
        current = k;
        assignGroup(k, g, linked);
        colourText(k);
        updateNameIcon();
    }
    bindLink();
    repaint();
}

// The single link button serves all pairs, so it is bound anew whenever the current channel may
// have moved.
void LibraryAES50::bindLink() { link.setParam(orbo()->link[current / 2]); }

bool LibraryAES50::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    const bool vertical = code == juce::KeyPress::upKey || code == juce::KeyPress::downKey;
    // With the command key, up and down move the selected group and not the channel, stopping at
    // the first and last row. The key is reported as unused, so it can travel on.
    if (mods.isCommandDown() && vertical)
    {
        table.selectRow(juce::jlimit(0, groups - 1, selectedGroup + (code == juce::KeyPress::upKey ? -1 : 1)));
        return false;
    }
    if (mods.isAnyModifierKeyDown())
        return false;
    // Left and right wrap round the whole grid, while up and down stop at its edge. At the edge
    // the plain vertical keys match no branch but still count as used, so they do not go on to
    // another handler.
    if (code == juce::KeyPress::leftKey)
        current = (current + channels - 1) % channels;
    else if (code == juce::KeyPress::rightKey)
        current = (current + 1) % channels;
    else if (code == juce::KeyPress::upKey && current >= 8)
        current -= 8;
    else if (code == juce::KeyPress::downKey && current < channels - 8)
        current += 8;
    else if (code == juce::KeyPress::deleteKey)
        orbo()->assign[current]->setInt(0);
    else if (!vertical)
        return false;
    bindLink();
    updateNameIcon();
    repaint();
    return true;
}

void LibraryAES50::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    Corbocfg* o = orbo();
    if (o == nullptr || wheel.deltaY == 0.0f)
        return;
    Cparam* g = o->assign[current];
    // One step for each wheel event, whatever its size. The partner then copies the resulting
    // value instead of stepping by itself, so a linked pair ends up equal even if it differed
    // before.
    g->adjust(wheel.deltaY < 0.0f ? -1 : 1);
    if (o->link[current / 2]->value != 0)
        o->assign[current ^ 1]->setInt(g->value);
    refresh();
}

// ---------------------------------------------------------------- buttons

void LibraryAES50::buttonClicked(juce::Button* b)
{
    // Channel buttons are matched by address, and the index found is the channel number.
    for (int k = 0; k < channels; ++k)
        if (b == channelButtons[static_cast<size_t>(k)].get())
        {
            channelClicked(k);
            return;
        }
    if (b == &broadcastButton)
        broadcast();
    else if (b == &init)
    {
        if (listpage::askOk("Initialize settings", "Clear all group names and assigned channels?"))
            initAll();
    }
    else if (b == &save)
    {
        juce::File chosen = alert_chooseFileToSave("Save preset file...", juce::File::getCurrentWorkingDirectory(), fileFilter);
        // An empty file means the chooser was cancelled. The extension is forced, and saveTo
        // counts on its four characters when it takes the name apart.
        if (chosen != juce::File())
            saveTo(chosen.withFileExtension("mon"));
    }
    else if (b == &load)
    {
        juce::File chosen = alert_chooseFileToOpen("Please select preset file...", juce::File::getCurrentWorkingDirectory(), fileFilter);
        if (chosen != juce::File())
            loadFrom(chosen.withFileExtension("mon"));
    }
}

void LibraryAES50::initAll()
{
    // Clears names and assignments; the links, the scope and the port stay as they are.
    Corbocfg* o = orbo();
    for (Cparam* name : o->grpname)
        name->setString("", 0);
    for (Cparam* g : o->assign)
        g->setInt(0);
}

void broadcast_callback(int value)
{
    // The value is the port plus one, which leaves 0 free for a refusal. The configuration is
    // looked up again, since this can run as the answer to a question asked earlier.
    Corbocfg* o = theOrbo();
    if (value == 0 || o == nullptr)
        return;
    // The editor never sets the request back, so a press for the port the
    // request already holds is posted again: each press asks the console.
    Cparam* request = o->broadcast;
    if (request->value == request->clamp(value))
        request->notify(request);
    else
        request->setInt(value);
}

void LibraryAES50::broadcast()
{
    const Corbocfg* o = orbo();
    // The tests run from what makes sending impossible to what merely needs consent. With
    // confirmation switched off the same callback is run directly, so both ways send alike.
    if (!app_connected())
        alert_show_warning("Orbo not available!", "Go online...");
    else if (o->scope->value == 0)
        alert_show_warning("The scope is empty", "Please select elements to send");
    else if (root->prefs->confirm_general->value != 0)
        alert_show_question(broadcast_callback, portOf(o) + 1, "Broadcast to connected Orbo?",
                            "(activate REMOTE on devices)");
    else
        broadcast_callback(portOf(o) + 1);
}

// ---------------------------------------------------------------- files

void LibraryAES50::saveTo(const juce::File& file)
{
    // Both choosers start in the current working directory, which is why it is moved here.
    if (file.existsAsFile())
        file.getParentDirectory().setAsCurrentWorkingDirectory();
    Clibpreset* temp = local->lib->scratch;
    const juce::String name = file.getFileName();
    // Drops the ".mon": "stage.mon" is stored as "stage". A name of four characters or fewer
    // leaves an empty title.
    const juce::String stem = name.length() > 4 ? name.dropLastCharacters(4) : juce::String();
    // The shared scratch preset is filled in for composeHeader, which writes the file's header
    // from it.
    latin1_setText(temp->nameText, stem);
    temp->type->setInt(3);
    temp->hasdata->setInt(1);
    temp->pos->setInt(1);
    temp->flags->setInt(0);
    std::unique_ptr<char[]> buffer(new char[Cfileio::workSize]);
    Cfileio::composeHeader(temp, buffer.get());
    // The parameters follow directly after the header in the same buffer, and the returned end is
    // the length to be written.
    const int end = orbo()->getAllParams(buffer.get(), Cfileio::headerSize, 0, Cfileio::workSize);
    Cfileio layer;
    if (!layer.savePreset(file.getFullPathName().toRawUTF8(), buffer.get(), end, true))
        Preset::alert_write_failed({ file.getFullPathName() });
}

// Only the configuration's own lines are taken: a ".mon" file cannot
// change anything else of the console.
void LibraryAES50::loadFrom(const juce::File& file)
{
    if (!file.exists())
    {
        alert_show_warning("Failed to open preset file...", "This wasn't a valid file...");
        return;
    }
    curpath = file.getFullPathName();
    juce::MemoryBlock content;
    // If the file cannot be read within the size limit, nothing is sent.
    if (!fileio_readWhole(file, Cfileio::fileMax, content))
        return;
    alert_linesLeftOut(fileio_reportLeftOut(file.getFullPathName(), static_cast<const char*>(content.getData()),
                                            static_cast<int>(content.getSize())));
    const std::string text = orboLines(content);
    // The copy takes the closing zero along, but the length passed on leaves it out. The buffer is
    // handed over and not released here.
    char* owned = new char[text.size() + 1];
    std::memcpy(owned, text.c_str(), text.size() + 1);
    app_sendNodeData(owned, static_cast<int>(text.size()));
    file.getParentDirectory().setAsCurrentWorkingDirectory();
}

// ---------------------------------------------------------------- fields

void LibraryAES50::hideFeeder()
{
    feeder.setVisible(false);
    scribble.setVisible(false);
    // -1 in both tells paint to leave out the preview, so the old strip's picture does not linger.
    // The source field keeps its text.
    icon = -1;
    colour = -1;
    repaint();
}

void LibraryAES50::updateNameIcon()
{
    const Corbocfg* o = orbo();
    int group = 0;
    int d = 0;
    // Stays negative unless an output names its strip; inputs and unpatched entries are looked up
    // by their target further down.
    int strip = -1;
    if (!sourceOf(o, current, group, d))
        source.setText("OFF", false);
    else if (isOutputGroup(group, d))
    {
        const int k = banknums[group] * 8 + d;
        // Groups 20 and 21 start at output 0, group 24 at 16, and groups 22 and 23 at 22. In group
        // 22 a k of 3 is output 25.
        const int number = group <= 21 ? k : (group <= 23 ? 22 + k : 16 + k);
        const Coutputs* output = root->outputs[number];
        // A missing output counts as source 0, and the range test below then returns before the
        // output is used again. Reading the tap earlier would go through a null pointer.
        const int s = output != nullptr ? output->src->value : 0;
        source.setText(s >= 0 && s < 77 ? output_txt[s] : "", false);
        // Sources 74-76 have a text but no strip, so the source is shown and the rest hidden.
        if (s < 1 || s > 73)
        {
            hideFeeder();
            return;
        }
        const int tap = output->pos->value;
        feeder.setText(tap >= 0 && tap < signalTapCount ? sigtap_txt[tap] : "", false);
        feeder.setVisible(true);
        strip = outputFeedingStrip(s);
    }
    else
        source.setText(inputText(group, d), false);
    if (strip < 0)
    {
        // For an input the feeder field names the strip that getTargetChan reports, where an
        // output shows its tap point.
        strip = o->getTargetChan(portOf(o), current);
        if (strip < 0)
        {
            hideFeeder();
            return;
        }
        feeder.setText(channel_txt[strip], false);
        feeder.setVisible(true);
    }
    const Cchconfig* cfg = root->strips[strip]->config;
    scribble.setText(latin1_textOf(cfg->nameText), false);
    scribble.setVisible(true);
    // Kept for paint, which draws the preview from these two.
    icon = cfg->icon->value;
    colour = cfg->color->value;
    repaint();
}

void LibraryAES50::updateLinks()
{
    // Derives each pair's link afresh from the strips behind it, replacing what the link parameter
    // held. It has to run again whenever the port or its routing changes.
    Corbocfg* o = orbo();
    const int p = portOf(o);
    for (int i = 0; i < channels / 2; ++i)
    {
        const int a = o->getTargetChan(p, 2 * i);
        const int b = o->getTargetChan(p, 2 * i + 1);
        // Linked are two channels on the main stereo, or two neighbouring strips whose own link is
        // on. Strips 6 and 7 with links[3] on qualify; 5 and 6 do not, as a pair starts at an even
        // strip.
        const bool linked = (a == mainStrip && b == mainStrip) || (a >= 0 && b == a + 1 && stripsLinked(a));
        // The first channel of the pair decides the group for both.
        if (linked)
            o->assign[2 * i + 1]->setInt(o->assign[2 * i]->value);
        o->link[i]->setInt(linked ? 1 : 0);
    }
    bindLink();
}

// ---------------------------------------------------------------- table

void LibraryAES50::paintRowBackground(juce::Graphics& g, int, int width, int height, bool selected)
{
    if (!selected)
        return;
    g.fillAll(Colour(0xff3e3e3e));
    g.setColour(Colour(lit));
    g.drawHorizontalLine(0, 0.0f, static_cast<float>(width));
    g.drawHorizontalLine(height - 1, 0.0f, static_cast<float>(width));
}

void LibraryAES50::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    const Corbocfg* o = orbo();
    if (o == nullptr || row < 0 || row >= groups)
        return;
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    const juce::String text = column == 1 ? juce::String(row + 1) : latin1_textOf(o->grpname[row]);
    listpage::paintCellText(g, text, width, height,
                            column == 1 ? juce::Justification::centred : juce::Justification::centredLeft, selected,
                            selected);
}

void LibraryAES50::openNameEditor(int row)
{
    // The row must be selected beforehand, because processMessage writes the typed name to the
    // selected group.
    listpage::showOverCell(nameEditor, orbo()->grpname[row], table, row, 2);
}

void LibraryAES50::cellClicked(int row, int, const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    table.selectRow(row);
    // A plain click calls refresh itself: selecting the row that is selected already brings no
    // callback, and an open name box would stay up.
    if (e.mods.isCommandDown() || e.mods.isPopupMenu())
        openNameEditor(row);
    else
        refresh();
}

void LibraryAES50::cellDoubleClicked(int row, int, const juce::MouseEvent&)
{
    table.selectRow(row);
    openNameEditor(row);
}

void LibraryAES50::selectedRowsChanged(int row)
{
    // A cleared selection arrives as a negative row and is passed over, so the last group stays in
    // use for assignments.
    if (row >= 0 && row < groups)
        selectedGroup = row;
    refresh();
}

void LibraryAES50::deleteKeyPressed(int)
{
    // Delete in the table clears the current channel, not the row, and leaves a linked partner
    // alone.
    orbo()->assign[current]->setInt(0);
    refresh();
}

void LibraryAES50::returnKeyPressed(int row)
{
    orbo()->assign[current]->setInt(row + 1);
    refresh();
}

// The name box does not move with the rows, so scrolling closes it.
void LibraryAES50::listWasScrolled() { refresh(); }

void LibraryAES50::refresh()
{
    // An open name box takes precedence: its text is taken up and the box hidden, and this call
    // ends without recolouring. The early return also keeps aes50name from being cleared before
    // the typed name has been handled.
    if (nameEditor.isVisible())
    {
        nameEditor.textChanged();
        nameEditor.setVisible(false);
        return;
    }
    // Emptied so that the old name is not taken up again; processMessage passes over an empty one.
    local->lib->aes50name->setString("", 0);
    const Corbocfg* o = orbo();
    for (int k = 0; k < channels; ++k)
        channelButtons[static_cast<size_t>(k)]->setColour(
            juce::TextButton::textColourOffId, Colour(o->assign[k]->value == selectedGroup + 1 ? lit : plain));
}

// ---------------------------------------------------------------- records

void LibraryAES50::showScopeToggles()
{
    const int scope = orbo()->scope->value;
    for (int k = 0; k < 4; ++k)
    {
        // Writing the local parameters may bring records back, but these set bits the scope
        // already has, so the exchange settles.
        local->lib->baes50scope[k]->setInt((scope >> k) & 1);
        scopeToggles[static_cast<size_t>(k)]->setToggleState(((scope >> k) & 1) != 0, juce::dontSendNotification);
    }
}

void LibraryAES50::processMessage(const sMSG* record)
{
    Corbocfg* o = orbo();
    if (o == nullptr || record == nullptr || record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    // Parameters are recognised by address, each being one fixed object in the tree.
    const auto* p = static_cast<const Cparam*>(record->payload);
    const Clibnode* lib = local->lib;
    if (p == lib->aes50name)
    {
        const char* name = p->getStringRef();
        if (*name != 0)
        {
            // The name goes to the group selected now, and the refresh that follows clears the
            // transfer parameter or closes the box.
            o->grpname[selectedGroup]->setString(name, static_cast<int>(std::strlen(name)));
            refresh();
        }
        return;
    }
    for (int k = 0; k < 4; ++k)
        if (p == lib->baes50scope[k])
        {
            // Changes one bit and keeps the others: with a scope of 5, switching toggle 1 on gives
            // 7 and switching toggle 0 off gives 4.
            const int bit = 1 << k;
            o->scope->setInt(p->value != 0 ? (o->scope->value | bit) : (o->scope->value & ~bit));
            return;
        }
    // Only the blocks of the chosen port matter, as the other port's are not on display.
    const int first = portOf(o) == 0 ? Croutingcfg::AES50A_FIRST : Croutingcfg::AES50B_FIRST;
    for (int b = 0; b < 6; ++b)
        if (p == root->config->routing->blocks[first + b])
        {
            updateNameIcon();
            updateLinks();
            repaint();
            return;
        }
    if (p == o->aesAB)
    {
        // The other port has its own blocks and targets, so fields and links are worked out anew;
        // updateNameIcon also asks for the repaint that changes the row captions.
        port->setValue();
        updateNameIcon();
        updateLinks();
    }
    else if (p == o->scope)
        showScopeToggles();
    else if (p == root->stat->aes50A || p == root->stat->aes50B)
        repaint();
    for (int i = 0; i < groups; ++i)
        if (p == o->grpname[i])
            table.repaint();
    // After construction this is where button texts change, so code that assigns a group need not
    // touch them.
    for (int k = 0; k < channels; ++k)
        if (p == o->assign[k])
            channelButtons[static_cast<size_t>(k)]->setButtonText(p->value == 0 ? juce::String() : juce::String(p->value));
    // The bar behind the pair is drawn by paint from the link's value.
    for (int i = 0; i < channels / 2; ++i)
        if (p == o->link[i])
            repaint();
}
