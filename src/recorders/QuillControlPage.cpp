/*
 * Shows and drives the recorder page: session and marker lists, transport, timeline and card
 * options, in a full and a compact layout. Clicks go out as recorder commands or parameter sends;
 * changed parameters come back as notify records, which processMessage passes along a chain of
 * handlers until one takes them. The model under root and local holds the recorder's state, so a
 * rebuilt page picks it up again, and the few values of the page that must outlive it are file
 * statics. Painting and ticks keep each other going while the page is on screen.
 */
#include "QuillControlPage.h"

#include "quillcontrol.h"
#include "recsend.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/prefs.h"
#include "model/root.h"
#include "pageapi/MainView.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"

#include <algorithm>
#include <cstdio>

namespace
{
using juce::Colour;
using juce::Rectangle;

const Colour accent(0xff63a9ff);
const Colour lightText(0xffededed);
const Colour brightText(0xfffffaf8);
const Colour darkFill(0xff111111);
const Colour pageFill(0xff3e3e3e);
const Colour frameColour(0xffbdbbba);

constexpr int optionPitch = 20;
// A press moves the locator by 10 at once; a button held on does nothing more for six ticks and
// then moves it by 20 at each tick.
constexpr int holdTicks = 6;
constexpr int holdStep = 20;
constexpr int pressStep = 10;
// The timeline slider is 480 wide from x 376 in the full layout; the marker lines use 478 of that
// and start one pixel in, at 377.
constexpr int timelineWidth = 478;
constexpr int dropoutCode = 12;
constexpr int informationCode = 35;

// Frames of "quillkeys" and "quillkeyslit": the transport buttons in
// order, then the pause picture.
constexpr int pauseFrame = 6;
// Frames of "quilllocate".
enum LocateFrame
{
    backFrame = 0,
    forwardFrame = 2,
    prelistenFrame = 4
};

// Values kept across records and pages: the page is rebuilt at every show
// of its window, the hold repeat and the animation go on.
int holdCountdown = holdTicks;
int animationCounter = 0;
// Where prelisten started.
int prelistenPosition = 0;

const char* const usbModeText[] = { "32in / 32out", "16in / 16out", "32in / 8out",
                                    "8in / 32out",  "8in / 8out",   "2in / 2out" };
constexpr int trackCounts[] = { 32, 16, 8 };

int transportState() { return root->stat->urec->state->value; }
Curechelper& urec() { return *root->urec; }
Cparam* cardPrefs(Cparam* Ccardp::*member) { return root->prefs->card->*member; }

// Sends the parameter's notification again with its value unchanged, to make the page repeat what
// that record triggers, such as laying a list out again.
void renotify(Cparam* p) { p->notify(p); }

int trackCount(int setting) { return setting >= 0 && setting < 3 ? trackCounts[setting] : 0; }

void setImages(juce::ImageButton& b, const juce::Image& up, const juce::Image& down)
{
    // The button keeps the bounds the layout gives it and the picture is scaled into them, so the
    // 40-pixel and 20-pixel transport rows can share the same pictures.
    b.setImages(false, true, true, up, 1.0f, {}, up, 0.8f, {}, down, 1.0f, {});
}

void pressOption(rButton& group, int value)
{
    // A value with no button leaves the group as it is. The toggle is silent because the value
    // comes from the model and must not be taken for a click.
    if (value >= 0 && value < group.count)
        group.buttons[value]->setToggleState(true, juce::dontSendNotification);
}

void drawLeft(juce::Graphics& g, const juce::String& s, Rectangle<int> box)
{
    g.drawText(s, box, juce::Justification::centredLeft, false);
}

// Four fields of a time in ms: hours (of a hundred), minutes, seconds and
// hundredths.
struct TimeFields
{
    // Each field is what the larger units leave over: 3723450 ms gives 1 h, 62 % 60 = 2 min, 3723
    // % 60 = 3 s and 372345 % 100 = 45 hundredths. Hours wrap at 100, so each field fits two
    // digits.
    explicit TimeFields(int t) : h(t / 3600000 % 100), m(t / 60000 % 60), s(t / 1000 % 60), c(t / 10 % 100) {}
    int h, m, s, c;
};

// The format must hold four int conversions, in the order hours, minutes, seconds, hundredths.
// Negative times count as 0, since the remainders of a negative number would be negative too.
juce::String timeText(const char* format, int ms)
{
    const TimeFields f(std::max(ms, 0));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, f.h, f.m, f.s, f.c);
    return buffer;
}

// The marker's time, for numbers 1 to 100.
int markerTime(int number) { return urec().marker[number - 1]->time->value; }
int markerCount() { return std::clamp(urec().markermax->value, 0, Curechelper::entries); }
} // namespace

QuillControl::QuillControl(MainView* view)
    : owner(view), locateBack(artwork_frame("quilllocate", backFrame), artwork_frame("quilllocate", backFrame + 1)),
      locateForward(artwork_frame("quilllocate", forwardFrame), artwork_frame("quilllocate", forwardFrame + 1)),
      prelisten(artwork_frame("quilllocate", prelistenFrame), artwork_frame("quilllocate", prelistenFrame + 1)),
      playback(true, playbackText, 2, optionPitch, lightText), routing(true, routingText, 3, optionPitch, lightText),
      select(true, selectText, 2, optionPitch, lightText), tracks(true, channelsText, 3, optionPitch, lightText)
{
    setName("QuillControl");
    buildTransport();
    buildLists();
    buildEditing();
    buildOptions();
    format.addListener(this);
    addAndMakeVisible(format);
    setUrecButtons(transportState());
    setMiniButtons(transportState());
    // The two card texts are notified again so that their records work out the card sizes and the
    // format label for the new page.
    renotify(urec().sd1info);
    renotify(urec().sd2info);
}

QuillControl::~QuillControl()
{
    // The lists ask their owner's texts while they go.
    sessions.cellText = nullptr;
    markers.cellText = nullptr;
}

void QuillControl::buildTransport()
{
    for (auto* set : { &transport, &mini })
        for (int i = 0; i < transportCount; ++i)
        {
            iButton& b = (*set)[static_cast<size_t>(i)];
            setImages(b, artwork_frame("quillkeys", i), artwork_frame("quillkeyslit", i));
            b.addListener(this);
            addChildComponent(b);
        }
}

void QuillControl::buildLists()
{
    const struct
    {
        kTable* list;
        Cparam* count;
        Cparam* position;
        kTable::CellText cells;
        int widths[2];
        const char* names[2];
    } lists[] = {
        { &sessions, urec().sessionmax, local->urec->spos, sessionListCallback, { 36, 244 }, { "No", "Name" } },
        { &markers, urec().markermax, local->urec->mpos, markerListCallback, { 44, 124 }, { "No", "Time" } },
    };
    for (const auto& l : lists)
    {
        auto& header = l.list->table.getHeader();
        // Column ids start at 1 because JUCE does not allow 0; the cell callbacks test for id 1 to
        // tell the number column from the other. Equal width, minimum and maximum fix the column's
        // size.
        for (int c = 0; c < 2; ++c)
            header.addColumn(l.names[c], c + 1, l.widths[c], l.widths[c], l.widths[c], juce::TableHeaderComponent::notSortable);
        header.setColour(juce::TableHeaderComponent::textColourId, lightText);
        l.list->table.setHeaderHeight(20);
        l.list->rowCount = l.count;
        l.list->positionParam = l.position;
        l.list->cellText = l.cells;
        addAndMakeVisible(l.list);
    }
    for (kTextbox* box : { &elapsed, &remaining })
    {
        box->setReadOnly(true);
        box->setColour(juce::TextEditor::backgroundColourId, darkFill);
        box->setColour(juce::TextEditor::outlineColourId, darkFill);
        addAndMakeVisible(box);
    }
    timeline.setName("timeline");
    timeline.setSliderStyle(juce::Slider::LinearBar);
    timeline.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    timeline.setPopupDisplayEnabled(false, false, nullptr);
    timeline.setColour(juce::Slider::thumbColourId, Colour(0xff212121));
    timeline.setColour(juce::Slider::trackColourId, Colour(0xff212121));
    timeline.setColour(juce::Slider::rotarySliderOutlineColourId, Colour(0xff4b4b4b));
    timeline.setColour(juce::Slider::backgroundColourId, Colour(0xff000000));
    timeline.addListener(this);
    addAndMakeVisible(timeline);
}

void QuillControl::buildEditing()
{
    const std::pair<iButton*, int> edits[] = { { &deleteSession, 0 }, { &deleteMarker, 0 }, { &saveMarker, 2 } };
    for (const auto& [button, first] : edits)
    {
        setImages(*button, artwork_frame("quilledit", first), artwork_frame("quilledit", first + 1));
        button->addListener(this);
        addAndMakeVisible(button);
    }
    for (holdButton* hold : { &locateBack, &locateForward, &prelisten })
    {
        hold->addListener(this);
        addAndMakeVisible(hold);
    }
    setImages(compact, artwork_frame("tapelayout", 0), artwork_frame("tapelayout", 1));
    compact.setClickingTogglesState(true);
    addAndMakeVisible(compact);
    compact.setParam(root->guiprefs->reccompact);
}

void QuillControl::buildOptions()
{
    const std::pair<rButton*, Cparam*> groups[] = { { &playback, cardPrefs(&Ccardp::URECplayb) },
                                                    { &routing, cardPrefs(&Ccardp::URECrout) },
                                                    { &select, cardPrefs(&Ccardp::URECsdsel) },
                                                    { &tracks, cardPrefs(&Ccardp::URECtracks) } };
    for (const auto& [group, p] : groups)
    {
        pressOption(*group, p->value);
        addAndMakeVisible(group);
    }
    routing.setParam(cardPrefs(&Ccardp::URECrout));
    playback.owner = cbSendPlayback;
    routing.owner = cbSendRouting;
    select.owner = cbSendSelect;
    tracks.owner = cbSendTracks;
    // JUCE combo box ids must not be 0, so mode i gets id i + 1; the page itself works with the
    // item index, which equals the parameter's value.
    for (int i = 0; i < static_cast<int>(std::size(usbModeText)); ++i)
        usbMode.addItem(usbModeText[i], i + 1);
    usbMode.setParam(cardPrefs(&Ccardp::USBmode));
    usbMode.addListener(this);
    addAndMakeVisible(usbMode);
}

// ---------------------------------------------------------------- layout

void QuillControl::resized()
{
    // Also run from showTransport and compactChanged, not just on a size change. The controls from
    // x 380 on are placed the same in both layouts; in the compact one they lie to the right of
    // its panels, which end at x 365.
    const bool small = isCompact();
    compact.setBounds(320, 84, 36, 36);
    sessions.setBounds(12, 28, 300, small ? 118 : 172);
    markers.setBounds(12, 230, 188, small ? 100 : 200);
    deleteSession.setBounds(320, 28, 36, 36);
    deleteMarker.setBounds(320, 230, 36, 36);
    saveMarker.setBounds(320, 282, 36, 36);
    locateBack.setBounds(222, 232, 32, 32);
    locateForward.setBounds(272, 232, 32, 32);
    prelisten.setBounds(247, 284, 32, 32);
    layOutTransport();
    if (small)
    {
        elapsed.setBounds(12, 174, 84, 19);
        remaining.setBounds(280, 174, 84, 19);
        timeline.setBounds(12, 160, 348, 12);
    }
    else
    {
        elapsed.setBounds(372, 115, 84, 19);
        remaining.setBounds(780, 115, 84, 19);
        timeline.setBounds(376, 136, 480, 19);
    }
    playback.setBounds(380, 284, 200, 40);
    routing.setBounds(380, 364, 200, 60);
    select.setBounds(720, 284, 160, 40);
    tracks.setBounds(720, 364, 160, 60);
    format.setBounds(790, 290, 60, 20);
    usbMode.setBounds(540, 364, 136, 24);
}

void QuillControl::layOutTransport()
{
    const bool small = isCompact();
    for (int i = 0; i < transportCount; ++i)
    {
        const auto k = static_cast<size_t>(i);
        transport[k].setVisible(!small);
        mini[k].setVisible(small);
        transport[k].setBounds(394 + 80 * i, 202, 40, 40);
        mini[k].setBounds(104 + 28 * i, 178, 20, 20);
    }
}

// ---------------------------------------------------------------- transport

void QuillControl::showTransport(std::array<iButton, transportCount>& set, int state)
{
    // The play button doubles as the pause indicator: when paused, its lit picture becomes the
    // pause frame. It is toggled on both while playing and while paused, because JUCE shows the
    // lit picture of a toggled button.
    iButton& play = set[quillPlayPause];
    setImages(play, artwork_frame("quillkeys", quillPlayPause),
              artwork_frame("quillkeyslit", state == quillStatePause ? pauseFrame : quillPlayPause));
    resized();
    play.setToggleState(state == quillStatePause || state == quillStatePlay, juce::dontSendNotification);
    set[quillRecord].setToggleState(state == quillStateRec, juce::dontSendNotification);
}

void QuillControl::setUrecButtons(int state) { showTransport(transport, state); }

void QuillControl::setMiniButtons(int state) { showTransport(mini, state); }

void QuillControl::urecButtonPressed(int button)
{
    quillControl_buttonPressed(button);
    if (root->guiprefs->reccompact->value != 0)
        setMiniButtons(transportState());
    else
        setUrecButtons(transportState());
}

int QuillControl::transportIndex(const juce::Button* b) const
{
    for (int i = 0; i < transportCount; ++i)
        if (b == &transport[static_cast<size_t>(i)] || b == &mini[static_cast<size_t>(i)])
            return i;
    return -1;
}

// ---------------------------------------------------------------- actions

void QuillControl::buttonClicked(juce::Button* b)
{
    // The add-marker button sits in the transport rows but is not a recorder command, so its index
    // is tested before the general transport case.
    if (b == &locateForward || b == &locateBack)
    {
        // Only the press counts: a click reported with the button already up moves nothing.
        // Further steps while it is held come from tick.
        if (b->isDown())
            quillControl_setLocator(b == &locateForward ? pressStep : -pressStep);
    }
    else if (b == &deleteSession)
        deleteSelectedSession();
    else if (b == &deleteMarker)
        deleteSelectedMarker();
    else if (b == &saveMarker)
        saveSelectedMarker();
    else if (b == &prelisten)
        prelistenChanged(b->isDown());
    else if (b == &format)
        quillControl_formatCard();
    else if (const int i = transportIndex(b); i == addMarkerButton)
        quillControl_addNewMarker();
    else if (i >= 0)
        urecButtonPressed(i);
}

void QuillControl::deleteSelectedSession()
{
    if (transportState() != quillStateStop)
    {
        alert_show_warning("Session in use!", "Please stop recorder first.");
        return;
    }
    const int row = sessions.table.getSelectedRow();
    // The list runs from the highest session down: with 7 sessions row 0 is session 7 and row 6 is
    // session 1. The bounds test below also catches a selection left over from a longer list, and
    // the notification then lays the list out again.
    const int k = urec().sessionmax->value - row;
    if (row < 0 || k < 1 || k > Curechelper::entries)
    {
        renotify(urec().sessionmax);
        return;
    }
    alert_show_question([](int n) { rec_setAndSend(root->action->delsession, n); }, k, "Delete selected Session? ",
                        latin1_textOf(urec().session[k - 1]->name).toRawUTF8());
}

void QuillControl::deleteSelectedMarker()
{
    const int state = transportState();
    const int row = markers.table.getSelectedRow();
    // Markers may be deleted while stopped or paused, sessions only while stopped. A refusal here
    // gives no message; it just has the list laid out again.
    if ((state != quillStateStop && state != quillStatePause) || row < 0 || row >= urec().markermax->value)
    {
        renotify(urec().markermax);
        return;
    }
    const int k = row + 1;
    const auto send = [](int n) { rec_setAndSend(root->action->delmarker, n); };
    if (root->prefs->confirm_overwrite->value == 0)
    {
        send(k);
        return;
    }
    const std::string question = "   M" + std::to_string(k);
    alert_show_question(send, k, "Delete selected Marker? ", question.c_str());
}

void QuillControl::saveSelectedMarker()
{
    const int row = markers.table.getSelectedRow();
    if (row >= 0 && row < urec().markermax->value)
        rec_setAndSend(root->action->savemarker, row + 1);
}

// Pressed: play from here while held. Released: pause and go back.
void QuillControl::prelistenChanged(bool pressed)
{
    const int state = transportState();
    if (pressed && (state == quillStateStop || state == quillStatePause))
    {
        // Noted before play starts, as the elapsed time moves on from then. It is a file static,
        // so it outlasts a rebuild of the page between press and release.
        prelistenPosition = root->stat->urec->etime->value;
        urecButtonPressed(quillPlayPause);
    }
    else if (!pressed && state == quillStatePlay)
    {
        urecButtonPressed(quillPlayPause);
        // The pause goes out first, then the position. A start of 0 is sent as 1; other positions,
        // such as 83000, are sent unchanged.
        rec_setAndSend(root->action->setposition, prelistenPosition != 0 ? prelistenPosition : 1);
    }
}

void QuillControl::sliderValueChanged(juce::Slider* s)
{
    if (s != &timeline)
        return;
    // The new time is stored first because the locator call carries only a step, here 0, and no
    // position of its own.
    root->stat->urec->etime->setInt(static_cast<int>(s->getValue()));
    quillControl_setLocator(0);
}

void QuillControl::comboBoxChanged(juce::ComboBox* c)
{
    // A mode that arrives by record is set silently in handleOptionRecord, so it does not come
    // through here and is not sent back.
    if (c == &usbMode)
        rec_setAndSend(cardPrefs(&Ccardp::USBmode), usbMode.getSelectedItemIndex());
}

// ---------------------------------------------------------------- texts

juce::String QuillControl::getSessionText()
{
    // A span of 1 marks the first half of a session split over two cards, 2 and 3 the second half.
    // With SD-2 selected, span 3 gives SD-1 and (2/2); spans 0 to 2 name the selected card. A
    // session position of 0 leaves the number out.
    const int span = urec().sessionspan->value;
    const bool secondSelected = root->prefs->card->URECsdsel->value != 0;
    // The third kind of span lies on the card not selected.
    const bool firstCard = span == 3 ? secondSelected : !secondSelected;
    juce::String heading = firstCard ? "SD-1 " : "SD-2 ";
    heading << "Session: ";
    if (urec().sessionpos->value != 0)
        heading << urec().sessionpos->value;
    if (span == 1)
        heading << " (1/2)";
    else if (span == 2 || span == 3)
        heading << " (2/2)";
    return heading;
}

// Minutes and seconds are what the larger unit leaves over: 3723000 ms gives 1 h, 62 - 60 = 2 min
// and 3723 - 62 * 60 = 3 s. Below an hour the hours are dropped, and a length of 0 or less gives
// an empty text.
juce::String QuillControl::getSessionLength()
{
    const int t = urec().sessionlen->value;
    char buffer[48] = "";
    const int hours = t / 3600000;
    if (t >= 3600000)
        std::snprintf(buffer, sizeof buffer, "%dh, %2dm, %2ds ", hours, t / 60000 - hours * 60,
                      t / 1000 - (t / 60000) * 60);
    else if (t > 0)
        std::snprintf(buffer, sizeof buffer, "%dm, %2ds ", t / 60000, t / 1000 - (t / 60000) * 60);
    return buffer;
}

juce::String QuillControl::positionText(int ms) { return timeText("%02d:%02d:%02d:%02d", ms); }

juce::String QuillControl::remainingText(int ms) { return timeText("-%d:%02d:%02d:%02d", ms); }

juce::String QuillControl::rateText(int rate, int channels)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, rate == 0 ? "48 kHz, %2d Channels " : "44.1 kHz, %2d Channels ", channels);
    return buffer;
}

juce::String QuillControl::sessionListCallback(int row, int column)
{
    const int count = std::min(urec().sessionmax->value, Curechelper::entries);
    if (row < 0 || row >= count)
        return {};
    const int number = urec().sessionmax->value - row;
    if (column == 1)
        return juce::String(number);
    return latin1_textOf(urec().session[number - 1]->name);
}

juce::String QuillControl::markerListCallback(int row, int column)
{
    if (row < 0 || row >= Curechelper::entries)
        return {};
    if (column == 1)
        return "M" + juce::String(row + 1);
    const int t = markerTime(row + 1);
    return t == 0 ? juce::String() : positionText(t);
}

// ---------------------------------------------------------------- records

void QuillControl::processMessage(sMSG* record)
{
    if (record->kind == MSG_TICK && record->type == tickType)
    {
        // A paint switches the ticks on and a tick repaints, so the two sustain each other. Once
        // the page is no longer showing, the ticks are switched off here and stay off until the
        // next paint.
        tick();
        if (!isShowing())
            ticks.set(false);
        return;
    }
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    // The payload pointer is compared with the model's parameters to learn what changed. The
    // handlers run until one returns true, so a parameter taken by an earlier one does not reach
    // the later ones. Marker times are looked for afterwards in any case.
    const auto* p = static_cast<const Cparam*>(record->payload);
    if (p == root->guiprefs->reccompact)
        compactChanged(p->value);
    else if (!handleTransportRecord(p) && !handleOptionRecord(p) && !handleListRecord(p))
        handleCardRecord(p);
    refreshMarkersForMarkerTime(p);
}

void QuillControl::tick()
{
    if (locateForward.isDown() || locateBack.isDown())
    {
        if (holdCountdown == 0)
            quillControl_setLocator(locateForward.isDown() ? holdStep : -holdStep);
        else
            --holdCountdown;
    }
    else
        holdCountdown = holdTicks;
    frame = 0;
    const int state = transportState();
    if (state == quillStatePlay || state == quillStateRec)
    {
        // The counter goes 0, 2, 4, 6, 8 and back to 0, which gives the frames 0, 1, 2, 3 and 0 in
        // a cycle of five ticks. While the recorder is neither playing nor recording, the frame
        // stays 0 and the counter keeps its place.
        const int m = animationCounter;
        animationCounter = m + 2;
        if (m >= 7)
            animationCounter = 0;
        else if (m >= 1)
            frame = (m + 1) / 2;
    }
    repaint();
}

bool QuillControl::handleTransportRecord(const Cparam* p)
{
    const Curec& status = *root->stat->urec;
    if (p == status.state)
    {
        // Playback moves away from the marker, so no marker counts as current any more.
        if (p->value == quillStatePlay)
            urec().markerpos->setInt(0);
        setUrecButtons(p->value);
        setMiniButtons(p->value);
        repaint();
    }
    else if (p == status.etime)
    {
        elapsed.setText(positionText(p->value), juce::dontSendNotification);
        // Set silently: sliderValueChanged would otherwise take the recorder's own progress for a
        // drag and send a locate for each time record.
        timeline.setValue(p->value, juce::dontSendNotification);
        const int marker = urec().markerpos->value;
        // A marker stays current just while the elapsed time equals its time. At the first other
        // time it is given up, and the record of that change clears the marker row as well.
        if (marker > 0 && marker <= Curechelper::entries && p->value != markerTime(marker))
            urec().markerpos->setInt(0);
    }
    else if (p == status.rtime)
    {
        remaining.setText(remainingText(p->value), juce::dontSendNotification);
        timeline.setRange(0, std::max(urec().sessionlen->value, 1), 1);
    }
    else if (p == urec().sessionlen)
        timeline.setRange(0, p->value + 1, 1);
    else
        return false;
    return true;
}

bool QuillControl::handleOptionRecord(const Cparam* p)
{
    Ccardp& card = *root->prefs->card;
    if (p == card.URECplayb)
        pressOption(playback, p->value);
    else if (p == card.URECrout)
        pressOption(routing, p->value);
    else if (p == card.URECtracks)
        pressOption(tracks, p->value);
    else if (p == card.USBmode)
        usbMode.setSelectedItemIndex(p->value, juce::dontSendNotification);
    else if (p == card.URECsdsel)
    {
        pressOption(select, p->value);
        showFormatLabel();
        // The selected rows belong to the card used before, so both positions are cleared before
        // the lists are laid out again.
        local->urec->mpos->setInt(-1);
        local->urec->spos->setInt(-1);
        sessions.resized();
        markers.resized();
    }
    else
        return false;
    return true;
}

// Keeps two pairs in step: the recorder's session and marker numbers, which count from 1, and the
// list rows in spos and mpos, which count from 0. A change on the recorder's side moves the row; a
// change of the row asks the recorder to follow, unless the two already agree, which ends the
// exchange.
bool QuillControl::handleListRecord(const Cparam* p)
{
    Curechelper& u = urec();
    Cparam* spos = local->urec->spos;
    Cparam* mpos = local->urec->mpos;
    const int state = transportState();
    if (p == u.sessionpos)
    {
        // With 7 sessions, session 7 gives row 0 and session 3 gives row 4. The marker selection
        // belonged to the session before, so it is dropped.
        spos->setInt(u.sessionmax->value == 0 ? -1 : u.sessionmax->value - u.sessionpos->value);
        mpos->setInt(-1);
        sessions.selectPos(spos->value);
        renotify(u.markermax);
    }
    else if (p == u.markerpos)
    {
        mpos->setInt(u.markerpos->value - 1);
        markers.resized();
        if (u.markerpos->value != 0)
            markers.selectPos(mpos->value);
    }
    else if (p == u.sessionmax)
        sessions.resized();
    else if (p == u.markermax)
        markers.resized();
    else if (p == spos)
    {
        // Agreement means the row already shows the recorder's session, so nothing is loaded.
        // While playing or recording no other session is loaded either, and the repeated
        // sessionpos record puts the row back.
        if (spos->value == u.sessionmax->value - u.sessionpos->value)
            sessions.resized();
        else if (state == quillStatePlay || state == quillStateRec)
            renotify(u.sessionpos);
        else
            quillControl_loadSession(u.sessionmax->value - spos->value);
    }
    else if (p == mpos)
    {
        // A row of -1, or one past the marker count, just has the list laid out again. While
        // recording, a chosen row does not move the recorder.
        if (mpos->value < 0 || mpos->value >= u.markermax->value)
            markers.resized();
        else if (mpos->value != u.markerpos->value - 1 && state != quillStateRec)
            quillControl_gotoMarker(mpos->value + 1);
    }
    else
        return false;
    return true;
}

bool QuillControl::handleCardRecord(const Cparam* p)
{
    Curechelper& u = urec();
    if (p == quill_cardSizeParam(quill_selectedCard()))
        showFormatLabel();
    else if (p == u.sd1info || p == u.sd2info)
    {
        const int card = p == u.sd1info ? 0 : 1;
        // The size is worked out from the card's info text and stored for the card it came from,
        // selected or not, so the label has it when the selection changes.
        quill_cardSizeParam(card)->setInt(quill_cardSize(p->getStringRef()));
        showFormatLabel();
        repaint();
    }
    else if (p == u.sd1state || p == u.sd2state || p == u.batterystate)
    {
        showFormatLabel();
        repaint();
    }
    else if (p == u.sessionspan)
    {
        if (p->value == 3 && transportState() == quillStateRec)
            alert_show_warning("Recorded Session continued", "on other SD-Card!");
        repaint();
    }
    else if (p == u.errorcode)
        showError(p->value);
    else
        return false;
    return true;
}

// Marker times are parameters of their own, one per marker, so a time that arrives after the count
// would otherwise leave an old text in the list. Without a session or markers the search is
// skipped.
void QuillControl::refreshMarkersForMarkerTime(const Cparam* p)
{
    const Curechelper& u = urec();
    if (u.sessionpos->value == 0 || u.markermax->value == 0)
        return;
    for (int k = 1; k <= markerCount(); ++k)
        if (p == u.marker[k - 1]->time)
        {
            markers.resized();
            return;
        }
}

// Reports one error code and then sends the clearing of the alert, also when the code has no
// message and nothing was shown. Code 0 stands for no error and does neither.
void QuillControl::showError(int code)
{
    if (code == 0)
        return;
    const juce::String message = latin1_textOf(urec().errormessage);
    if (code == dropoutCode)
    {
        // The translated texts are kept in named strings because the dialog is handed raw pointers
        // into them. Choice 0 is the first label, STOP.
        const juce::String title = juce::translate("Session dropout occured!");
        const juce::String question = juce::translate("Do you want to STOP recording?");
        const juce::String stop = juce::translate("STOP");
        const juce::String go = juce::translate("Continue");
        if (alert_show_choice(title.toRawUTF8(), question.toRawUTF8(), { stop.toRawUTF8(), go.toRawUTF8() }) == 0)
            quillControl_buttonPressed(quillStop);
    }
    else if (message.isNotEmpty())
        alert_show_warning(code >= informationCode ? "SD-Card Information:" : "SD-Card ERROR:", message.toRawUTF8());
    rec_setAndSend(root->action->clearalert, 1);
}

void QuillControl::showFormatLabel()
{
    const juce::String label = quill_formatLabel(quill_selectedCard());
    if (format.getButtonText() != label)
    {
        format.setButtonText(label);
        format.repaint();
    }
}

// The owner resizes its windows for the new layout, but JUCE calls resized only when a size really
// changes, so the layout is also run directly. Without an owner the page just lays itself out.
void QuillControl::compactChanged(int value)
{
    compact.setToggleState(value == 1, juce::dontSendNotification);
    if (owner != nullptr)
        owner->resizeToolWindows();
    resized();
    repaint();
}

// ---------------------------------------------------------------- painting

void QuillControl::paint(juce::Graphics& g)
{
    // On screen the page is repainted at every tick, and each paint asks
    // for the next one.
    ticks.set(true);
    paintPanels(g);
    paintTitles(g);
    if (isCompact())
        return;
    paintInformation(g);
    paintPosition(g);
    paintCards(g);
    paintMarkers(g);
    paintSplit(g);
    g.drawImageAt(artwork_frame("quillstate", std::clamp(transportState(), 0, 3)), 772, 28);
}

// The order of the fills matters: dark panels go on the page colour, then bands in the page colour
// cut them into sections. The compact layout has one such band, between the session list and the
// timeline.
void QuillControl::paintPanels(juce::Graphics& g) const
{
    g.fillAll(pageFill);
    g.setColour(frameColour);
    g.drawRect(getLocalBounds(), 2);
    const bool small = isCompact();
    g.setColour(darkFill);
    g.fillRect(7, 7, 358, 198);
    g.fillRect(7, 210, 198, small ? 124 : 224);
    g.fillRect(211, 210, 154, 124);
    if (small)
    {
        g.setColour(pageFill);
        g.fillRect(7, 150, 358, 5);
        return;
    }
    g.fillRect(370, 7, 494, getHeight() - 14);
    g.setColour(pageFill);
    g.drawRect(373, 10, 488, 104, 3);
    g.fillRect(370, 188, 494, 5);
    g.fillRect(370, 250, 494, 5);
    const int battery = urec().batterystate->value;
    if (battery == 1 || battery == 2)
        g.drawImageAt(artwork_frame("quillbattery", battery - 1), 380, 16);
    g.drawImageAt(artwork_frame("quillactivity", frame), 400, 26);
    g.setColour(brightText);
    g.fillRect(550, 30, 1, 60);
    g.fillRect(752, 30, 1, 60);
}

void QuillControl::paintTitles(juce::Graphics& g) const
{
    struct Title
    {
        const char* text;
        Rectangle<int> box;
    };
    static const Title titles[] = {
        { "Sessions", { 12, 8, 160, 20 } },         { "Markers", { 12, 210, 160, 20 } },
        { "Edit Marker", { 222, 210, 160, 20 } },   { "Playback", { 380, 260, 160, 20 } },
        { "Channel Routing", { 380, 340, 160, 20 } }, { "SD-Cards", { 540, 260, 200, 20 } },
        { "USB-Interface", { 540, 340, 200, 20 } }, { "Select SD-Card", { 720, 260, 200, 20 } },
        { "SD-Recording", { 720, 340, 200, 20 } },
    };
    static const Title labels[] = {
        { "Delete", { 316, 63, 42, 16 } }, { "Delete", { 316, 265, 42, 16 } }, { "Save", { 316, 317, 42, 16 } },
        { "Move", { 217, 265, 42, 16 } },  { "Move", { 268, 265, 42, 16 } },   { "Prelisten", { 222, 317, 84, 16 } },
    };
    g.setColour(lightText);
    g.setFont(look::arial(15.0f, juce::Font::bold));
    for (const Title& t : titles)
        drawLeft(g, t.text, t.box);
    g.setFont(look::arial(12.0f));
    for (const Title& t : labels)
        g.drawText(t.text, t.box, juce::Justification::centred, false);
}

void QuillControl::paintInformation(juce::Graphics& g) const
{
    const Curechelper& u = urec();
    const bool recording = transportState() == quillStateRec;
    juce::String rate;
    juce::String name;
    if (recording)
    {
        // While recording, the rate and track count come from the preferences; track setting 1,
        // for instance, gives 16 channels. Otherwise they are those of the current session, and
        // without a card or a session number in range nothing is drawn.
        rate = rateText(root->prefs->clockrate->value, trackCount(root->prefs->card->URECtracks->value));
        name = "Recording new Session";
    }
    else
    {
        const int position = u.sessionpos->value;
        if (quill_cardState(quill_selectedCard())->value == quillCardNone || position < 1
            || position > Curechelper::entries)
            return;
        rate = rateText(u.srate->value, u.tracks->value);
        name = latin1_textOf(u.session[position - 1]->name);
    }
    g.setFont(look::arial(15.0f, juce::Font::bold));
    // Spans 2 and 3, the second halves, get an accent bar behind the heading, so it is filled
    // before the text is drawn.
    if (u.sessionspan->value > 1)
    {
        g.setColour(accent);
        g.fillRect(566, 44, 170, 16);
    }
    g.setColour(brightText);
    drawLeft(g, getSessionText(), { 570, 36, 200, 30 });
    drawLeft(g, name, { 570, 53, 200, 30 });
    g.setColour(lightText);
    drawLeft(g, rate, { 570, 70, 200, 30 });
    if (!recording)
        drawLeft(g, getSessionLength(), { 570, 86, 200, 30 });
}

void QuillControl::paintPosition(juce::Graphics& g) const
{
    const TimeFields f(std::max(root->stat->urec->etime->value, 0));
    const int fields[4] = { f.h, f.m, f.s, f.c };
    constexpr int lefts[4] = { 570, 616, 662, 708 };
    for (int i = 0; i < 4; ++i)
    {
        g.drawImageAt(artwork_frame("quilldigits", fields[i] / 10), lefts[i], 18);
        g.drawImageAt(artwork_frame("quilldigits", fields[i] % 10), lefts[i] + 16, 18);
    }
    const juce::Image separator = artwork_image("quillseparator");
    for (int left : { 600, 646, 692 })
        g.drawImageAt(separator, left, 30);
}

void QuillControl::paintCards(juce::Graphics& g) const
{
    g.setFont(look::arial(14.0f));
    for (int card = 0; card < 2; ++card)
    {
        const int state = quill_cardState(card)->value;
        const int top = 286 + 20 * card;
        // Two frames per card, ready then not ready: 0 and 1 for SD-1, 2 and 3 for SD-2. Without a
        // card the picture is left out, but the info text is still drawn.
        if (state != quillCardNone)
            g.drawImageAt(artwork_frame("quillcards", 2 * card + (state == quillCardReady ? 0 : 1)), 540, top);
        g.setColour(lightText);
        drawLeft(g, latin1_textOf(quill_cardInfo(card)), { 560, top - 2, 200, 20 });
    }
}

void QuillControl::paintMarkers(juce::Graphics& g) const
{
    const int length = urec().sessionlen->value;
    const int count = markerCount();
    if (count <= 0 || length <= 0)
        return;
    // A marker at 30000 ms in a session of 120000 ms lands at 0.25 * 478, cut to 119, and its line
    // is drawn at x 496. The length was checked above, so the division is never by zero.
    const auto place = [length](int k) {
        return static_cast<int>(static_cast<float>(markerTime(k)) / static_cast<float>(length)
                                * static_cast<float>(timelineWidth));
    };
    g.setFont(look::arial(14.0f));
    const auto mark = [&g, &place](int k, Colour ink, Colour box, Colour number, int boxHeight, int wideBox) {
        const int u = place(k);
        g.setColour(ink);
        g.fillRect(u + 377, 158, 1, 10);
        g.setColour(box);
        g.fillRect(k <= 9 ? u + 373 : u + 369, 170, k <= 9 ? 9 : wideBox, boxHeight);
        g.setColour(number);
        g.drawText(juce::String(k), u + 363, 168, 29, 20, juce::Justification::centred, false);
    };
    for (int k = 1; k <= count; ++k)
        mark(k, lightText, darkFill, lightText, 16, 14);
    // mpos is a row counted from 0, so row 0 is marker 1. The selected marker is drawn once more
    // after the loop so that it lies over its neighbours.
    const int selected = local->urec->mpos->value + 1;
    if (selected >= 1 && selected <= count)
        mark(selected, accent, accent, darkFill, 15, 16);
}

void QuillControl::paintSplit(juce::Graphics& g) const
{
    const Curechelper& u = urec();
    const int span = u.sessionspan->value;
    const int length = u.sessionlen->value;
    if (span <= 0 || length <= 1)
        return;
    // The offset counts from the start for span 2 and from the end for the others. With a length
    // of 100000 and an offset of 40000, span 2 gives x 191, while span 1 takes 60000 and gives x
    // 286, before the shift of 376.
    const int split = span == 2 ? u.sessionoffs->value : length - u.sessionoffs->value;
    const int x = static_cast<int>(static_cast<float>(split) / static_cast<float>(length)
                                   * static_cast<float>(timelineWidth));
    g.setColour(accent);
    g.fillRect(x + 376, 134, 3, 28);
}
