/*
 * Shows the settings of the installed expansion card and ties them to the card's parameters. The
 * card type, a number from 0 to 13, steers the page: setActiveComponents reads it, binds and
 * presses the controls and shows those whose type set holds it, while paint picks the name,
 * picture and texts by it. A choice in a list goes through comboBoxChanged, which stores the index
 * and sends it. Parameter changes come in as notify records through processMessage, which updates
 * the controls and sends a choice on unless the console made it. The parameters behind root and
 * local must exist before the page is built.
 */
#include "CardSetup.h"

#include "link/OscCom.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/prefs.h"
#include "model/root.h"
// The SD card recorder's options, card sizes and format command are the
// card recorder page's.
#include "recorders/quillcontrol.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"

#include <algorithm>
#include <initializer_list>

namespace
{
using juce::Colour;
using juce::Rectangle;

const Colour lightText(0xffededed);
// Handed to each option group; the group heights in resized agree with it, 40 pixels for two
// options and 60 for three.
constexpr int pitch = 20;

// The position of a label is the parameter value it stands for, since pressOption uses the value
// as the index: UFifc = 1 presses "USB". Reordering a list changes what is shown for a stored
// value.
const char* ufwifc[] = { "Firewire", "USB" };
const char* adatmode[] = { "Slave mode (input)", "Master mode (output)" };
const char* madimode[] = { "56-Ch AES10-1991", "64-Ch AES10-2003" };

Ccardp& card() { return *root->prefs->card; }

// A set of card types, one bit per type.
using Types = unsigned;
// Sets bit t for each type t: typesOf({ 10, 12 }) is 1024 + 4096 = 5120. Being constexpr, it lets
// the sets below be compile-time constants. A type has to be from 0 to one less than the bit width
// of unsigned.
constexpr Types typesOf(std::initializer_list<int> types)
{
    Types set = 0;
    for (int t : types)
        set |= 1u << t;
    return set;
}
constexpr Types ufCards = typesOf({ 1 });
constexpr Types usbCards = typesOf({ 2, 6, 10, 12 });
constexpr Types adatCards = typesOf({ 4, 8 });
constexpr Types madiCards = typesOf({ 5, 9 });
constexpr Types recorderCards = typesOf({ 10, 12 });

// Moves the type's bit down to bit 0 and tests it. For type 12 in recorderCards, 5120 >> 12 is 1,
// so it is a member; for type 11 the shift gives 2, whose lowest bit is 0, so it is not. The type
// must not be negative, which the clamps in setActiveComponents and paint ensure.
bool isIn(int type, Types set) { return (set >> type) & 1u; }
bool isRecorderCard(int type) { return isIn(type, recorderCards); }
bool isMadiCard(int type) { return isIn(type, madiCards); }

// Presses the option at the position given by the value, without notifying listeners, so that
// showing a parameter does not count as a click. A value outside 0 to count - 1 leaves the group
// as it was.
void pressOption(rButton& group, int value)
{
    if (value >= 0 && value < group.count)
        group.buttons[value]->setToggleState(true, juce::dontSendNotification);
}

// A text of the page: left-aligned, vertically centred, 20 pixels high.
struct Line
{
    const char* text;
    int left, top, width;
};

void drawLines(juce::Graphics& g, const juce::Font& font, std::initializer_list<Line> lines)
{
    g.setFont(font);
    // The final false turns ellipses off: a text wider than its width is cut rather than shortened
    // with dots, so the width has to fit the text.
    for (const Line& l : lines)
        g.drawText(l.text, l.left, l.top, l.width, 20, juce::Justification::centredLeft, false);
}

// The network audio card maker's logo, at half its size.
void drawMakerLogo(juce::Graphics& g)
{
    const juce::Image logo = artwork_frame("cardlogo", 0);
    // Starts at x = 488, just right of the grey panel that paint fills from 40 to 480.
    g.drawImage(logo, { 488.0f, 60.0f, logo.getWidth() / 2.0f, logo.getHeight() / 2.0f });
}

juce::Font bold(float size) { return look::arial(size, juce::Font::bold); }
juce::Font plain(float size) { return look::arial(size); }
} // namespace

// Indexed by card type, so the order must agree with the type sets above: entries 5 and 9 are the
// two MADI cards in madiCards, 10 and 12 the two recorders.
const char* const CardSetup::kcardtext[cardTypes] = {
    "No Card installed!",
    "K-UF  32in/32out Firewire/USB Card",
    "K-USB  32in/32out USB Card",
    "K-DANTE  32in/32out Dante Card",
    "K-ADAT  32in/32out Expansion Card",
    "K-MADI  32in/32out AES10 Expansion Card",
    "PL60-USB  32in/32out USB Card",
    "PL60-DANTE  32in/32out Dante Card",
    "PL60-ADAT  32in/32out Expansion Card",
    "PL60-MADI  32in/32out AES10 Expansion Card",
    "QUILL 32ch SD/USB Recording Card",
    "WSG 32ch WAVES SoundGrid Interface",
    "PL60-QUILL SD/USB Recording Card",
    "PL60-WSG 32ch WAVES SoundGrid Interface",
};

CardSetup::CardSetup()
    : interfaceGroup(true, ufwifc, 2, pitch, lightText), wordClock(true, adatmode, 2, pitch, lightText),
      madiMode(true, madimode, 2, pitch, lightText), playback(true, playbackText, 2, pitch, lightText),
      routing(true, routingText, 3, pitch, lightText), select(true, selectText, 2, pitch, lightText),
      tracks(true, channelsText, 3, pitch, lightText)
{
    setName("CardSetup");
    // The order of the entries in each list is the order of the parameter's values, because
    // comboBoxChanged stores the index: picking "32in / 8out" stores 2.
    const auto configurations = { "32in / 32out", "16in / 16out", "32in / 8out", "8in / 32out" };
    addCombo(ufMode, configurations);
    addCombo(usbMode, { "32in / 32out", "16in / 16out", "32in / 8out", "8in / 32out", "8in / 8out", "2in / 2out" });
    addCombo(adatSync, { "Word Clock", "Adat In 1", "Adat In 2", "Adat In 3", "Adat In 4" });
    addCombo(madiIn, { "Ch 1-32", "Ch 9-40", "Ch 17-48", "Ch 25-56", "Ch 33-64" });
    addCombo(madiOut, { "None", "Ch 1-32", "Ch 9-40", "Ch 17-48", "Ch 25-56", "Ch 33-64" });
    // Added hidden, as the lists are in addCombo; setActiveComponents then shows those that fit
    // the card.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &interfaceGroup, &wordClock, &madiMode, &fibre, &coaxial, &playback, &routing, &select, &tracks, &format })
        addChildComponent(c);
    interfaceGroup.setParam(card().UFifc);
    wordClock.setParam(card().ADATwc);
    madiMode.setParam(card().MADImode);
    routing.setParam(card().URECrout);
    fibre.setParam(local->setup->madisrc1);
    coaxial.setParam(local->setup->madisrc2);
    // Playback, select and tracks get an owner callback but no setParam here, so their stored
    // values reach the buttons through the pressOption calls in setActiveComponents.
    playback.owner = cbSendPlayback;
    routing.owner = cbSendRouting;
    select.owner = cbSendSelect;
    tracks.owner = cbSendTracks;
    format.addListener(this);
    // Comes after the lists are filled and the controls added, since it selects entries and
    // buttons by value.
    setActiveComponents();
    // Announces both SD cards' info texts once at start, because handleTypeRecord works out a
    // card's size only when a record for its info text arrives.
    for (Cparam* info : { root->urec->sd1info, root->urec->sd2info })
        info->notify(info);
}

void CardSetup::addCombo(kCombobox& box, std::initializer_list<const char*> items)
{
    // Ids start at 1 because JUCE keeps 0 for "nothing selected". The code stores indexes, not
    // ids, so the first entry still means value 0.
    int id = 1;
    for (const char* item : items)
        box.addItem(item, id++);
    box.addListener(this);
    addChildComponent(box);
}

// Brings the whole page in line with the parameters. It runs at construction, when the card type
// changes and after each record of the card node, so it has to be repeatable: it binds the lists
// and presses the buttons again each time.
void CardSetup::setActiveComponents()
{
    // Keeps the type usable as an index into kcardtext and as a shift in isIn: a reported 20
    // becomes 13, and -1 becomes 0, "No Card installed!".
    type = std::clamp(root->stat->kcardtype->value, 0, cardTypes - 1);
    const std::pair<kCombobox*, Cparam*> boxes[] = { { &ufMode, card().UFmode },
                                                     { &usbMode, card().USBmode },
                                                     { &adatSync, card().ADATsync },
                                                     { &madiIn, card().MADIin },
                                                     { &madiOut, card().MADIout } };
    for (const auto& [box, p] : boxes)
        box->setParam(p);
    const std::pair<rButton*, Cparam*> groups[] = {
        { &interfaceGroup, card().UFifc },  { &wordClock, card().ADATwc }, { &madiMode, card().MADImode },
        { &routing, card().URECrout },      { &playback, card().URECplayb }, { &select, card().URECsdsel },
        { &tracks, card().URECtracks },
    };
    for (const auto& [group, p] : groups)
        pressOption(*group, p->value);
    // Bit 0 of the source is the fibre input and bit 1 the coaxial one: a source of 2 sets the
    // fibre switch to 0 and the coaxial switch to 1. Records from these two changes do not alter
    // the source, as handleTypeRecord rebuilds the same number from them.
    const int source = card().MADIsrc->value;
    local->setup->madisrc1->setInt(source & 1);
    local->setup->madisrc2->setInt((source >> 1) & 1);
    // Last: binding shows a control.
    const std::pair<juce::Component*, Types> shown[] = {
        { &ufMode, ufCards },         { &usbMode, usbCards },         { &adatSync, adatCards },
        { &madiIn, madiCards },       { &madiOut, madiCards },        { &interfaceGroup, ufCards },
        { &wordClock, adatCards },    { &madiMode, madiCards },       { &fibre, madiCards },
        { &coaxial, madiCards },      { &playback, recorderCards },   { &routing, recorderCards },
        { &select, recorderCards },   { &tracks, recorderCards },     { &format, recorderCards },
    };
    for (const auto& [control, types] : shown)
        control->setVisible(isIn(type, types));
    // Needed although the page keeps its size, because the place of usbMode depends on the type
    // just read.
    resized();
}

void CardSetup::resized()
{
    // Controls of different card types may share a place, such as ufMode and adatSync here, as
    // their type sets do not overlap and only one of them is visible at a time. The positions go
    // with the headings in paintTexts, so move both together.
    ufMode.setBounds(200, 162, 136, 24);
    // On a recorder card the list stands under the "USB-Interface" heading at (240, 240); on a
    // plain USB card it goes under "Configuration" at (148, 132).
    if (isRecorderCard(type))
        usbMode.setBounds(240, 264, 136, 24);
    else
        usbMode.setBounds(146, 152, 136, 24);
    adatSync.setBounds(200, 162, 136, 24);
    madiIn.setBounds(180, 162, 100, 24);
    madiOut.setBounds(300, 162, 100, 24);
    interfaceGroup.setBounds(40, 162, 100, 40);
    wordClock.setBounds(40, 162, 150, 40);
    madiMode.setBounds(30, 162, 150, 40);
    fibre.setBounds(420, 162, 200, 20);
    coaxial.setBounds(420, 182, 200, 20);
    playback.setBounds(80, 184, 200, 40);
    routing.setBounds(80, 264, 200, 60);
    select.setBounds(420, 184, 100, 40);
    tracks.setBounds(420, 264, 120, 60);
    format.setBounds(512, 190, 60, 20);
}

void CardSetup::comboBoxChanged(juce::ComboBox* box)
{
    const std::pair<kCombobox*, Cparam*> boxes[] = { { &ufMode, card().UFmode },
                                                     { &usbMode, card().USBmode },
                                                     { &adatSync, card().ADATsync },
                                                     { &madiIn, card().MADIin },
                                                     { &madiOut, card().MADIout } };
    // The index is -1 when no entry is selected; storing that would put a value outside the list
    // into the parameter.
    const int index = box->getSelectedItemIndex();
    if (index < 0)
        return;
    for (const auto& [b, p] : boxes)
        if (b == box)
        {
            // Stored before sending, because sendDirect is handed the parameter and not the index.
            p->setInt(index);
            osc::sendDirect(p);
        }
}

void CardSetup::buttonClicked(juce::Button* b)
{
    if (b == &format)
        quillControl_formatCard();
}

// ---------------------------------------------------------------- records

void CardSetup::processMessage(sMSG* record)
{
    // The payload may be read as a parameter only for notify records, so this test must stay ahead
    // of the cast.
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    // A new card type changes the controls as well as the painted name, picture and texts, hence
    // both calls; setActiveComponents goes first to update the type.
    if (p == root->stat->kcardtype)
    {
        setActiveComponents();
        repaint();
        return;
    }
    handleTypeRecord(p, record_fromConsole(*record));
    // Runs whether or not handleTypeRecord took the record, so lists and groups it has no case
    // for, such as playback and tracks, also follow their parameters.
    if (record->type == NODE_CARD)
        setActiveComponents();
}

// A choice is sent on when the editor changed it: sent back, a console's
// change could overwrite a newer one made there meanwhile.
bool CardSetup::handleTypeRecord(const Cparam* p, bool fromConsole)
{
    // Tries the option groups, then the MADI switches, then the recorder's parameters, and stops
    // at the first match. False means the record has no special handling for the installed card
    // type.
    Ccardp& c = card();
    const struct
    {
        rButton* group;
        Cparam* param;
        Types types;
    } choices[] = { { &interfaceGroup, c.UFifc, ufCards | recorderCards },
                    { &wordClock, c.ADATwc, adatCards },
                    { &madiMode, c.MADImode, madiCards } };
    for (const auto& choice : choices)
        if (p == choice.param && isIn(type, choice.types))
        {
            pressOption(*choice.group, p->value);
            if (!fromConsole)
                osc::sendDirect(choice.param);
            return true;
        }
    if (isMadiCard(type) && (p == local->setup->madisrc1 || p == local->setup->madisrc2))
    {
        const bool fibreSwitch = p == local->setup->madisrc1;
        (fibreSwitch ? fibre : coaxial).setToggleState(p->value == 1, juce::dontSendNotification);
        // Replaces the bit of the switch that changed and keeps the other. With source 3, turning
        // fibre off gives 0 | 2 = 2; with source 1, turning coaxial on gives 2 | 1 = 3.
        const int source = c.MADIsrc->value;
        const int next = fibreSwitch ? (p->value & 1) | (source & 2) : ((p->value & 1) << 1) | (source & 1);
        // The switches also follow the console's source: only a click
        // changes it.
        if (next != source)
        {
            c.MADIsrc->setInt(next);
            osc::sendDirect(c.MADIsrc);
        }
        return true;
    }
    const Curechelper& u = *root->urec;
    if (isRecorderCard(type) && (p == u.sd1state || p == u.sd2state || p == u.sd1info || p == u.sd2info
                                 || p == c.URECsdsel))
    {
        // An info text also carries the card's size: it is read out and stored in the size
        // parameter of slot 0 or 1 before the label is refreshed.
        if (p == u.sd1info || p == u.sd2info)
            quill_cardSizeParam(p == u.sd1info ? 0 : 1)->setInt(quill_cardSize(p->getStringRef()));
        // The label depends on the selected card, so a change of URECsdsel matters here as much as
        // a card's own state. The repaint redraws the marks and info texts of paintCardMarks.
        showFormatLabel();
        repaint();
        return true;
    }
    return false;
}

void CardSetup::showFormatLabel()
{
    // Compares first, so that repeated records with no visible effect leave the button untouched.
    const juce::String label = quill_formatLabel(quill_selectedCard());
    if (format.getButtonText() != label)
        format.setButtonText(label);
}

// ---------------------------------------------------------------- painting

void CardSetup::paint(juce::Graphics& g)
{
    type = std::clamp(root->stat->kcardtype->value, 0, cardTypes - 1);
    g.fillAll(Colour(0xff3e3e3e));
    g.setColour(Colour(0xff111111));
    g.fillRect(getLocalBounds().reduced(5));
    g.setColour(Colour(0xff808080));
    g.fillRoundedRectangle(40.0f, 30.0f, 440.0f, 100.0f, 6.0f);
    g.setColour(lightText);
    g.setFont(bold(14.0f));
    g.drawText(kcardtext[type], 50, 7, 340, 24, juce::Justification::centredLeft, false);
    // Without a card only the name and the empty panel are drawn. Returning here also keeps the
    // frame number below from becoming -1.
    if (type == 0)
        return;
    // Types 10 and 12 share one picture, 11 and 13 another.
    const int plate = type == 12 ? 10 : type == 13 ? 11 : type;
    // Frames count from 0 and types from 1: type 1 draws frame 0, and type 12 goes by plate 10 to
    // frame 9.
    g.drawImageAt(artwork_frame("cardplates", plate - 1), 60, 42);
    paintTexts(g);
    if (isRecorderCard(type))
        paintCardMarks(g);
}

void CardSetup::paintTexts(juce::Graphics& g) const
{
    g.setColour(lightText);
    // Cards that differ only in their console family share a case, for example 5 and 9. The
    // headings are painted rather than being components, so a new type needs only a repaint to
    // change them.
    switch (type)
    {
    case 1:
        drawLines(g, bold(14.0f), { { "Interface", 40, 140, 160 }, { "Configuration", 200, 140, 160 } });
        break;
    case 2:
    case 6:
        drawLines(g, bold(14.0f), { { "Configuration", 148, 132, 160 } });
        break;
    case 3:
    case 7:
        drawLines(g, plain(13.0f),
                  { { "Select synchronization (clock source) 'Exp.Card' on", 80, 220, 400 },
                    { "Setup/mixer page when operating in a Dante(TM) network.", 80, 236, 400 },
                    { "Use Audinate Dante Controller application (PC/Mac)", 80, 260, 400 },
                    { "for signal routing and network configuration.", 80, 276, 400 },
                    { "See QSG for further information.", 80, 300, 400 } });
        break;
    case 4:
    case 8:
        drawLines(g, bold(14.0f), { { "BNC Word Clock I/O", 40, 140, 160 }, { "Sync Source", 200, 140, 160 } });
        drawLines(g, plain(13.0f),
                  { { "Make sure clock synchronization is set to 'Exp.Card' on Setup/mixer page", 80, 220, 400 },
                    { "when synchronizing to external Word Clock or ADAT source.", 80, 236, 400 } });
        break;
    case 5:
    case 9:
        drawLines(g, bold(14.0f),
                  { { "MADI Mode", 30, 140, 120 }, { "MADI Inputs", 180, 140, 120 },
                    { "MADI Outputs", 300, 140, 120 }, { "MADI Source", 420, 140, 120 } });
        drawLines(g, plain(13.0f),
                  { { "Choose the appropriate synchronization on Setup/mixer page.", 80, 220, 800 },
                    { "When both MADI sources are active, the fibre-optic connection will be used.", 80, 240, 800 },
                    { "The coaxial input will be used for redundancy in case that the fibre connection fails.", 80,
                      260, 800 },
                    { "Output streams always provide on both, fibre and coaxial connectors.", 80, 280, 800 },
                    { "MADI output will carry the 32 console channels and the remaining MADI input channels.", 80,
                      300, 800 } });
        break;
    case 10:
    case 12:
        // The headings at y = 160 and 240 each stand 24 pixels above their controls at 184 and
        // 264; the space under "SD-Cards" is filled by paintCardMarks.
        drawLines(g, bold(14.0f), { { "Configuration:", 50, 136, 160 } });
        drawLines(g, bold(15.0f),
                  { { "Playback", 80, 160, 160 }, { "Channel Routing", 80, 240, 160 }, { "SD-Cards", 240, 160, 200 },
                    { "USB-Interface", 240, 240, 200 }, { "Select SD-Card", 420, 160, 200 },
                    { "SD-Recording", 420, 240, 200 } });
        break;
    case 11:
    case 13:
        drawMakerLogo(g);
        drawLines(g, plain(14.0f),
                  { { "Use Synchronization 'Exp.Card' (external clock source) on Setup/global page, when ", 40, 136,
                      800 },
                    { "connecting to a SoundGridTM network. Use internal synchronization, when using native", 40, 150,
                      800 },
                    { "plug-in processing or recording on your Mac/PC directly.", 40, 164, 800 },
                    { "To obtain the software, the drivers, and any licenses needed, download Waves Central", 40, 182,
                      800 },
                    { "from the card vendor's website > Downloads > Waves Central Mac/PC.", 40, 196, 800 },
                    { "Run the installer and follow the onscreen instructions when finished.", 40, 210, 800 },
                    { "Launch Waves Central. Install Products. Install from Online. Check 'All Waves products'. ", 40,
                      224, 800 },
                    { "Make sure that your WSG driver is checked, and click on the Install button.", 40, 238, 800 },
                    { "Note: WSG cards are running WAVES SoundGrid Technology firmware,", 40, 260, 800 },
                    { "which is intellectual property of WAVES, exclusively. If the card firmware needs", 40, 274,
                      800 },
                    { "to be updated, this will be done through WAVES online resources.", 40, 288, 800 } });
        drawLines(g, bold(14.0f), { { "There are no WSG resources available from Halvard/Ostrem.", 40, 308, 800 } });
        break;
    default:
        break;
    }
}

// Draws one row per SD slot, at y = 186 and 206. Each slot has two frames, ready first: slot 1
// uses frame 2 when ready and frame 3 in other states. An empty slot gets no mark, but its info
// text is still drawn.
void CardSetup::paintCardMarks(juce::Graphics& g) const
{
    g.setFont(plain(14.0f));
    for (int c = 0; c < 2; ++c)
    {
        const int top = 186 + 20 * c;
        const int state = quill_cardState(c)->value;
        if (state != quillCardNone)
            g.drawImageAt(artwork_frame("cardmarks", 2 * c + (state == quillCardReady ? 0 : 1)), 240, top);
        g.setColour(lightText);
        g.drawText(latin1_textOf(quill_cardInfo(c)), 260, top - 2, 200, 20,
                   juce::Justification::centredLeft, false);
    }
}
