/*
 * Builds, paints and drives the recorder page for a USB stick: a file list, a cassette with
 * turning reels, transport buttons in a full and a compact layout, and the source, tap and trim
 * choices. Presses go out as wanted states through sendState() or as entry numbers in recselect,
 * and the buttons show the result at once. Records coming in through processMessage() then set
 * buttons, clocks, list and title from the tree. The row in loaded marks the entry in the deck and
 * is cleared when a folder is opened or the stick goes. Painting takes the reel frame from phase,
 * which meterRecord() advances.
 */
#include "RecordControl.h"

#include "recsend.h"
#include "tapetransport.h"

#include "link/OscSubscription.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/outputs.h"
#include "model/root.h"
#include "pageapi/MainView.h"
// The tap choices name the taps as every routing display does.
#include "widgets/signaltap.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
using juce::Colour;
using juce::Rectangle;

const Colour accent(0xff63a9ff);
const Colour lightText(0xffededed);
const Colour darkFill(0xff111111);
const Colour pageFill(0xff3e3e3e);
const Colour outline(0xff4b4b4b);

// The title as painted on the cassette, and the reel animation counter:
// both outlive the page, which is rebuilt at every show of its window.
char tapetitle[256] = "";
// Stays within 0 to 15 and is kept when the deck stops, so the next run starts from where the last
// one left it.
int move = 0;

// With nameChunks at 6 this covers 6 * 42 = 252 rows, under the aliases 29 to 34.
constexpr int namesPerChunk = 42;
constexpr int firstNamesAlias = 29;
constexpr int nameChunks = 6;
constexpr int nameTimeFactor = 20;
constexpr int barRangeRecording = 216000;
// From this many seconds on, ten hours, the remaining time shows as stars; 35999 still reads "
// 9:59:59".
constexpr int outOfRange = 36000;
constexpr int maxDropouts = 999;

// What the deck keys STOP, PLAY, PAUSE, REW, FFW, REC send in each state;
// -1 nothing.
constexpr int keyTable[7][RecordControl::keyCount] = {
    { -1, tapePlay, -1, -1, -1, tapeRec },                                       // STOP
    { tapeStop, tapePlay, tapePlay, tapeRewind, tapeFastForward, -1 },          // PPAUSE
    { tapeStop, -1, tapePause, tapeRewind, tapeFastForward, -1 },               // PLAY
    { tapeStop, -1, tapeRec, -1, -1, tapeRec },                                  // RPAUSE
    { tapeStop, -1, tapeRecPause, -1, -1, -1 },                                  // REC
    { tapeStop, tapePlay, -1, -1, -1, -1 },                                      // FF
    { tapeStop, tapePlay, -1, -1, -1, -1 },                                      // REW
};

// The states in which each deck key is down.
bool keyDown(int key, int state)
{
    // Play stays down together with pause while playback is paused, and record likewise while
    // recording is paused. Key 0, stop, has no case, so it springs back after each press.
    switch (key)
    {
    case 1: return state == tapePause || state == tapePlay;
    case 2: return state == tapePause || state == tapeRecPause;
    case 3: return state == tapeRewind;
    case 4: return state == tapeFastForward;
    case 5: return state == tapeRecPause || state == tapeRec;
    default: return false;
    }
}

// Lit frames of the small buttons in "tapesmalllit".
constexpr int miniLitFrame[RecordControl::miniCount] = { 0, 1, 3, 4, 5, 7, 8 };
// These two frames are left out of miniLitFrame. setMiniButtons() swaps them in as the lit image
// of play or record while that function is paused.
constexpr int smallPauseFrame = 2;
constexpr int smallRecPauseFrame = 6;
// Frames of "tapelarge" and "tapelargelit".
enum LargeFrame
{
    // The values index the artwork strips directly, so their order must match the frames in both
    // images. The pause frame has no button of its own: stateChanged() lends it to the play
    // button.
    largeStopFrame,
    largePlayFrame,
    largePauseFrame,
    largePreviousFrame,
    largeNextFrame
};

int tapeState() { return root->stat->tape->state->value; }
bool stickMounted() { return root->stat->usbmounted->value != 0; }
Crecorderhelper& usb() { return *local->rec->usb; }
// maxpos comes from the tree, so it is clamped before it bounds loops over dir, whose size is
// Crecorderhelper::entries.
int entryCount() { return std::clamp(usb().maxpos->value, 0, Crecorderhelper::entries); }

// Gives an empty string for a row outside the array or a name not yet set, so callers can compare
// or index the result without a null test.
const char* entryName(int row)
{
    if (row < 0 || row >= Crecorderhelper::entries)
        return "";
    const char* name = usb().dir[row]->name->getStringRef();
    return name != nullptr ? name : "";
}

// Folder names start with a bracket. An entry without a name counts as a file, because its first
// character is the terminator.
bool isFolder(int row) { return entryName(row)[0] == '['; }

// Entries may be opened or loaded only while no recording or winding runs.
bool selectsEntries(int state) { return state == tapeStop || state == tapePause || state == tapePlay; }

// The lit image is passed as the down image, which JUCE also shows while the toggle state is on.
// The first flag keeps the button at its laid out size, and the next two scale the image to it in
// proportion.
void setImages(juce::ImageButton& b, const juce::Image& up, const juce::Image& lit)
{
    b.setImages(false, true, true, up, 1.0f, {}, up, 0.8f, {}, lit, 1.0f, {});
}

// Hours appear only from 3600 seconds on: 125 gives "  02:05" and 3725 gives " 1:02:05".
juce::String clockText(int seconds)
{
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, " %d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "  %02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Keeps just the horizontal part of the justification and centres vertically. Text too long for
// the box is cut without an ellipsis.
void drawText(juce::Graphics& g, const juce::String& text, Rectangle<int> box, juce::Justification where)
{
    g.drawText(text, box, where.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred, false);
}
} // namespace

RecordControl::RecordControl(MainView* view) : owner(view)
{
    setTapeTitle();
    buildList();
    buildTransport();
    buildSources();
    // Must follow the build steps: they make most children visible, and this hides the ones that
    // belong to the other layout and places the rest.
    resized();
}

RecordControl::~RecordControl()
{
    // The list asks its model while it goes.
    entries.setModel(nullptr);
}

void RecordControl::buildList()
{
    entries.setHeaderHeight(0);
    entries.setMultipleSelectionEnabled(false);
    entries.setOutlineThickness(1);
    entries.setColour(juce::ListBox::backgroundColourId, Colour(0xff2a2a2a));
    entries.setColour(juce::ListBox::outlineColourId, outline);
    entries.setColour(juce::ListBox::textColourId, lightText);
    auto& header = entries.getHeader();
    // The column ids matter: paintCell() draws the icon for id 1 and the name for any other. The
    // widths are fixed, and the header itself is hidden by its zero height.
    header.addColumn("No", 1, 30, 30, 30);
    header.addColumn("Title", 2, 300, 300, 300);
    addAndMakeVisible(entries);
    for (kTextbox* box : { &elapsed, &remaining })
    {
        box->setReadOnly(true);
        addAndMakeVisible(box);
    }
    position.setSliderStyle(juce::Slider::LinearBar);
    position.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    position.setPopupDisplayEnabled(false, false, nullptr);
    // The bar only displays progress. Being disabled it takes no drags, and its value and range
    // come from showElapsed() and showRemaining().
    position.setEnabled(false);
    position.setValue(0, juce::dontSendNotification);
    addAndMakeVisible(position);
}

void RecordControl::buildTransport()
{
    const std::pair<iButton*, int> large[] = { { &largeNext, largeNextFrame },
                                               { &largePlay, largePlayFrame },
                                               { &largeStop, largeStopFrame },
                                               { &largePrevious, largePreviousFrame } };
    for (const auto& [button, frame] : large)
    {
        setImages(*button, artwork_frame("tapelarge", frame), artwork_frame("tapelargelit", frame));
        button->addListener(this);
        addAndMakeVisible(button);
    }
    addAndMakeVisible(playFolder);
    // This button and the folder button below share one parameter, one for each layout, so
    // processMessage() updates both whenever it changes.
    playFolder.setParam(root->config->tape->autoplay);
    setImages(folder, artwork_frame("tapefolder", 0), artwork_frame("tapefolder", 1));
    addAndMakeVisible(folder);
    folder.setParam(root->config->tape->autoplay);
    setImages(layout, artwork_frame("tapelayout", 0), artwork_frame("tapelayout", 1));
    layout.setClickingTogglesState(true);
    addAndMakeVisible(layout);
    layout.setParam(root->guiprefs->reccompact);
    for (iButton& key : keys)
    {
        setImages(key, artwork_frame("tapekeys", 0), artwork_frame("tapekeys", 1));
        // The key pictures let the mouse through. The unpainted-looking areas added after them lie
        // on top and report the clicks to buttonClicked().
        key.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(key);
    }
    for (jButton& area : keyAreas)
    {
        area.setName("-");
        area.addListener(this);
        addAndMakeVisible(area);
    }
    for (int i = 0; i < miniCount; ++i)
    {
        iButton& b = minis[static_cast<size_t>(i)];
        setImages(b, artwork_frame("tapesmall", i), artwork_frame("tapesmalllit", miniLitFrame[i]));
        b.addListener(this);
        // Added hidden, unlike the large buttons; showVisibility() reveals them in the compact
        // layout.
        addChildComponent(b);
    }
}

void RecordControl::buildSources()
{
    // The two rows of choices edit the src and pos parameters of outputs[40] and outputs[41].
    for (size_t k = 0; k < 2; ++k)
    {
        Coutputs* const output = root->outputs[40 + k];
        kCombobox& source = sources[k];
        // Item ids start at 1 because JUCE reserves 0 for no selection. The item index still
        // equals the parameter value, which handleBound() relies on when it selects by index.
        for (int i = 0; i < 77; ++i)
            source.addItem(output_txt[i], i + 1);
        kCombobox& tap = taps[k];
        for (int i = 0; i < signalTapCount; ++i)
            tap.addItem(sigtap_txt[i], i + 1);
        for (kCombobox* choice : { &source, &tap })
        {
            choice->setColour(juce::ComboBox::backgroundColourId, Colour(0xff515050));
            choice->setColour(juce::ComboBox::outlineColourId, outline);
            choice->setColour(juce::ComboBox::textColourId, Colour(0xffe0e0e0));
            choice->setColour(juce::ComboBox::arrowColourId, Colour(0xffe0e0e0));
            addAndMakeVisible(choice);
        }
        source.setParam(output->src);
        tap.setParam(output->pos);
    }
    for (gMeter* meter : { &recordMeter, &playMeter })
    {
        meter->barCount = 2;
        addAndMakeVisible(meter);
    }
    // Fader and text box of a channel are bound to the same gain parameter, so handleBound() finds
    // the pair through the fader and refreshes both.
    const std::pair<kFader*, Cparam*> trims[] = { { &trimLeft, root->config->tape->gainL },
                                                  { &trimRight, root->config->tape->gainR } };
    for (size_t k = 0; k < 2; ++k)
    {
        kFader& fader = *trims[k].first;
        fader.setName(k == 0 ? "L" : "R");
        fader.setColour(juce::Slider::rotarySliderFillColourId, accent);
        fader.setColour(juce::Slider::backgroundColourId, outline);
        addAndMakeVisible(fader);
        fader.setParam(trims[k].second);
        kTextbox& box = trimBoxes[k];
        box.setColour(juce::TextEditor::outlineColourId, darkFill);
        box.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible(box);
        box.setParam(trims[k].second);
    }
}

// ---------------------------------------------------------------- transport

void RecordControl::sendState(int state) const
{
    // Without a subscription service nothing is sent, yet the callers still show the wanted state
    // on their buttons.
    if (osc_subs != nullptr)
        osc_subs->sendTapeState(state);
}

void RecordControl::buttonClicked(juce::Button* b)
{
    // Each pair of a large and a small button leads to the same action. The two loops further down
    // serve the remaining small buttons and the key areas.
    if (b == &largeNext || b == &minis[miniNext])
        rec_loadNextTrack();
    else if (b == &largePrevious || b == &minis[miniPrevious])
        rec_loadPrevTrack();
    else if (b == &largePlay || b == &minis[miniPlay])
        playSelectedTrack();
    else if (b == &largeStop)
    {
        if (tapeState() != tapeStop)
            sendState(tapeStop);
        setMiniButtons(tapeStop);
    }
    // The play button is left out because the chain above has already handled it; a second pass
    // would act on the state twice. Buttons numbered after record are left out as well.
    for (int i = 0; i < miniCount; ++i)
        if (b == &minis[static_cast<size_t>(i)] && i <= miniRecord && i != miniPlay)
            miniButtonPressed(i);
    for (int key = 0; key < keyCount; ++key)
        if (b == &keyAreas[static_cast<size_t>(key)])
            keyPressed(key);
}

// rec_transportState() turns the present state and the button into the state to ask for, negative
// for none. The buttons are set again even when nothing is sent, so a click that has no effect
// leaves them showing the real state.
void RecordControl::miniButtonPressed(int button)
{
    const int state = tapeState();
    const int wanted = rec_transportState(state, button);
    if (wanted >= 0 && wanted != state)
        sendState(wanted);
    setMiniButtons(wanted >= 0 ? wanted : state);
}

void RecordControl::keyPressed(int key)
{
    // The state indexes keyTable, so a value outside its seven rows is dropped before the lookup.
    const int state = tapeState();
    if (key < 0 || key >= keyCount || state < 0 || state > tapeRewind)
        return;
    // For example, pause sends tapePause while playing, tapeRecPause while recording, and nothing
    // when stopped. From a paused recording, pause and record both send tapeRec.
    const int wanted = keyTable[state][key];
    if (wanted >= 0 && wanted != state)
        sendState(wanted);
    setKeys(wanted >= 0 ? wanted : state);
}

void RecordControl::setKeys(int state)
{
    for (int key = 0; key < keyCount; ++key)
        keys[static_cast<size_t>(key)].setToggleState(keyDown(key, state), juce::dontSendNotification);
}

// Shows the given state, which may be one just asked for and not yet confirmed by the deck; the
// next state record corrects it through stateChanged().
void RecordControl::setMiniButtons(int state)
{
    iButton& play = minis[miniPlay];
    setImages(play, artwork_frame("tapesmall", miniPlay),
              artwork_frame("tapesmalllit", state == tapePause ? smallPauseFrame : miniLitFrame[miniPlay]));
    iButton& record = minis[miniRecord];
    setImages(record, artwork_frame("tapesmall", miniRecord),
              artwork_frame("tapesmalllit", state == tapeRecPause ? smallRecPauseFrame : miniLitFrame[miniRecord]));
    // One entry for each small button in its numbering. The play and record buttons stay lit while
    // paused, with the pause image chosen above.
    const bool lit[miniCount] = { false,
                                  state == tapePause || state == tapePlay,
                                  state == tapeRewind,
                                  state == tapeFastForward,
                                  state == tapeRecPause || state == tapeRec,
                                  false,
                                  false };
    for (int i = 0; i < miniCount; ++i)
        minis[static_cast<size_t>(i)].setToggleState(lit[i], juce::dontSendNotification);
    resized();
}

// Serves both play buttons. With the deck stopped and another file selected, the first press only
// loads that file; the next press finds row equal to loaded and starts it. In other cases it
// switches between play and pause.
void RecordControl::playSelectedTrack()
{
    const int row = entries.getSelectedRow();
    const int state = tapeState();
    if (row >= 0 && row != loaded && state == tapeStop && !isFolder(row))
    {
        // recselect counts entries from 1, the list rows from 0.
        rec_setAndSend(root->action->recselect, row + 1);
        loaded = row;
        entries.repaint();
        return;
    }
    // Play must not break into a recording, so nothing is sent and the buttons are put back to the
    // present state.
    if (state == tapeRecPause || state == tapeRec)
    {
        setMiniButtons(state);
        return;
    }
    // Playing turns into pause; stop, pause and both winding states turn into play.
    const int wanted = state == tapePlay ? tapePause : tapePlay;
    sendState(wanted);
    setMiniButtons(wanted);
}

// ---------------------------------------------------------------- file list

int RecordControl::getNumRows() { return entryCount(); }

void RecordControl::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    if (row == loaded)
        g.fillAll(accent);
    else if (selected)
    {
        g.fillAll(pageFill);
        g.setColour(accent);
        g.fillRect(0, 1, width, 1);
        g.fillRect(0, height - 1, width, 1);
    }
}

void RecordControl::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    g.setFont(look::arial(14.0f));
    g.setColour(selected ? accent : row == loaded ? darkFill : lightText);
    if (column == 1)
    {
        // The icon is a square with 3 pixels free above and below, so it follows the row height.
        const int side = height - 6;
        g.drawImage(artwork_frame("tapelisticons", isFolder(row) ? 0 : 1), juce::Rectangle<float>(8.0f, 3.0f,
                    static_cast<float>(side), static_cast<float>(side)));
    }
    else
        g.drawText(latin1_toString(entryName(row)), 2, 0, width - 4, height,
                   juce::Justification::centredLeft, true);
    g.setColour(Colour(0xff8a8a8a));
    g.fillRect(width - 1, 0, 1, height);
    g.fillRect(0, height - 1, width, 1);
}

void RecordControl::cellClicked(int row, int, const juce::MouseEvent& e)
{
    // A press that turned into a drag does not count as a click, so dragging over the list opens
    // nothing.
    if (!e.mouseWasDraggedSinceMouseDown())
        rowClicked(row);
}

void RecordControl::cellDoubleClicked(int row, int, const juce::MouseEvent& e)
{
    if (!e.mouseWasDraggedSinceMouseDown())
        rowDoubleClicked(row);
}

void RecordControl::rowClicked(int row)
{
    // The list may have shrunk since it was last drawn, so the row is checked against the present
    // count.
    if (row < 0 || row >= entryCount())
        return;
    // One click opens a folder but only selects a file; loading a file takes a double click or the
    // play button. No row stays marked after opening, since the marked row number belongs to the
    // old listing.
    if (selectsEntries(tapeState()) && isFolder(row))
    {
        rec_setAndSend(root->action->recselect, row + 1);
        loaded = noRow;
    }
    selectEntry(row);
}

void RecordControl::rowDoubleClicked(int row)
{
    if (row < 0 || row >= entryCount())
        return;
    if (selectsEntries(tapeState()))
    {
        rec_setAndSend(root->action->recselect, row + 1);
        // The mark is set at once, ahead of any answer. titleChanged() works it out anew when the
        // deck reports its title.
        loaded = isFolder(row) ? noRow : row;
    }
    selectEntry(row);
}

void RecordControl::selectEntry(int row)
{
    entries.selectRow(row, true);
    entries.repaint();
}

// ---------------------------------------------------------------- records

void RecordControl::subscribeNames()
{
    static const char* const pattern[] = { "/-usb/dir/***/name" };
    if (osc_subs == nullptr)
        return;
    // With 100 entries the ranges are 1 to 43, 43 to 85 and 85 to 101: each starts where the one
    // before ends, and the last is cut to the count. With no entries nothing is sent.
    const int n = entryCount();
    // The subscription service knows six name aliases: rows past them stay
    // unnamed.
    for (int k = 0; k < nameChunks && namesPerChunk * k < n; ++k)
        osc_subs->send_formatsubscribe(firstNamesAlias + k, pattern, 1, namesPerChunk * k + 1,
                                       std::min(namesPerChunk * (k + 1), n) + 1, nameTimeFactor);
}

void RecordControl::followDirectory(const sMSG& record)
{
    // Renews the name subscriptions when the stick, the directory position or the entry count
    // changes, without touching the list or the loaded row. Any other record is ignored.
    if (record.kind != MSG_NOTIFY || record.payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(record.payload);
    if ((p == root->stat->usbmounted || p == usb().dirpos || p == usb().maxpos) && stickMounted())
        subscribeNames();
}

// With a stick present the names are requested again and the loaded row is kept; without one the
// mark is dropped.
void RecordControl::directoryChanged(bool mounted)
{
    if (mounted)
        subscribeNames();
    else
        loaded = noRow;
    // Makes the list ask getNumRows() again, as the entry count may have changed.
    entries.updateContent();
    entries.repaint();
}

void RecordControl::setTapeTitle()
{
    // Emptied first, so that a missing stick or title leaves no old name on the cassette.
    tapetitle[0] = '\0';
    if (!stickMounted())
        return;
    const char* title = root->stat->tape->title->getStringRef();
    if (title == nullptr)
        return;
    // Keeps the part after the last slash and drops a three-letter extension: "music/take1.wav"
    // becomes "take1". A longer extension such as ".aiff" stays, because the dot must be the
    // fourth character from the end. Names over 255 characters are cut.
    const char* slash = std::strrchr(title, '/');
    std::snprintf(tapetitle, sizeof tapetitle, "%s", slash != nullptr ? slash + 1 : title);
    const size_t length = std::strlen(tapetitle);
    if (length >= 4 && tapetitle[length - 4] == '.')
        tapetitle[length - 4] = '\0';
}

const char* RecordControl::tapeTitle() { return tapetitle; }

// Looks for the loaded row anew, comparing entry names with the full title from the tree, not with
// the shortened tapetitle. The search is skipped when the title begins with a non-empty path.
void RecordControl::titleChanged()
{
    setTapeTitle();
    loaded = noRow;
    const char* title = root->stat->tape->title->getStringRef();
    const char* path = root->stat->tape->path->getStringRef();
    title = title != nullptr ? title : "";
    const bool inPath = path != nullptr && path[0] != '\0' && std::strncmp(title, path, std::strlen(path)) == 0;
    if (!inPath)
        for (int row = 0; row < entryCount(); ++row)
            if (std::strcmp(entryName(row), title) == 0)
            {
                loaded = row;
                break;
            }
    entries.updateContent();
    entries.repaint();
    repaint();
}

void RecordControl::showElapsed(int e)
{
    elapsed.setText(clockText(e), juce::dontSendNotification);
    // Sent without notification, since the bar only mirrors the deck. The unit is seconds, as for
    // its range.
    position.setValue(e, juce::dontSendNotification);
}

void RecordControl::showRemaining(int r)
{
    // A negative value carries the dropout count instead of a time: -1 shows "DR:0", -5 shows
    // "DR:4", up to 999. No end is known then, so the bar gets a fixed range.
    if (r < 0)
    {
        remaining.setText("  DR:" + juce::String(std::min(-1 - r, maxDropouts)), juce::dontSendNotification);
        position.setRange(0, barRangeRecording);
        return;
    }
    remaining.setText(r >= outOfRange ? juce::String("**:**:**") : clockText(r), juce::dontSendNotification);
    // The full length is elapsed plus remaining: 65 and 115 seconds give a bar of 180. A sum of
    // zero keeps the former range, as a slider needs a maximum above its minimum.
    const int total = root->stat->tape->etime->value + r;
    if (total > 0)
        position.setRange(0, total, 1);
}

void RecordControl::meterRecord(const sMSG& record)
{
    // Accepts a single meter batch, whose payload must hold at least four floats: record left and
    // right, then play left and right.
    if (record.type != 1 || record.index != recorderBatch || record.payload == nullptr)
        return;
    float values[4];
    // Copied rather than cast, so the payload need not be aligned for floats.
    std::memcpy(values, record.payload, sizeof values);
    recordMeter.setMeter(0, values[0]);
    recordMeter.setMeter(1, values[1]);
    playMeter.setMeter(0, values[2]);
    playMeter.setMeter(1, values[3]);
    // Slow turns while playing or recording, fast while winding forward,
    // backwards while rewinding.
    const int m = move;
    // Frame 0 is the default: it shows when the deck is at rest and on the record that restarts
    // the counter.
    phase = 0;
    switch (tapeState())
    {
    case tapePlay:
    case tapeRec:
        // The counter runs 0, 2, 4 up to 14 and restarts, so a turn takes eight records: frame 0
        // twice, frame 1 three times, frame 2 twice, then frame 0 on the restart.
        move = m + 2;
        if (m >= 14)
            move = 0;
        else
            phase = m >= 9 ? 2 : m >= 4 ? 1 : 0;
        break;
    case tapeFastForward:
        // The same steps with closer thresholds: 0, 2, 4, 6 give the frames 0, 1, 2, 0, a turn in
        // four records.
        move = m + 2;
        if (m >= 5)
            move = 0;
        else
            phase = m >= 3 ? 2 : m >= 1 ? 1 : 0;
        break;
    case tapeRewind:
        // Counts down from 7: the values 7, 5, 3, 1 give the frames 2, 1, 0, 0, and the last one
        // sets the counter back to 7.
        move = m - 2;
        if (m <= 2)
            move = 7;
        else
            phase = m >= 7 ? 2 : m >= 5 ? 1 : 0;
        break;
    default:
        break;
    }
    repaint();
}

// Brings all three sets of buttons to the state the deck reports, whichever layout is showing, so
// switching the layout needs no update.
void RecordControl::stateChanged(int state)
{
    setKeys(state);
    setImages(largePlay, artwork_frame("tapelarge", largePlayFrame),
              artwork_frame("tapelargelit", state == tapePause ? largePauseFrame : largePlayFrame));
    largePlay.setToggleState(state == tapePause || state == tapePlay, juce::dontSendNotification);
    setMiniButtons(state);
    repaint();
}

void RecordControl::processMessage(sMSG* record)
{
    // Meter records are taken first because their payload holds floats; the code below treats the
    // payload as a parameter.
    if (record->kind == MSG_METERS)
    {
        meterRecord(*record);
        return;
    }
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    // Parameters are recognised by address: the record points at the very node in the tree, so
    // comparing pointers is enough.
    auto* const p = static_cast<Cparam*>(record->payload);
    const Ctape& tape = *root->stat->tape;
    if (p == root->stat->usbmounted)
    {
        setTapeTitle();
        directoryChanged(p->value != 0);
        repaint();
    }
    else if (p == usb().dirpos || p == usb().maxpos)
        directoryChanged(stickMounted());
    else if (p == root->config->tape->autoplay)
    {
        playFolder.setToggleState(p->value == 1, juce::dontSendNotification);
        folder.setToggleState(p->value == 1, juce::dontSendNotification);
    }
    else if (record->type == NODE_TAPE)
    {
        if (p == tape.state)
            stateChanged(p->value);
        else if (p == tape.etime)
            showElapsed(p->value);
        else if (p == tape.rtime)
            showRemaining(p->value);
        else if (p == tape.title)
            titleChanged();
    }
    else
        handleBound(p);
}

// Handles the layout choice and the parameters bound to the combo boxes and trims, and tells
// whether the parameter was one of them. Values are set without notification, so a change that
// came in is not reported as a user's edit.
bool RecordControl::handleBound(const Cparam* p)
{
    if (p == root->guiprefs->reccompact)
    {
        layout.setToggleState(p->value == 1, juce::dontSendNotification);
        // The window is resized before the children are placed. Without an owner only the page
        // itself is laid out again.
        if (owner != nullptr)
            owner->resizeToolWindows();
        resized();
        repaint();
        return true;
    }
    for (kCombobox* choice : { &sources[0], &sources[1], &taps[0], &taps[1] })
        if (choice->param == p)
        {
            choice->setSelectedItemIndex(p->value, juce::dontSendNotification);
            return true;
        }
    const std::pair<kFader*, kTextbox*> trims[] = { { &trimLeft, &trimBoxes[0] }, { &trimRight, &trimBoxes[1] } };
    for (const auto& [fader, box] : trims)
        if (fader->param == p)
        {
            fader->setValue(p->value, juce::dontSendNotification);
            box->resetValue();
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- layout

void RecordControl::resized()
{
    const bool compact = isCompact();
    // The list is the same in both layouts except for its height, which leaves room for the
    // controls below it.
    entries.setBounds(15, 12, 350, compact ? 262 : 375);
    showVisibility(compact);
    if (compact)
        layOutCompact();
    else
        layOutFull();
}

// Shows one group of controls and hides the other. The list, clocks, progress bar and layout
// button belong to both layouts and are not touched.
void RecordControl::showVisibility(bool compact)
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &largeNext, &largePlay, &largeStop, &largePrevious, &playFolder, &sources[0], &sources[1], &taps[0],
             &taps[1], &recordMeter, &playMeter })
        c->setVisible(!compact);
    for (size_t i = 0; i < keyCount; ++i)
    {
        keys[i].setVisible(!compact);
        keyAreas[i].setVisible(!compact);
    }
    for (iButton& b : minis)
        b.setVisible(compact);
    folder.setVisible(compact);
}

void RecordControl::layOutFull()
{
    layout.setBounds(15, 396, 36, 36);
    largeStop.setBounds(70, 396, 36, 36);
    largePlay.setBounds(114, 396, 36, 36);
    largePrevious.setBounds(170, 396, 36, 36);
    largeNext.setBounds(214, 396, 36, 36);
    playFolder.setBounds(277, 402, 88, 26);
    const juce::Image key = artwork_frame("tapekeys", 0);
    for (size_t i = 0; i < keyCount; ++i)
    {
        // Keys stand 53 pixels apart, from 470 for stop to 735 for record. The areas are as wide
        // as this step, so they adjoin without gaps.
        const int left = 470 + 53 * static_cast<int>(i);
        keys[i].setBounds(left, 278, key.getWidth(), key.getHeight());
        // Uses the height of the first key, which the line before has already set in the first
        // round.
        keyAreas[i].setBounds(left, 278, 53, keys[0].getHeight());
    }
    position.setBounds(470, 16, 315, 19);
    elapsed.setBounds(400, 16, 68, 19);
    remaining.setBounds(787, 16, 68, 19);
    for (size_t k = 0; k < 2; ++k)
    {
        const int top = 370 + 30 * static_cast<int>(k);
        sources[k].setBounds(470, top, 100, 24);
        taps[k].setBounds(580, top, 100, 24);
        trimBoxes[k].setBounds(790, top + 4, 62, 17);
    }
    trimLeft.setBounds(690, 370, 100, 24);
    trimRight.setBounds(690, 400, 100, 24);
    recordMeter.setBounds(406, 76, 41, 205);
    playMeter.setBounds(812, 76, 41, 205);
}

void RecordControl::layOutCompact()
{
    layout.setBounds(15, 288, 36, 36);
    position.setBounds(60, 288, 305, 12);
    elapsed.setBounds(60, 304, 50, 20);
    remaining.setBounds(315, 304, 50, 20);
    // Buttons are 20 pixels wide at steps of 23; a step of 33 sets the last two apart from the
    // transport group.
    constexpr int lefts[miniCount] = { 114, 137, 160, 183, 206, 239, 262 };
    for (int i = 0; i < miniCount; ++i)
        minis[static_cast<size_t>(i)].setBounds(lefts[i], 304, 20, 20);
    folder.setBounds(290, 304, 20, 20);
}

// ---------------------------------------------------------------- painting

void RecordControl::paint(juce::Graphics& g)
{
    g.fillAll(pageFill);
    g.setColour(Colour(0xffbdbbba));
    g.drawRect(getLocalBounds(), 2);
    g.setColour(darkFill);
    g.fillRect(entries.getBounds().expanded(5));
    // This panel follows the height of the page, while the cassette and the texts keep fixed
    // places.
    g.fillRect(388, 7, 478, getHeight() - 14);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(450.0f, 52.0f, 355.0f, 295.0f, 4.0f);
    g.drawImageAt(artwork_image("tapecassette"), 470, 60);
    g.drawImageAt(artwork_image("tapelegend"), 476, 260);
    // The lamp shows only while recording runs, not while it is paused.
    if (tapeState() == tapeRec)
        g.drawImageAt(artwork_image("tapelamp"), 774, 261);
    // Drawn after the cassette so that the reels lie over it; paintTexts() then puts the title on
    // top.
    g.drawImageAt(artwork_frame("tapereels", phase), 536, 128);
    paintTexts(g);
    g.setColour(lightText);
    g.fillRect(715, 370, 1, 24);
    g.fillRect(715, 400, 1, 24);
}

void RecordControl::paintTexts(juce::Graphics& g) const
{
    using J = juce::Justification;
    g.setFont(look::arial(15.0f));
    g.setColour(lightText);
    drawText(g, "Rec", { 406, 280, 41, 20 }, J::centred);
    drawText(g, "Play", { 812, 280, 41, 20 }, J::centred);
    drawText(g, "Source", { 470, 350, 100, 20 }, J::left);
    drawText(g, "Tap", { 580, 350, 100, 20 }, J::left);
    drawText(g, "Record Trim", { 700, 350, 100, 20 }, J::left);
    g.setFont(look::arial(16.0f, juce::Font::bold | juce::Font::italic));
    g.setColour(darkFill);
    // The title is converted from Latin-1 here, at painting; tapetitle itself keeps the raw bytes.
    drawText(g, latin1_toString(tapetitle), { 506, 86, 244, 20 }, J::left);
    g.setFont(look::arial(15.0f));
    g.setColour(lightText);
    drawText(g, "Rec Left", { 380, 372, 80, 20 }, J::right);
    drawText(g, "Rec Right", { 380, 402, 80, 20 }, J::right);
    drawText(g, "Elapsed", { 410, 34, 100, 20 }, J::left);
    const int state = tapeState();
    // The heading follows the deck state, matching showRemaining(), which puts the dropout count
    // in the same box for negative values.
    drawText(g, state == tapeRecPause || state == tapeRec ? "Dropouts" : "Remaining", { 790, 34, 100, 20 }, J::left);
}
