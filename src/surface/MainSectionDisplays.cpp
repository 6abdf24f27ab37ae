// What the top bar draws itself (labels, frames, bus marks, the link and
// clock status box) and its show-control and recorder displays.
#include "surface/MainSection.h"

#include "model/aesdevs.h"
#include "model/application.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "pageapi/TopBarHooks.h"
#include "widgets/artwork.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"
#include "widgets/striptext.h"

namespace
{
using juce::Colour;
using juce::Justification;

const Colour light(0xffededed);
const Colour frameGrey(0xff4b4b4b);
const Colour accent(0xff63a9ff);
const Colour green(0xff00ff00);
const Colour red(0xffff0000);

constexpr int firstBus = 48;

// Indexed by card type 0-13; paintStatus limits the value first.
const char* const cardNames[14] = { "-",   "UF",   "USB", "Dante", "ADAT",  "MADI", "USB",
                                    "Dante", "ADAT", "MADI", "QUILL", "WSG", "QUILL", "WSG" };
const char* const clockSources[4] = { "L", "A", "B", "C" };
const char* const showLabels[3] = { "Cues", "Scenes", "Snippet" };

struct Label
{
    const char* text;
    int x, y, w, h;
};

// A label starts 34 pixels below the top of its button: Utility stands at 58 in compact mode, its
// label at 92. Moving a button in the layout tables means moving its label here too.
const Label compactLabels[] = {
    { "Setup", 8, 40, 40, 16 }, { "Utility", 8, 92, 40, 16 }, { "Meter", 8, 196, 40, 16 }
};
const Label fullLabels[] = {
    { "Setup", 8, 40, 40, 16 },    { "Routing", 53, 40, 40, 16 }, { "Meter", 98, 40, 40, 16 },
    { "Resize", 143, 40, 40, 16 }, { "Library", 8, 92, 40, 16 },  { "Assign", 53, 92, 40, 16 },
    { "Monitor", 98, 92, 40, 16 }, { "Utility", 143, 92, 40, 16 }, { "Save", 8, 196, 40, 16 },
    { "Load", 53, 196, 40, 16 },   { "Copy", 98, 196, 40, 16 },   { "Paste", 143, 196, 40, 16 },
};

void drawLabel(juce::Graphics& g, const char* text, int x, int y, int w, int h)
{
    g.drawText(juce::translate(text), x, y, w, h, Justification::centred, false);
}

// The show mode the label names: the editor's own choice, or the console's.
int showMode()
{
    // Values 0-2 are the editor's own choice and anything from 3 up defers to the console. The
    // console's value is passed on unchecked, so the caller tests the range.
    const int m = root->guiprefs->show_control[0]->value;
    return m < 3 ? m : root->prefs->show_control->value;
}

juce::String cueNumber(int n)
{
    // The last two digits are sub-numbers, and zeros at the end are dropped: 1200 gives 12, 1230
    // gives 12.3, 1234 gives 12.3.4 and 1204 gives 12.0.4.
    const int a = n / 100;
    const int b = (n % 100) / 10;
    const int c = n % 10;
    if (c != 0)
        return juce::String(a) + "." + juce::String(b) + "." + juce::String(c);
    if (n % 100 != 0)
        return juce::String(a) + "." + juce::String(b);
    return juce::String(a);
}

Colour portLamp(int state, int missingBit, int errorBit)
{
    // The missing bit is tested first, so a port with both bits set shows grey and not red.
    if ((state & (1 << missingBit)) != 0)
        return Colour(0xffa0a5ab);
    return (state & (1 << errorBit)) != 0 ? red : green;
}

juce::String portDevice(const Cparam* port, bool missing)
{
    // A missing port takes entry 0 of the name table; a device that is not in the table gives an
    // empty text.
    const int index = missing ? 0 : aesdev_nameIndex(port->getStringRef());
    return index >= 0 && index < aesdevNameCount ? juce::String(aesdev_names[index]) : juce::String();
}
} // namespace

juce::Rectangle<int> MainSection::plainArea() const
{
    constexpr int belowMasterBox = 344;
    constexpr int masterColumn = 47;
    // Keeps the rightmost 47 columns below y 344, the bottom edge of the master's box. If paint
    // ever draws something in there, this area must shrink, or the early return in paint will skip
    // it.
    return getLocalBounds().withTrimmedTop(belowMasterBox).withTrimmedLeft(getWidth() - masterColumn);
}

void MainSection::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // Comes before the early return, because a repaint that lies wholly inside plainArea needs
    // this fill and nothing more.
    g.fillAll(Colour(0xff2f2f2f));
    // The master's level bars are repainted at meter rate.
    if (plainArea().contains(g.getClipBounds()))
        return;
    if (h > 0)
    {
        g.setColour(Colour(0xff8a8a8a));
        g.fillRect(0, 0, 2, h);
    }
    g.setColour(master->selected ? Colour(0xff3e3e3e) : Colour(0xff212121));
    g.fillRect(w - 47, 272, 45, 72);
    if (master->selected)
    {
        g.setColour(accent);
        look::outline(g, { w - 48, 271, 47, 73 });
    }
    paintLabels(g);
    if (compact)
        return;

    // The status box has four cells: port A above port B on the left, the clock above the card on
    // the right. paintStatus fills them in at the end.
    g.setColour(Colour(0xff000000));
    g.fillRect(7, 274, 128, 38);
    g.setColour(frameGrey);
    look::outline(g, { 6, 273, 130, 40 });
    g.fillRect(7, 293, 128, 1);
    g.fillRect(72, 274, 1, 40);
    g.setColour(Colour(0xff212121));
    g.fillRect(7, 317, 128, 28);
    const bool automix = automixX.getToggleState() || automixY.getToggleState();
    g.setColour(automix ? accent : frameGrey);
    look::outline(g, { 6, 316, 130, 30 });

    g.setColour(light);
    g.setFont(look::arial(14.0f, juce::Font::bold));
    drawLabel(g, "Auto Mix", 20, 322, 100, 18);
    drawLabel(g, "Mute Groups", 5, 672, 132, 18);
    drawLabel(g, "Select", 12, 347, 70, 20);

    const juce::Image link = artwork_image("buslink");
    // Each row holds a bus pair with its colour marks outside the buttons. Links are stored per
    // pair of strips, so k = 0 reads link 48 / 2 = 24 and k = 7 reads link 31.
    for (int k = 0; k < 8; ++k)
    {
        const int y = 437 + 30 * k;
        g.setColour(namecolour(root->strips[firstBus + 2 * k]->config->color->value));
        g.fillRect(7, y, 3, 20);
        g.setColour(namecolour(root->strips[firstBus + 2 * k + 1]->config->color->value));
        g.fillRect(w - 57, y, 3, 20);
        if (root->config->links[(firstBus + 2 * k) / 2]->value != 0)
            g.drawImage(link, 58, 435 + 30 * k, 24, 24, 0, 0, link.getWidth(), link.getHeight());
    }
    paintStatus(g);
}

// The button labels: five in compact mode, all of them in full mode.
void MainSection::paintLabels(juce::Graphics& g)
{
    g.setColour(light);
    g.setFont(look::arial(12.0f));
    if (compact)
        for (const Label& l : compactLabels)
            drawLabel(g, l.text, l.x, l.y, l.w, l.h);
    else
        for (const Label& l : fullLabels)
            drawLabel(g, l.text, l.x, l.y, l.w, l.h);
    // The show and recorder labels are missing from the tables because their text or presence
    // varies; both are drawn in either mode.
    const int mode = showMode();
    if (mode >= 0 && mode < 3)
        drawLabel(g, showLabels[mode], 6, 144, 44, 16);
    if (app_connected())
        drawLabel(g, "Recorder", 6, 248, 44, 16);
    if (!compact && root->config->talk->enable->value != 0)
        drawLabel(g, "Talkback", 82, 359, 45, 16);
}

void MainSection::paintStatus(juce::Graphics& g)
{
    // Bits 0 and 1 are the errors of ports A and B, bits 2 and 3 mark them as missing, and bit 4
    // turns the clock lamp green. A value of 18 gives A green, B red and the clock green.
    const int s = root->stat->aes50state->value;
    g.setColour(portLamp(s, 2, 0));
    g.fillRect(10, 280, 7, 7);
    g.setColour(portLamp(s, 3, 1));
    g.fillRect(10, 300, 7, 7);
    if ((s & 16) != 0)
    {
        g.setColour(green);
        g.fillRect(76, 280, 7, 7);
    }
    else
    {
        // With bit 4 clear the clock gets a larger red lamp and a red frame around its whole cell.
        g.setColour(red);
        g.fillRect(76, 277, 8, 13);
        look::outline(g, { 73, 274, 63, 19 }, 3);
    }

    g.setFont(look::arial(14.0f));
    g.setColour(light);
    const int source = root->prefs->clocksource->value;
    if (source >= 0 && source < 4)
        g.drawText(clockSources[source], 86, 276, 12, 16, Justification::centredLeft, false);
    char rate[64] = {};
    root->prefs->clockrate->getString(rate);
    g.drawText(latin1_toString(rate), 104, 276, 34, 16, Justification::centredLeft, false);
    g.drawText("A:" + portDevice(root->stat->aes50A, (s & 4) != 0), 20, 276, 48, 16, Justification::centredLeft,
               false);
    g.drawText("B:" + portDevice(root->stat->aes50B, (s & 8) != 0), 20, 296, 48, 16, Justification::centredLeft,
               false);

    // The limit keeps the index inside cardNames: -1 is shown as type 0 and 20 as type 13.
    const int card = juce::jlimit(0, 13, root->stat->kcardtype->value);
    g.drawText(juce::String("C:") + cardNames[card], 86, 296, 50, 16, Justification::centredLeft, false);
    // Grey means type 0; any other type is green or red according to the sync value.
    g.setColour(card == 0 ? Colour(0xff808080) : root->stat->kcardsync->value != 0 ? green : red);
    g.fillRect(76, 300, 7, 7);
}

// ---------------------------------------------------------------- show

void MainSection::setShowControl()
{
    const int m = root->guiprefs->show_control[0]->value;
    const int console = root->prefs->show_control->value;
    // Anything but 3 shows the editor's icon. For 3, a console mode outside 0-2 leaves the icon as
    // it was.
    if (m != 3)
        setIcon(images[SHOW_CONTROL], showIcons[0]);
    else if (console >= 0 && console < 3)
        setIcon(images[SHOW_CONTROL], showIcons[static_cast<size_t>(console + 1)]);
    setShowName();
    resized();
}

void MainSection::setShowName()
{
    const int m = root->guiprefs->show_control[0]->value;
    const bool connected = app_connected();
    // Choosing the console's show is not enough: without a link the editor's show supplies the
    // current entry.
    const bool consoleShown = m == 3 && connected;
    Cshow* shown = consoleShown ? root->show : root->pcshow;
    // Read before the other show's entry is cleared below, and compared with the list position at
    // the end.
    const int t = shown->current->value;

    // Only the shown show has a current entry.
    if (t >= 0)
    {
        if (consoleShown)
            root->pcshow->current->setInt(-1);
        else if (root->show->current->value >= 0)
        {
            // -1 means no current entry. The test above avoids writing and sending it again when
            // it is cleared already.
            root->show->current->setInt(-1);
            if (connected && topbar_hooks.sendParam != nullptr)
                topbar_hooks.sendParam(root->show->current);
        }
    }

    // Without a link a choice of the console's show becomes 3, which matches none of the lists
    // below and leaves the name empty.
    const int k = m < 3 ? m : connected ? root->prefs->show_control->value : 3;
    const int set = consoleShown ? 1 : 0;
    const Cscenenode* lists = local->scenes;
    const Cshowfile* file = shown->showfile;
    showName.setText({}, false);
    juce::String text;
    bool flag = false;
    // Assigned inside the conditions below: only the branch matching k reads its list position, so
    // u stays -1 when no list applies.
    int u = -1;
    if (k == 0 && (u = lists->cuecontrol[set]->pos->value) >= 0 && u < Cshowfile::cueCount)
    {
        const Ccueentry* cue = file->cues[u];
        text = cueNumber(cue->numb->value) + ": " + latin1_toString(cue->nameText->getStringRef());
        // A cue numbered 0 counts as empty and cannot light Go; scenes and snippets use their
        // hasdata mark for this.
        flag = cue->numb->value != 0;
    }
    else if (k == 1 && (u = lists->scenecontrol[set]->pos->value) >= 0 && u < Cshowfile::sceneCount)
    {
        const Csceneentry* scene = file->scenes[u];
        text = juce::String(u) + ": " + latin1_toString(scene->nameText->getStringRef());
        flag = scene->hasdata->value != 0;
    }
    else if (k == 2 && (u = lists->bitcontrol[set]->pos->value) >= 0 && u < Cshowfile::snippetCount)
    {
        const Cbitentry* snippet = file->snippets[u];
        text = juce::String(u) + ": " + latin1_toString(snippet->nameText->getStringRef());
        flag = snippet->hasdata->value != 0;
    }
    if (text.isNotEmpty())
    {
        showName.setText(text, false);
        // The accent colour tells that the entry at the list position is also the current one.
        showName.applyColourToAllText(u == t ? accent : light, true);
    }
    // Go lights only for a filled entry that is not current yet: at position 5 with entry 2
    // current it is lit, and once 5 is current it goes dark.
    images[SHOW_GO].setToggleState(u != t && flag, juce::dontSendNotification);
}

// ---------------------------------------------------------------- recorder

void MainSection::setRecorderControl()
{
    if (mainsection_cardMode())
    {
        setIcon(images[RECORDER], recorderIcons[1]);
        position.setValue(root->stat->urec->etime->value, juce::dontSendNotification);
        setSessionName();
        const int state = root->stat->urec->state->value;
        // The card's state 3 is passed on as 4: both light Record, but 3 would also change its lit
        // picture to the pause symbol.
        setTapeButtons(state == 3 ? 4 : state);
    }
    else
    {
        setIcon(images[RECORDER], recorderIcons[0]);
        const Ctape* tape = root->stat->tape;
        position.setValue(tape->etime->value, juce::dontSendNotification);
        // The name box is not written in this branch; the title parameter is notified instead.
        tape->title->notify(tape->title);
        setTapeButtons(tape->state->value);
    }
    resized();
}

void MainSection::setSessionName()
{
    if (root->stat->urec->state->value == 3)
    {
        recorderName.setText(juce::translate("Recording session"), false);
        return;
    }
    // Session positions count from 1, so position 1 reads session[0], while 0 or a value past the
    // last entry empties the box.
    const int n = root->urec->sessionpos->value;
    if (n > 0 && n <= Curechelper::entries)
        recorderName.setText(latin1_toString(root->urec->session[n - 1]->name->getStringRef()), false);
    else
        recorderName.setText({}, false);
}

void MainSection::setTapeButtons(int state)
{
    const auto frames = [](const char* idle, int idleFrame, const char* lit, int litFrame) {
        return IconPair{ artwork_frame(idle, idleFrame), artwork_frame(lit, litFrame) };
    };
    // Only the lit picture changes to the pause symbol, in state 1 for Play and in state 3 for
    // Record. In states 2 and 4 the lamp is lit with the button's own symbol.
    setIcon(images[PLAY],
            frames("transport", TRANSPORT_PLAY, "transportorange", state == 1 ? TRANSPORT_PAUSE : TRANSPORT_PLAY));
    setIcon(images[RECORD],
            frames("transport", TRANSPORT_RECORD, "transportred", state == 3 ? TRANSPORT_PAUSE : TRANSPORT_RECORD));
    // In state 0, and at all times in card mode, the two outer buttons show previous and next
    // instead of rewind and forward.
    const bool steps = state == 0 || mainsection_cardMode();
    const int back = steps ? TRANSPORT_PREVIOUS : TRANSPORT_REWIND;
    const int ahead = steps ? TRANSPORT_NEXT : TRANSPORT_FORWARD;
    setIcon(images[REWIND], frames("transport", back, "transportblue", back));
    setIcon(images[FAST_FORWARD], frames("transport", ahead, "transportblue", ahead));
    resized();

    // Stop is never lit by a state. States 1 and 2 light Play, 3 and 4 Record, 5 fast forward and
    // 6 rewind; any other leaves all five dark.
    images[STOP].setToggleState(false, juce::dontSendNotification);
    images[PLAY].setToggleState(state == 1 || state == 2, juce::dontSendNotification);
    images[REWIND].setToggleState(state == 6, juce::dontSendNotification);
    images[FAST_FORWARD].setToggleState(state == 5, juce::dontSendNotification);
    images[RECORD].setToggleState(state == 3 || state == 4, juce::dontSendNotification);
}
