/*
 * Builds the column of master controls, lays it out for the full or the compact width, and turns
 * clicks into parameter writes, tool windows, pop-ups and hook calls. The constructor creates
 * every child first, then sets the size, binds the master strip through bank_select and applies
 * compact mode last. The shared state is masterStrip: bank_select derives it from a selection
 * 0-17, and the overlay clicks and selectMaster read it later. A click on a master button writes
 * the selection parameter and does not call bank_select itself. Whether the recorder block shows
 * depends on the link, which is looked up again at each layout.
 */
#include "surface/MainSection.h"

#include "surface/GuiScaleSelect.h"

#include "model/application.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "pageapi/ChannelEditorTarget.h"
#include "pageapi/TopBarHooks.h"
#include "widgets/artwork.h"
#include "widgets/popup.h"
#include "widgets/utilityselect.h"

#include <algorithm>

// Indexed by master selection, so entries 16 and 17 must stay in step with mainSelection and
// monoSelection below.
const char* const busmaster_txt[18] = { "Bus 1",  "Bus 2",  "Bus 3",  "Bus 4",  "Bus 5",  "Bus 6",
                                        "Bus 7",  "Bus 8",  "Bus 9",  "Bus 10", "Bus 11", "Bus 12",
                                        "Bus 13", "Bus 14", "Bus 15", "Bus 16", "Main LR", "M/C" };

// Starts at 16, Main LR, so that checkSendsOnFader has a valid selection to restore even if the
// mode was never switched on.
int oldmaster = 16;

namespace
{
using juce::Colour;
using Kind = MainView::ToolWindowKind;

const Colour accent(0xff63a9ff);
const Colour transparent(0x00000000);

// Strip indices: bus selection n lies at strip 48 + n, which puts the sixteen buses at 48-63, with
// the two mains apart at 70 and 71.
constexpr int firstBus = 48;
constexpr int lastSendStrip = 47;
constexpr int lastBusStrip = 63;
constexpr int mainStereo = 70;
constexpr int mainMono = 71;
constexpr int mainSelection = 16;
constexpr int monoSelection = 17;
constexpr int masterBuiltFor = 31;
constexpr int sendsPage = 5;

struct Rect
{
    int x, y, w, h;
};

// Each image button: its picture, whether a click toggles it, where it
// stands in full mode, and whether compact mode hides it.
struct ImageSpec
{
    const char* idle;
    const char* lit;
    int frame;
    bool toggles;
    Rect full;
    bool hiddenWhenCompact;
};

// The rows must stand in the order of the ImageButton enum: a button's index here is cast back to
// its id when it is clicked, so a swapped row would give a picture another button's action. The
// transport rows are not marked as hidden in compact mode because placeRecorderBlock decides their
// visibility from the link.
const ImageSpec imageSpecs[MainSection::imageButtonCount] = {
    { "topbar", "topbarlit", ICON_SAVE, false, { 10, 162, 36, 36 }, true },
    { "topbar", "topbarlit", ICON_LOAD, false, { 55, 162, 36, 36 }, true },
    { "topbar", "topbarlit", ICON_COPY, false, { 100, 162, 36, 36 }, true },
    { "topbar", "topbarlit", ICON_PASTE, false, { 145, 162, 36, 36 }, true },
    { "showsteps", "showstepslit", 0, false, { 55, 132, 20, 20 }, true },
    { "showsteps", "showstepslit", 1, false, { 80, 132, 20, 20 }, true },
    { "showwords", "showwordslit", 0, false, { 105, 132, 35, 20 }, true },
    { "showwords", "showwordslit", 1, false, { 145, 132, 35, 20 }, true },
    { "transport", "transportblue", TRANSPORT_STOP, false, { 59, 240, 20, 20 }, false },
    { "transport", "transportblue", TRANSPORT_PLAY, false, { 84, 240, 20, 20 }, false },
    { "transport", "transportblue", TRANSPORT_REWIND, false, { 109, 240, 20, 20 }, false },
    { "transport", "transportblue", TRANSPORT_FORWARD, false, { 134, 240, 20, 20 }, false },
    { "transport", "transportblue", TRANSPORT_RECORD, false, { 159, 240, 20, 20 }, false },
    { "topbar", "topbarlit", ICON_SETUP, true, { 10, 6, 36, 36 }, false },
    { "topbar", "topbarlit", ICON_ROUTING, true, { 55, 6, 36, 36 }, true },
    { "topbar", "topbarlit", ICON_METER, true, { 100, 6, 36, 36 }, false },
    { "topbar", "topbarlit", ICON_RESIZE, false, { 145, 6, 36, 36 }, true },
    { "topbar", "topbarlit", ICON_LIBRARY, true, { 10, 58, 36, 36 }, true },
    { "topbar", "topbarlit", ICON_ASSIGN, false, { 55, 58, 36, 36 }, true },
    { "topbar", "topbarlit", ICON_MONITOR, true, { 100, 58, 36, 36 }, true },
    { "topbar", "topbarlit", ICON_UTILITY, false, { 145, 58, 36, 36 }, false },
    { "topbar", "topbarlit", ICON_CASSETTE, true, { 10, 214, 36, 36 }, false },
    { "topbar", "topbarlit", ICON_SCREEN, true, { 10, 110, 36, 36 }, false },
};

// The compact column, top to bottom.
const std::pair<MainSection::ImageButton, int> compactColumn[] = {
    { MainSection::SETUP, 6 },   { MainSection::UTILITY, 58 }, { MainSection::SHOW_CONTROL, 110 },
    { MainSection::METER, 162 }, { MainSection::RECORDER, 214 },
};

// The window buttons and the windows they open and close.
const std::pair<MainSection::ImageButton, Kind> windowButtons[] = {
    { MainSection::SETUP, Kind::setup },     { MainSection::ROUTING, Kind::routing },
    { MainSection::METER, Kind::meter },     { MainSection::MONITOR, Kind::monitor },
    { MainSection::LIBRARY, Kind::library }, { MainSection::SHOW_CONTROL, Kind::scenes },
};

// The position in this array is the code handed to the transport hook: 0 stop, 1 play, 2 rewind, 3
// fast forward, 4 record. Reordering it changes what the buttons do.
constexpr MainSection::ImageButton transportButtons[] = { MainSection::STOP, MainSection::PLAY, MainSection::REWIND,
                                                          MainSection::FAST_FORWARD, MainSection::RECORD };
// As with the transport, the position is the step number passed to scene_buttonFunction, from 0
// for previous to 3 for go.
constexpr MainSection::ImageButton showSteps[] = { MainSection::SHOW_PREVIOUS, MainSection::SHOW_NEXT,
                                                   MainSection::SHOW_UNDO, MainSection::SHOW_GO };

void place(juce::Component& c, const Rect& r) { c.setBounds(r.x, r.y, r.w, r.h); }

// Gives null for an index outside the strip table, so callers test the result before they use it.
Cchannel* channelOf(int strip) { return strip >= 0 && strip < Croot::stripCount ? root->strips[strip] : nullptr; }

bool isOn(const Cparam* p) { return p != nullptr && p->value == 1; }

// An overlay shows its switch without listening to itself.
void holdSwitch(kButton& overlay, Cparam* p)
{
    // Stored even when null, so that the overlay does not go on holding the switch of the strip
    // shown before.
    overlay.param = p;
    if (p == nullptr)
        return;
    overlay.setToggleState(isOn(p), juce::dontSendNotification);
    overlay.setVisible(true);
}

void makeOverlay(kButton& b)
{
    // The overlays lie on top of the curves with the same origin, so their transparent colours are
    // what lets the graph beneath show through.
    setTextButtonColours(b, transparent, transparent, accent, transparent);
    b.setButtonText({});
}

bool linkUp() { return app_connected(); }
} // namespace

bool mainsection_cardMode()
{
    // Both conditions are read afresh at each call, so the answer can change while the program
    // runs. Types 10 and 12 are the two entries named QUILL in the card name table of the status
    // box.
    const int card = root->stat->kcardtype->value;
    return root->guiprefs->show_control[1]->value != 0 && (card == 10 || card == 12);
}

int MainSection::masterStripOf(int selection)
{
    // Selection 0 gives strip 48, 15 gives 63, 16 gives 70 and 17 gives 71. There is no range
    // check: a value above 17 also gives 71, and a negative one lands below the buses.
    if (selection < mainSelection)
        return firstBus + selection;
    return selection == mainSelection ? mainStereo : mainMono;
}

// masterStrip is set in the initialiser list because buildMasterBlock already reads it, well
// before bank_select runs at the end.
MainSection::MainSection(MainView* o) : owner(o), masterStrip(masterStripOf(local->busmaster->value))
{
    setName("MainSection");
    buildImageButtons();

    clearSolo.setColour(juce::TextButton::textColourOffId, Colour(0xffededed));
    clearSolo.addListener(this);
    addAndMakeVisible(clearSolo);
    for (kTextbox* box : { &showName, &recorderName })
    {
        box->setReadOnly(true);
        box->setColour(juce::TextEditor::highlightedTextColourId, accent);
        box->setColour(juce::TextEditor::highlightColourId, transparent);
        addAndMakeVisible(*box);
    }
    position.setSliderStyle(juce::Slider::LinearBar);
    // The bar only displays the elapsed time, so it is disabled to keep the user from dragging it.
    position.setEnabled(false);
    position.setValue(0.0, juce::dontSendNotification);
    addChildComponent(position);

    buildMasterSelects();
    buildMasterBlock();

    for (talkButton* t : { &talkA, &talkB })
    {
        t->addListener(this);
        addAndMakeVisible(*t);
    }
    talkA.setToggleState(root->stat->talkA->value != 0, juce::dontSendNotification);
    talkB.setToggleState(root->stat->talkB->value != 0, juce::dontSendNotification);

    // The size is set only after everything is built: setSize leads to resized, which dereferences
    // the master strip and the select buttons.
    setSize(fullWidth, height);
    resized();
    bank_select(local->busmaster->value);
    setCompactMode();
}

MainSection::~MainSection() = default;

void MainSection::setIcon(iButton& b, const IconPair& icon)
{
    // The first flag is false so that the button keeps the bounds the layout gave it instead of
    // taking the picture's size. The idle picture serves both the normal and the hover state,
    // dimmed to 0.8 under the mouse; the lit one is drawn while the button is held down or toggled
    // on.
    b.setImages(false, true, true, icon.idle, 1.0f, {}, icon.idle, 0.8f, {}, icon.lit, 1.0f, {});
}

void MainSection::buildImageButtons()
{
    // Relies on the screen, cues, scenes and snippets icons being consecutive in topbar_icon.
    // Index 0 is the editor's show, and a console show mode m is found at m + 1.
    for (int k = 0; k < 4; ++k)
        showIcons[static_cast<size_t>(k)] = { artwork_frame("topbar", ICON_SCREEN + k),
                                              artwork_frame("topbarlit", ICON_SCREEN + k) };
    // Index 0 is the cassette and index 1 the reels, which stand for card mode.
    for (int k = 0; k < 2; ++k)
        recorderIcons[static_cast<size_t>(k)] = { artwork_frame("topbar", ICON_CASSETTE + k),
                                                  artwork_frame("topbarlit", ICON_CASSETTE + k) };
    for (int i = 0; i < imageButtonCount; ++i)
    {
        const ImageSpec& spec = imageSpecs[i];
        iButton& b = images[static_cast<size_t>(i)];
        setIcon(b, { artwork_frame(spec.idle, spec.frame), artwork_frame(spec.lit, spec.frame) });
        b.setClickingTogglesState(spec.toggles);
        b.addListener(this);
        addChildComponent(b);
    }
    // The recorder and transport buttons stay hidden here; the layout shows them once it finds the
    // link up.
    for (int i = 0; i < imageButtonCount; ++i)
        images[static_cast<size_t>(i)].setVisible(i != RECORDER && std::find(std::begin(transportButtons),
                                                                              std::end(transportButtons),
                                                                              i) == std::end(transportButtons));
    setIcon(images[RECORDER], recorderIcons[mainsection_cardMode() ? 1 : 0]);
}

void MainSection::buildMasterSelects()
{
    // The loop index is the master selection itself, which buttonClicked recovers by comparing
    // addresses.
    for (int i = 0; i < masterSelects; ++i)
    {
        auto& b = masterSelect[static_cast<size_t>(i)];
        b = std::make_unique<kButton>(busmaster_txt[i], accent);
        b->setColour(juce::TextButton::buttonColourId, Colour(0xff111111));
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    for (int k = 0; k < muteGroups; ++k)
    {
        auto& b = muteGroup[static_cast<size_t>(k)];
        b = std::make_unique<kButton>(juce::String(k + 1), Colour(0xffff4243));
        // Binding the parameter is enough: no listener is added, and buttonClicked has no case for
        // these buttons or for the automix pair.
        b->setParam(root->config->muteGroups[k]);
        addAndMakeVisible(*b);
    }
    for (int k = 0; k < 2; ++k)
    {
        kButton& b = k == 0 ? automixX : automixY;
        b.setColour(juce::TextButton::buttonColourId, Colour(0xff111111));
        b.setColour(juce::TextButton::textColourOffId, Colour(0xffe0e0e0));
        b.setParam(root->config->amixenable[k]);
        addAndMakeVisible(b);
    }
}

// The master's graphs, overlays and pan bar, then the master strip.
void MainSection::buildMasterBlock()
{
    const Cchannel* channel = channelOf(masterStrip);
    addAndMakeVisible(dynMeter);
    dynCurve.background = Colour(0xff000000);
    dynCurve.line = accent;
    dynCurve.strokeWidth = 1.8f;
    // Mouse clicks must pass through the graph, as the overlay button covering it is the part that
    // handles them.
    dynCurve.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(dynCurve);

    eqCurve.setFreqlines(0);
    eqCurve.bandCount = 6;
    eqCurve.fillMode = 1;
    for (Colour* c : { &eqCurve.curveStroke[0], &eqCurve.curveStroke[1], &eqCurve.curveFill[0], &eqCurve.curveFill[1] })
        *c = accent;
    eqCurve.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(eqCurve);
    calc_eqgraph(masterStrip);

    for (kButton* overlay : { &eqOverlay, &dynOverlay })
    {
        makeOverlay(*overlay);
        overlay->addListener(this);
        addAndMakeVisible(*overlay);
    }
    if (channel != nullptr)
    {
        eqOverlay.setToggleState(isOn(channel->eq->on), juce::dontSendNotification);
        dynOverlay.setToggleState(channel->dyn != nullptr && isOn(channel->dyn->on), juce::dontSendNotification);
    }

    pan.setSliderStyle(juce::Slider::LinearBar);
    pan.setColour(juce::Slider::backgroundColourId, transparent);
    pan.setColour(juce::Slider::rotarySliderFillColourId, accent);
    pan.setColour(juce::Slider::rotarySliderOutlineColourId, Colour(0xff4b4b4b));
    addChildComponent(pan);

    // The strip is built for a fixed number and pointed at the real master afterwards, when
    // bank_select calls setParams.
    master = std::make_unique<ChannelStrip>(owner, masterBuiltFor);
    addAndMakeVisible(*master);
    // A provisional mark: bank_select, called later in the constructor, lights the button of the
    // actual selection.
    masterSelect[mainSelection]->setToggleState(true, juce::dontSendNotification);
}

// ---------------------------------------------------------------- layout

void MainSection::resized()
{
    placeMasterBlock();
    if (compact)
        placeCompactColumn();
    else
        placeFullColumn();
}

// Every x is measured from the right edge, so one set of numbers serves both widths: w - 46 is 142
// in the 188 pixel bar and 5 in the 51 pixel one.
void MainSection::placeMasterBlock()
{
    const int w = getWidth();
    place(eqOverlay, { w - 46, 273, 43, 22 });
    place(eqCurve, { w - 46, 273, 43, 22 });
    place(dynOverlay, { w - 46, 297, 43, 22 });
    // Four pixels narrower than its overlay, which leaves the right end to the slim dynamics
    // meter.
    place(dynCurve, { w - 46, 297, 39, 22 });
    place(dynMeter, { w - 8, 297, 4, 22 });
    place(pan, { w - 46, 321, 43, 19 });
    place(*master, { w - 48, 340, ChannelStrip::width, ChannelStrip::height });
}

void MainSection::placeFullColumn()
{
    // Hidden buttons are placed too, and this also brings back the ones that the compact column
    // had moved.
    for (int i = 0; i < imageButtonCount; ++i)
        place(images[static_cast<size_t>(i)], imageSpecs[i].full);
    place(showName, { 55, 110, 126, 19 });
    place(automixX, { 12, 321, 20, 20 });
    place(automixY, { 110, 321, 20, 20 });
    place(clearSolo, { 12, 374, 68, 24 });
    place(talkA, { 82, 374, 22, 24 });
    place(talkB, { 107, 374, 22, 24 });
    place(*masterSelect[mainSelection], { 12, 404, 68, 26 });
    place(*masterSelect[monoSelection], { 82, 404, 47, 26 });
    // Odd-numbered buses go left and even-numbered ones right, 30 pixels apart: k = 0 places Bus 1
    // and Bus 2 at y 434, k = 7 places Bus 15 and Bus 16 at y 644.
    for (int k = 0; k < 8; ++k)
    {
        place(*masterSelect[static_cast<size_t>(2 * k)], { 12, 434 + 30 * k, 47, 26 });
        place(*masterSelect[static_cast<size_t>(2 * k + 1)], { 82, 434 + 30 * k, 47, 26 });
    }
    for (int k = 0; k < muteGroups; ++k)
        place(*muteGroup[static_cast<size_t>(k)], { 5 + 22 * k, 690, 20, 20 });
    placeRecorderBlock(linkUp());
}

// Only the recorder button follows the link here: the rest of the recorder
// block keeps its full-mode place beyond the narrow width.
void MainSection::placeCompactColumn()
{
    // Utility and Meter move to the full-mode places of Library and Save, which is possible
    // because compact mode hides those two.
    for (const auto& [button, top] : compactColumn)
        place(images[button], { 10, top, 36, 36 });
    images[RECORDER].setVisible(linkUp());
}

void MainSection::placeRecorderBlock(bool connected)
{
    images[RECORDER].setVisible(connected);
    recorderName.setVisible(connected);
    position.setVisible(connected);
    for (ImageButton b : transportButtons)
        images[b].setVisible(connected);
    // Hidden parts need no bounds. The transport buttons are not placed here either, since
    // placeFullColumn has just done it from the table.
    if (!connected)
        return;
    place(recorderName, { 55, 214, 126, 19 });
    place(position, { 55, 232, 126, 6 });
}

// Changes the flag and the visibility but no positions: those follow at the next resized, which
// reads the flag to choose the column.
void MainSection::setCompactMode()
{
    compact = root->guiprefs->maincompact->value != 0;
    const bool full = !compact;
    for (int i = 0; i < imageButtonCount; ++i)
        if (imageSpecs[i].hiddenWhenCompact)
            images[static_cast<size_t>(i)].setVisible(full);
    for (juce::Component* c : std::initializer_list<juce::Component*>{ &showName, &automixX, &automixY, &clearSolo })
        c->setVisible(full);
    for (auto& b : masterSelect)
        b->setVisible(full);
    for (auto& b : muteGroup)
        b->setVisible(full);
    // Talkback needs both the full width and its enable switch in the configuration; either one
    // missing hides both buttons.
    const bool talk = root->config->talk->enable->value != 0 && full;
    talkA.setVisible(talk);
    talkB.setVisible(talk);
}

// ---------------------------------------------------------------- master

void MainSection::bank_select(int selection)
{
    // Expects local->busmaster to hold the same selection already, because showBus further down
    // reads that parameter and not the argument.
    masterStrip = masterStripOf(selection);
    for (int i = 0; i < masterSelects; ++i)
        masterSelect[static_cast<size_t>(i)]->setToggleState(i == selection, juce::dontSendNotification);
    // The select buttons are already updated at this point; without a strip, the graphs and the
    // master strip keep their earlier binding.
    const Cchannel* channel = channelOf(masterStrip);
    if (channel == nullptr)
        return;
    holdSwitch(dynOverlay, channel->dyn != nullptr ? channel->dyn->on : nullptr);
    holdSwitch(eqOverlay, channel->eq != nullptr ? channel->eq->on : nullptr);
    if (Cparam* p = channel->mix->pan)
    {
        pan.setParam(p);
        // A double click returns the bar to (max + 1) / 2, worked out from the bound parameter's
        // own range and so set again at each binding.
        pan.setDoubleClickReturnValue(true, (p->max + 1) / 2);
    }
    else
    {
        // Main M/C has no pan: the bar must not go on editing another's.
        pan.setParam(nullptr);
        pan.setVisible(false);
    }
    calc_eqgraph(masterStrip);
    if (channel->dyn != nullptr)
    {
        showDynamicsState(channel->dyn->on);
        dynCurve.setDynDiag(masterStrip);
    }
    master->setParams(masterStrip);
    master->showBus(local->busmaster->value);
    master->resized();
    // Laying the fader out again parks its meter bars at the floor its
    // scale shows.
    master->layoutFader();
    repaint();
}

void MainSection::showDynamicsState(const Cparam* on)
{
    // A missing switch counts as off and gives the thin grey line. Only the curve's fields change
    // here, so the caller has to see to the redraw.
    const bool lit = on != nullptr && on->value != 0;
    dynCurve.line = lit ? accent : Colour(0xff808080);
    dynCurve.strokeWidth = lit ? 2.2f : 1.0f;
}

void MainSection::calc_eqgraph(int strip)
{
    const Cchannel* channel = channelOf(strip);
    if (channel == nullptr || channel->eq == nullptr)
        return;
    const Cchpeq* eq = channel->eq;
    // The number of bands comes from the strip, while the curve itself was set up for six. The
    // real values from getFloat are passed, not the stored ones.
    for (int b = 0; b < eq->bandCount; ++b)
    {
        const Cpeqband* band = eq->bands[b];
        eqCurve.setCoeffs(strip, b, band->type->value, band->f->getFloat(), band->g->getFloat(), band->q->getFloat());
    }
    // The curve is given the EQ's on value, so this has to run again when the switch changes and
    // not just when a band does.
    eqCurve.mode = eq->on->value;
    eqCurve.repaint();
}

void MainSection::checkSolostate()
{
    // Key solo counts along with the solo switches, the same set that clearAllSolo resets while
    // there is no link.
    bool any = root->stat->keysolo->value != 0;
    for (const Cparam* s : root->stat->solosw)
        any = any || s->value != 0;
    clearSolo.setToggleState(any, juce::dontSendNotification);
}

// Remembers the selection when the mode comes on and puts it back when it goes off. With Bus 4 (3)
// selected and strip 50 chosen, switching on stores 3 and moves to selection 2, Bus 3; switching
// off returns to 3. A further call while the mode is on stores the selection of that moment
// instead.
void MainSection::checkSendsOnFader()
{
    Cparam* busmaster = local->busmaster;
    if (root->stat->sendsonfader->value == 0)
    {
        busmaster->setInt(oldmaster);
        return;
    }
    oldmaster = busmaster->value;
    const int s = root->stat->selidx->value;
    // Strips up to 47 open the sends page and leave the master selection alone; 48-63 select their
    // own bus; higher ones, such as the mains, do neither.
    if (s <= lastSendStrip)
    {
        root->stat->screen->setInt(0);
        root->stat->page[0]->setInt(sendsPage);
    }
    else if (s <= lastBusStrip)
        busmaster->setInt(s - firstBus);
}

// ---------------------------------------------------------------- clicks

void MainSection::buttonClicked(juce::Button* b)
{
    if (b == &dynOverlay)
        showMasterPage(TAB_DYN);
    else if (b == &eqOverlay)
        showMasterPage(TAB_EQ);
    else if (b == &clearSolo)
        clearAllSolo();
    else if (b == &talkA || b == &talkB)
    {
        if (topbar_hooks.talk_button != nullptr)
            topbar_hooks.talk_button(b == &talkA ? 0 : 1, b->isDown());
    }
    else if (imageClicked(b))
        return;
    else
        for (int i = 0; i < masterSelects; ++i)
            if (b == masterSelect[static_cast<size_t>(i)].get())
                selectMaster(i);
}

// True when b is one of the image buttons.
bool MainSection::imageClicked(juce::Button* b)
{
    // Buttons are recognised by address, and the offset in the array is the ImageButton id.
    const auto at = std::find_if(images.begin(), images.end(), [b](const iButton& i) { return &i == b; });
    if (at == images.end())
        return false;
    const auto id = static_cast<ImageButton>(at - images.begin());
    for (const auto& [button, window] : windowButtons)
        if (id == button)
        {
            // These buttons toggle on click, and the state has already flipped when the listener
            // is called, so true means that the window is to open.
            owner->showToolWindow(window, b->getToggleState());
            // Keeps a modal pop-up that is still open from ending up behind the window just shown.
            juce::ModalComponentManager::getInstance()->bringModalComponentsToFront();
            return true;
        }
    for (int code = 0; code < 5; ++code)
        if (id == transportButtons[code])
            transport(code);
    for (int step = 0; step < 4; ++step)
        if (id == showSteps[step])
            scene_buttonFunction(step);
    switch (id)
    {
    case RECORDER:
        // Kept out of windowButtons because this window also depends on the link.
        if (linkUp())
            owner->showToolWindow(Kind::recorder, b->getToggleState());
        break;
    case RESIZE:
        popup_launch(std::make_unique<GuiScaleSelect>(owner), *b);
        break;
    case ASSIGN:
        if (PopupOwner* popups = owner->popupOwner())
            popup_launch(std::make_unique<AssignSelect>(popups), *b);
        break;
    case UTILITY:
        if (PopupOwner* popups = owner->popupOwner())
            popup_launch(std::make_unique<UtilitySelect>(popups), *b);
        break;
    case SAVE:
    case LOAD:
        // The scope switches are written before the pop-up is made, so that they already match the
        // editor's tab when it appears.
        prepareScope();
        showPresetCallOutBox(id == LOAD ? 1 : 0, owner->channelEditor() != nullptr ? owner->channelEditor()->shownTab() : 0);
        // Using a preset cancels a pending copy: the lit Paste button is the flag that something
        // was copied, and copySource is cleared along with it.
        images[PASTE].setToggleState(false, juce::dontSendNotification);
        copySource = -1;
        break;
    case COPY:
        if (topbar_hooks.copy2Buffer != nullptr)
            topbar_hooks.copy2Buffer();
        // The source strip is noted at copy time, because the user will normally select another
        // strip before pasting.
        copySource = root->stat->selidx->value;
        images[PASTE].setToggleState(true, juce::dontSendNotification);
        break;
    case PASTE:
        // Clicks do not toggle this button, so it is lit only if Copy was used since the last Save
        // or Load.
        if (!images[PASTE].getToggleState())
            break;
        prepareScope();
        if (topbar_hooks.makePasteSelect != nullptr)
            popup_launch(topbar_hooks.makePasteSelect(copySource), *b);
        break;
    default:
        break;
    }
    return true;
}

void MainSection::showMasterPage(int tab)
{
    if (ChannelEditorTarget* editor = owner->channelEditor())
        editor->selectTab(tab);
    root->stat->selidx->setInt(masterStrip);
}

void MainSection::clearAllSolo()
{
    // With a link up the console is asked to clear its solos; without one the switches of the
    // model are reset here, one by one.
    if (linkUp())
    {
        // Sent even when it holds 1 already: the console acts on every send.
        root->action->clearsolo->setInt(1);
        if (topbar_hooks.sendParam != nullptr)
            topbar_hooks.sendParam(root->action->clearsolo);
        return;
    }
    for (Cparam* s : root->stat->solosw)
        s->setInt(0);
    root->stat->keysolo->setInt(0);
}

void MainSection::transport(int code)
{
    // Chosen at each press, so a change of card or recorder choice takes effect at once. Both
    // hooks take the same codes 0-4, and an unset hook makes the press do nothing.
    const auto hook = mainsection_cardMode() ? topbar_hooks.quillControl_buttonPressed
                                             : topbar_hooks.rec_tapeButtonPressed;
    if (hook != nullptr)
        hook(code);
}

// The console's selection follows the master strip while it shows it.
void MainSection::selectMaster(int i)
{
    Cparam* selidx = root->stat->selidx;
    // Must come before the write to busmaster, while masterStrip still stands for the old
    // selection; otherwise the comparison could be made against the new strip.
    if (selidx->value == masterStrip)
        selidx->setInt(masterStripOf(i));
    Cparam* busmaster = local->busmaster;
    // A second click on a selected bus goes back to Main LR: with selection 4 active, clicking
    // button 4 writes 16.
    busmaster->setInt(busmaster->value == i ? mainSelection : i);
}

// The scope of a channel preset follows the channel editor's tab: one
// block on its page, everything on the Mixer tab.
void MainSection::prepareScope()
{
    const int tab = owner->channelEditor() != nullptr ? owner->channelEditor()->shownTab() : TAB_MIXER;
    const bool onePage = tab >= TAB_CHANNEL && tab <= TAB_MAIN;
    // Scope k belongs to tab k + 1: for a single page at tab 3, scope 2 becomes 1 and the other
    // six become 0.
    for (int k = 0; k < scopes; ++k)
        local->lib->bchnscope[k]->setInt(!onePage || k == tab - 1 ? 1 : 0);
}

void MainSection::showPresetCallOutBox(int load, int tab)
{
    // The pop-up is anchored to Save or Load according to the argument and not to a clicked
    // button, so this can be called without a click.
    if (topbar_hooks.makePresetSelect != nullptr)
        popup_launch(topbar_hooks.makePresetSelect(load, tab), images[load != 0 ? LOAD : SAVE]);
}
