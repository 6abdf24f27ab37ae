/*
 * Keeps ten bit masks in the console show's header in step with two lists of one-bit mirror
 * parameters and the switches that show them. The table "fields" ties a mask to its run of
 * mirrors, and the lookups in both directions go through it. A record about a mask spreads its
 * bits over the mirrors and refreshes the switches; a record about a mirror that did not come from
 * the console folds that bit back into the mask and sends the mask. The constructor copies the
 * header into the mirrors before it shows them, and it sets the size last because the layout needs
 * all the switches and buttons.
 */
#include "scenesafes.h"

#include "showpage.h"

#include "link/OscCom.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/os_msg.h"
#include "model/root.h"
#include "model/show.h"

namespace
{
using juce::Colour;

// One safes mask of the console show's header and the mirror bits that
// stand for it: bit k of the mask is mirror firstMirror + k of its list.
struct SafesField
{
    Cparam* Cshowentry::*field;
    // Bits from this count upwards are neither copied to a mirror nor searched for.
    int bits;
    bool paramList; // "paramsafebut", else "chansafebut"
    int firstMirror;
    int allValue; // what its "All" button writes when switched on
    juce::Point<int> allPlace;
};

// The runs join without gap or overlap: 8 + 16 + 8 + 7 fill mirrors 0 to 38 of the first list, 5 *
// 16 + 8 fill 0 to 87 of the second. A mirror therefore belongs to exactly one mask. The value for
// "All" is 2 to the power of bits, less 1, so 7 bits give 127. The four rows of the first list
// must stay in front, since the constructor splits its loops at row 4.
const SafesField fields[SceneSafes::fieldCount] = {
    { &Cshowentry::inputs, 8, true, 0, 255, { 20, 250 } },
    { &Cshowentry::mxsends, 16, true, 8, 65535, { 130, 410 } },
    { &Cshowentry::mxbuses, 8, true, 24, 255, { 304, 216 } },
    { &Cshowentry::console, 7, true, 32, 127, { 240, 410 } },
    { &Cshowentry::chan16, 16, false, 0, 65535, { 370, 410 } },
    { &Cshowentry::chan32, 16, false, 16, 65535, { 450, 410 } },
    { &Cshowentry::returns, 16, false, 32, 65535, { 530, 410 } },
    { &Cshowentry::buses, 16, false, 48, 65535, { 610, 410 } },
    { &Cshowentry::lrmtxdca, 16, false, 64, 65535, { 690, 410 } },
    { &Cshowentry::effects, 8, false, 80, 255, { 800, 410 } },
};

// Follows the pointers unchecked, so root and its show must exist; findField tests both before it
// calls this.
Cparam* headerField(int f) { return root->show->showfile->header->*(fields[f].field); }

Cparam* mirror(int f, int bit)
{
    // For the third row, bit 3 is mirror 24 + 3 = 27 of the first list, the switch labelled "Gate
    // & Comp" among the buses.
    const int i = fields[f].firstMirror + bit;
    return fields[f].paramList ? local->scenes->paramsafebut[i] : local->scenes->chansafebut[i];
}

// The first list counts any value as on, the second only 1.
bool mirrorOn(int f, const Cparam* m) { return fields[f].paramList ? m->value != 0 : m->value == 1; }

// The mask and bit a mirror parameter stands for; false when p is none.
bool findMirror(const Cparam* p, int& field, int& bit)
{
    // Compares addresses, not values, and leaves field and bit untouched when nothing matches.
    for (int f = 0; f < SceneSafes::fieldCount; ++f)
        for (int b = 0; b < fields[f].bits; ++b)
            if (mirror(f, b) == p)
            {
                field = f;
                bit = b;
                return true;
            }
    return false;
}

int findField(const Cparam* p)
{
    // Record handling can then ask about a parameter before a show exists and gets "none" instead
    // of a null access.
    if (root == nullptr || root->show == nullptr)
        return -1;
    for (int f = 0; f < SceneSafes::fieldCount; ++f)
        if (headerField(f) == p)
            return f;
    return -1;
}

// The order of the labels is the order of the mirrors: a label moved here would name a switch that
// acts on another bit.
std::array<juce::String, SceneSafes::paramCount> paramsafe_txt()
{
    std::array<juce::String, SceneSafes::paramCount> t;
    const char* const strip[] = { "HA Config", "Scribble Strip", "Eq", "Gate & Comp", "Insert", "Groups", "Fader, Pan", "Mute" };
    const char* const bus[] = { "Matrix Sends", "Config", "Eq", "Gate & Comp", "Insert", "Groups", "Fader, Pan", "Mute" };
    const char* const console[] = { "Configuration", "Monitor", "Routing", "Out Patch", "User In", "User Out", "Surface state" };
    // One index runs through all four groups, so they start at 0, 8, 24 and 32, as the masks'
    // first mirrors do.
    int i = 0;
    for (const char* s : strip)
        t[static_cast<size_t>(i++)] = s;
    for (int n = 1; n <= 16; ++n)
        t[static_cast<size_t>(i++)] = "Bus " + juce::String(n).paddedLeft('0', 2) + " Send";
    for (const char* s : bus)
        t[static_cast<size_t>(i++)] = s;
    for (const char* s : console)
        t[static_cast<size_t>(i++)] = s;
    return t;
}

// The 80 strips, then the eight effect units.
std::array<juce::String, SceneSafes::chanCount> chansafe_txt()
{
    std::array<juce::String, SceneSafes::chanCount> t;
    const auto strips = showpage::stripLabels();
    std::copy(strips.begin(), strips.end(), t.begin());
    // Unit 1 lands at 80 and unit 8 at 87, the run that the effects mask starts at 80.
    for (int n = 1; n <= 8; ++n)
        t[static_cast<size_t>(showpage::stripCount + n - 1)] = "FX " + juce::String(n);
    return t;
}

// A column of switches: the first and one past the last index, its place.
struct SwitchColumn
{
    int first, end, left, top, width;
};
// Here and in the channel columns below, a column covers the bits of exactly one mask. The last
// two columns stand one under the other at the same left edge.
const SwitchColumn paramColumns[] = {
    { 0, 8, 20, 72, 100 }, { 8, 24, 130, 72, 100 }, { 24, 32, 240, 72, 100 }, { 32, 39, 240, 252, 100 }
};
const SwitchColumn chanColumns[] = { { 0, 16, 370, 72, 90 },  { 16, 32, 450, 72, 90 }, { 32, 48, 530, 72, 90 },
                                     { 48, 64, 610, 72, 90 }, { 64, 80, 690, 72, 100 }, { 80, 88, 800, 232, 90 } };

struct Caption
{
    const char* text;
    int left, top, width;
    bool centred;
};
const Caption captions[] = {
    { "Protected parameters for scene recall", 24, 20, 300, true },
    { "Protected channels for scene recall", 460, 20, 300, true },
    { "Input Channels", 20, 56, 100, false },
    { "Bus Sends", 130, 56, 100, false },
    { "Buses", 240, 56, 100, false },
    { "Mixer", 240, 236, 100, false },
    { "Channels", 370, 56, 100, false },
    { "Channels", 450, 56, 100, false },
    { "Returns", 530, 56, 100, false },
    { "Buses", 610, 56, 100, false },
    { "Matrix/Main/Groups", 690, 56, 120, false },
    { "Effects", 800, 216, 100, false },
};

// A switch is 6 pixels higher than the row pitch, so neighbours in a column overlap by that much.
constexpr int switchHeight = 26;
constexpr int rowPitch = 20;

template <size_t N>
void place(std::array<std::unique_ptr<tButton>, N>& switches, const SwitchColumn& c)
{
    // In the column that starts at index 32 and top 252, switch 34 gets y = 252 + 20 * 2 = 292.
    // The switches must have been created by then.
    for (int i = c.first; i < c.end; ++i)
        switches[static_cast<size_t>(i)]->setBounds(c.left, c.top + rowPitch * (i - c.first), c.width, switchHeight);
}
} // namespace

// Runs in a fixed order: create and bind the switches, load the mirrors from the header, show
// them, add the "All" buttons, then set the size. The local and root trees must be in place
// beforehand.
SceneSafes::SceneSafes()
{
    const auto paramLabels = paramsafe_txt();
    const auto chanLabels = chansafe_txt();
    for (int i = 0; i < paramCount; ++i)
    {
        auto& s = paramSwitches[static_cast<size_t>(i)];
        s = std::make_unique<tButton>(paramLabels[static_cast<size_t>(i)].toRawUTF8(), 0);
        addAndMakeVisible(*s);
        s->setParam(local->scenes->paramsafebut[i]);
    }
    // The mirrors take over the header's bits here, so the page opens with the show's masks and
    // not with whatever the mirrors held before.
    for (int f = 0; f < 4; ++f)
        headerToMirror(headerField(f));
    for (int j = 0; j < chanCount; ++j)
    {
        auto& s = chanSwitches[static_cast<size_t>(j)];
        s = std::make_unique<tButton>(chanLabels[static_cast<size_t>(j)].toRawUTF8(), 0);
        addAndMakeVisible(*s);
        s->setParam(local->scenes->chansafebut[j]);
    }
    for (int f = 4; f < fieldCount; ++f)
        headerToMirror(headerField(f));
    // Waits until both switch lists exist and all mirrors are loaded, as it reads the mirrors and
    // writes the switches.
    for (int f = 0; f < fieldCount; ++f)
        showField(f);
    for (auto& b : allButtons)
    {
        // The button flips its own state on a click, and buttonClicked reads that new state to
        // choose between the full mask and 0.
        b = std::make_unique<kButton>("All", Colour(0xff63a9ff));
        b->setClickingTogglesState(true);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    // Changing the size calls resized(), which uses the switches and buttons without a null test;
    // earlier in the constructor they would still be empty.
    setSize(872, 502);
}

SceneSafes::~SceneSafes()
{
    for (auto& b : allButtons)
        b.reset();
    for (auto& s : chanSwitches)
        s.reset();
    for (auto& s : paramSwitches)
        s.reset();
}

void SceneSafes::paint(juce::Graphics& g)
{
    // Two dark panels, the parameters on the left and the channels on the right. The switches are
    // child components and are drawn on top of them.
    g.setColour(Colour(0xff111111));
    g.fillRect(5, 5, 346, 492);
    g.fillRect(357, 5, 510, 492);
    g.setColour(Colour(0xffededed));
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::bold));
    for (const Caption& c : captions)
        g.drawText(c.text, c.left, c.top, c.width, 20,
                   c.centred ? juce::Justification::centred : juce::Justification::centredLeft);
}

void SceneSafes::resized()
{
    for (const SwitchColumn& c : paramColumns)
        place(paramSwitches, c);
    for (const SwitchColumn& c : chanColumns)
        place(chanSwitches, c);
    for (int f = 0; f < fieldCount; ++f)
        allButtons[static_cast<size_t>(f)]->setBounds(fields[f].allPlace.x, fields[f].allPlace.y, 40, switchHeight);
}

// The click writes only the header; the mask reaches the console through
// the mirror bits, whose records send it.
void SceneSafes::buttonClicked(juce::Button* b)
{
    // Switching "All" on for a 7-bit mask writes 127, switching it off writes 0; single bits set
    // before are overwritten either way.
    for (int f = 0; f < fieldCount; ++f)
        if (allButtons[static_cast<size_t>(f)].get() == b)
            headerField(f)->setInt(b->getToggleState() ? fields[f].allValue : 0);
}

void SceneSafes::processMessage(const sMSG* record)
{
    // The payload is read as a parameter only after this test on the kind of record.
    if (record == nullptr || record->kind != MSG_NOTIFY)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    if (record->type == NODE_SHOW)
    {
        // The switches follow the console's mask as the console's change,
        // so that it is not sent back: an echo could overwrite a newer mask
        // set there meanwhile.
        const ConsoleOrigin console(record_fromConsole(*record));
        // A show parameter that is not one of the masks gives false here, so findField cannot
        // return -1 to showField.
        if (headerToMirror(p))
            showField(findField(p));
    }
    else if (record->type == NODE_LOCAL && !record_fromConsole(*record))
        mirrorToHeader(p);
}

bool SceneSafes::headerToMirror(const Cparam* p)
{
    const int f = findField(p);
    if (f < 0)
        return false;
    // A value of 5 sets mirrors 0 and 2 of the run to 1 and the others to 0. All bits are written,
    // so a cleared bit switches its mirror off as well.
    for (int b = 0; b < fields[f].bits; ++b)
        mirror(f, b)->setInt((p->value >> b) & 1);
    return true;
}

bool SceneSafes::mirrorToHeader(const Cparam* p)
{
    int f = 0;
    int bit = 0;
    // The test on local has to come before findMirror, which reads the mirror lists through it.
    if (p == nullptr || local == nullptr || !findMirror(p, f, bit))
        return false;
    // Changes one bit and keeps the rest: with a mask of 5, bit 1 going on gives 5 | 2 = 7, and
    // bit 0 going off gives 5 & ~1 = 4.
    Cparam* mask = headerField(f);
    const int value = mirrorOn(f, p) ? mask->value | (1 << bit) : mask->value & ~(1 << bit);
    mask->setInt(value);
    // Sent on every record, also unchanged: the console hears the mask the
    // editor shows.
    osc::sendDirect(mask);
    return true;
}

void SceneSafes::showField(int f)
{
    for (int b = 0; b < fields[f].bits; ++b)
    {
        const int i = fields[f].firstMirror + b;
        tButton* s = fields[f].paramList ? paramSwitches[static_cast<size_t>(i)].get()
                                         : chanSwitches[static_cast<size_t>(i)].get();
        // Set without notification, so that showing a value is not taken for a click and does not
        // start another round of edits.
        if (s != nullptr)
            s->setToggleState(mirror(f, b)->value == 1, juce::dontSendNotification);
    }
}
