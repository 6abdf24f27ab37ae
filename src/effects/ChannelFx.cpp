// The tab side of the effects rack: four slots per tab, each with its
// picture, type box and chooser, routing boxes, lamps, meters and tap button.
#include "effects/ChannelFx.h"

#include "effects/FxRackSelect.h"
#include "effects/fxcodes.h"
#include "link/LinkClock.h"
#include "link/TickNeed.h"
#include "model/fxunit.h"
#include "model/guiprefs.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"
#include "widgets/popup.h"

#include <algorithm>

const char* const fxsource_txt[18] = { "Insert", "Bus 01", "Bus 02", "Bus 03", "Bus 04", "Bus 05",
                                       "Bus 06", "Bus 07", "Bus 08", "Bus 09", "Bus 10", "Bus 11",
                                       "Bus 12", "Bus 13", "Bus 14", "Bus 15", "Bus 16", "Main M/C" };

const char* const fxinsert_txt[57] = {
    "Off",    "Ch 01",  "Ch 02",  "Ch 03",  "Ch 04",  "Ch 05",  "Ch 06",  "Ch 07",  "Ch 08",  "Ch 09",
    "Ch 10",  "Ch 11",  "Ch 12",  "Ch 13",  "Ch 14",  "Ch 15",  "Ch 16",  "Ch 17",  "Ch 18",  "Ch 19",
    "Ch 20",  "Ch 21",  "Ch 22",  "Ch 23",  "Ch 24",  "Ch 25",  "Ch 26",  "Ch 27",  "Ch 28",  "Ch 29",
    "Ch 30",  "Ch 31",  "Ch 32",  "Bus 01", "Bus 02", "Bus 03", "Bus 04", "Bus 05", "Bus 06", "Bus 07",
    "Bus 08", "Bus 09", "Bus 10", "Bus 11", "Bus 12", "Bus 13", "Bus 14", "Bus 15", "Bus 16", "Mtx 1",
    "Mtx 2",  "Mtx 3",  "Mtx 4",  "Mtx 5",  "Mtx 6",  "Main LR", "Main MC",
};

std::array<FxTapRecord, 8> fxtapbtn;
int oldfx = 0;

namespace
{
const juce::Colour background(0xff3e3e3e);
const juce::Colour rackBlack(0xff111111);
const juce::Colour labelColour(0xffededed);
constexpr float lampOpacity = 0.8f;
constexpr int firstEqualiser = 23;
constexpr int lastEqualiser = 26;

size_t at(int i) { return static_cast<size_t>(i); }

TickNeed tapTicks;

void applyComboColours(juce::ComboBox& box)
{
    look::setColours(box, { { juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack },
                            { juce::ComboBox::outlineColourId, juce::Colour(0xff4b4b4b) },
                            { juce::ComboBox::textColourId, juce::Colour(0xffe0e0e0) },
                            { juce::ComboBox::arrowColourId, juce::Colour(0xffe0e0e0) } });
}

template <size_t N> void fillRouting(juce::ComboBox& box, const char* const (&names)[N])
{
    for (size_t i = 0; i < N; ++i)
        box.addItem(names[i], static_cast<int>(i) + 1);
    applyComboColours(box);
    box.setSelectedItemIndex(0, juce::dontSendNotification);
}

void setLampImages(iButton& lamp, const char* picture)
{
    const juce::Image off = artwork_frame(picture, 0);
    const juce::Image lit = artwork_frame(picture, 1);
    lamp.setImages(false, true, true, off, lampOpacity, {}, off, lampOpacity, {}, lit, 1.0f, {});
}

void setTransparentUnlit(juce::Button& b)
{
    look::setColours(b, { { juce::TextButton::buttonColourId, juce::Colours::transparentBlack } });
}

struct Bounds
{
    int x, y, w, h;
};
constexpr Bounds typeBoxAt{ 4, 32, 202, 24 };
constexpr Bounds typeButtonAt{ 206, 32, 39, 24 };
constexpr Bounds pictureAt{ 4, 60, 240, 67 };
constexpr Bounds meterAAt{ 10, 128, 41, 170 };
constexpr Bounds routingAAt{ 60, 170, 100, 24 };
constexpr Bounds routingBAt{ 60, 200, 100, 24 };
constexpr Bounds lampAAt{ 162, 170, 24, 24 };
constexpr Bounds lampBAt{ 162, 200, 24, 24 };
constexpr Bounds meterBAt{ 194, 128, 41, 170 };
constexpr Bounds tapAt{ 90, 270, 68, 24 };

void place(juce::Component& c, const Bounds& b, int left) { c.setBounds(left + b.x, b.y, b.w, b.h); }
} // namespace

Cchanfx::Cchanfx(MainView* main, int page) : owner(main), firstSlot(page != 0 ? 4 : 0)
{
    for (int k = 0; k < columns; ++k)
        buildColumn(k);
}

void Cchanfx::buildColumn(int k)
{
    Column& c = column[at(k)];
    const int n = firstSlot + k;

    c.typeButton.setButtonText("Type");
    c.pictureButton.setButtonText({});
    setTransparentUnlit(c.pictureButton);
    setTransparentUnlit(c.tapButton);
    for (juce::Button* b : { static_cast<juce::Button*>(&c.typeButton), static_cast<juce::Button*>(&c.pictureButton),
                             static_cast<juce::Button*>(&c.tapButton) })
        b->addListener(this);

    Cparam* type = root->fxunits[n]->type;
    for (int i = 0; i <= type->max; ++i)
    {
        const int code = fx_code(n, i);
        c.typeBox.addItem(code >= 0 ? latin1_toString(effect_name[code]) : juce::String(), i + 1);
    }
    applyComboColours(c.typeBox);
    c.typeBox.setParam(type);
    c.typeBox.setWantsKeyboardFocus(false);

    for (kCombobox* box : { &c.routingA, &c.routingB })
    {
        if (isPage1())
            fillRouting(*box, fxinsert_txt);
        else
            fillRouting(*box, fxsource_txt);
        box->addListener(this);
    }

    FxTapRecord& tap = fxtapbtn[at(n)];
    tap.blinkInterval = 0;
    tap.lastBlink = 0;
    tap.litTicks = 0;

    setLampImages(c.insertA, "fxinsertlamp");
    setLampImages(c.insertB, "fxinsertlamp");
    setLampImages(c.returnA, "fxreturnlamp");
    setLampImages(c.returnB, "fxreturnlamp");

    for (gMeter* m : { &c.meterA, &c.meterB })
    {
        m->barCount = 2;
        m->lightColours = true;
    }

    fxpage[at(n)].reset();
    pFxContent[at(n)].reset();
    pFxInfoLeft[at(n)] = std::make_unique<Cfxinfobox>(n, 0);
    pFxInfoRight[at(n)] = std::make_unique<Cfxinfobox>(n, 1);

    for (juce::Component* w :
         { static_cast<juce::Component*>(&c.typeBox), static_cast<juce::Component*>(&c.typeButton),
           static_cast<juce::Component*>(&c.pictureButton), static_cast<juce::Component*>(&c.routingA),
           static_cast<juce::Component*>(&c.routingB), static_cast<juce::Component*>(&c.meterA),
           static_cast<juce::Component*>(&c.meterB), static_cast<juce::Component*>(&c.tapButton) })
        addAndMakeVisible(w);
    // The lamps show only once the rack binds them to a strip's switch.
    for (iButton* lamp : { &c.insertA, &c.insertB, &c.returnA, &c.returnB })
        addChildComponent(lamp);
    // After the widgets are shown: the Tap buttons show only for effects
    // that take taps.
    setFxTapButton(n);
    setFx(n);
}

Cchanfx::~Cchanfx()
{
    for (int k = 0; k < columns; ++k)
    {
        const size_t n = at(firstSlot + k);
        fxpage[n].reset();
        pFxContent[n].reset();
        pFxInfoLeft[n].reset();
        pFxInfoRight[n].reset();
    }
}

juce::Image Cchanfx::rackTile(int code)
{
    if (code < 0 || code >= Cfxdsp::numTypes)
        return {};
    return artwork_frame("fxrack", code);
}

void Cchanfx::paint(juce::Graphics& g)
{
    g.fillAll(background);
    for (int k = 0; k < columns; ++k)
    {
        const int left = columnWidth * k;
        g.setColour(rackBlack);
        g.fillRect(left + 3, 3, 243, getHeight() - 6);
        g.drawImage(rackTile(root->fxunits[firstSlot + k]->code()), left + pictureAt.x, pictureAt.y, tileWidth,
                    tileHeight, 0, 0, tileWidth, tileHeight);
    }
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.setColour(labelColour);
    for (int k = 0; k < columns; ++k)
        g.drawText("FX " + juce::String(firstSlot + k + 1), 108 + columnWidth * k, 10, 100, 18,
                   juce::Justification::centredLeft, false);
}

void Cchanfx::resized()
{
    for (int k = 0; k < columns; ++k)
    {
        Column& c = column[at(k)];
        const int left = columnWidth * k;
        place(c.typeBox, typeBoxAt, left);
        place(c.typeButton, typeButtonAt, left);
        place(c.pictureButton, pictureAt, left);
        place(c.meterA, meterAAt, left);
        place(c.routingA, routingAAt, left);
        place(c.routingB, routingBAt, left);
        place(c.insertA, lampAAt, left);
        place(c.insertB, lampBAt, left);
        if (!isPage1())
        {
            place(c.returnA, lampAAt, left);
            place(c.returnB, lampBAt, left);
        }
        place(c.meterB, meterBAt, left);
        place(c.tapButton, tapAt, left);
    }
}

void Cchanfx::buttonClicked(juce::Button* b)
{
    for (int k = 0; k < columns; ++k)
    {
        Column& c = column[at(k)];
        const int n = firstSlot + k;
        if (b == &c.typeButton)
            popup_launch(std::make_unique<Cfxrackselect>(n), *b);
        else if (b == &c.pictureButton)
            showEffectWindow(n, true);
        else if (b == &c.tapButton)
            tapButtonPressed(n);
    }
}

void Cchanfx::comboBoxChanged(juce::ComboBox* box)
{
    const int choice = box->getSelectedItemIndex();
    if (choice < 0)
        return;
    for (int k = 0; k < columns; ++k)
    {
        Column& c = column[at(k)];
        const bool isA = box == &c.routingA;
        if (!isA && box != &c.routingB)
            continue;
        const int n = firstSlot + k;
        if (!isPage1())
        {
            Cfxunitsrc* source = root->fxunits[n]->source;
            (isA ? source->l : source->r)->setInt(choice);
            return;
        }
        int& last = isA ? c.lastA : c.lastB;
        if (choice == last)
            return;
        deselectFxSlots(choice);
        root->insert->ins[2 * n + (isA ? 0 : 1)]->setInt(choice);
        last = choice;
        return;
    }
}

void Cchanfx::deselectFxSlots(int choice)
{
    if (!isPage1())
        return;
    for (Column& c : column)
        for (kCombobox* box : { &c.routingA, &c.routingB })
            if (box->getSelectedItemIndex() == choice)
                box->setSelectedItemIndex(0, juce::dontSendNotification);
}

void Cchanfx::setFxTapButton(int slot)
{
    const int k = slot - firstSlot;
    if (k < 0 || k >= columns)
        return;
    FxTapRecord& tap = fxtapbtn[at(slot)];
    const FxCode* row = fx_codeRow(root->fxunits[slot]->code());
    const bool capable = row != nullptr && row->tapped >= 0;
    if (capable)
    {
        tap.tapped = root->fxunits[slot]->pars[row->tapped];
        fx_updatebtn(slot);
    }
    else
    {
        tap.enabled = false;
        tap.tapped = nullptr;
        tap.blinkInterval = 0;
        tap.litTicks = 0;
        followTapBlinking();
        // A blink cut short would leave the hidden buttons lit for the next effect.
        showTapLamp(slot, TapLamp::Off);
    }
    column[at(k)].tapButton.setVisible(capable);
    if (auto& panel = pFxInfoLeft[at(slot)])
        panel->tapButton->setVisible(capable);
}

void tapButtonPressed(int slot)
{
    if (slot < 0 || slot >= Cchanfx::slots)
        return;
    FxTapRecord& tap = fxtapbtn[at(slot)];
    tap_press(tap, tap.tapped, osc::millis(), root->guiprefs->tapflash->value != 0);
    Cchanfx::followTapBlinking();
}

void Cchanfx::showTapLamp(int slot, TapLamp lamp)
{
    if (lamp == TapLamp::Keep)
        return;
    const bool on = lamp == TapLamp::On;
    column[at(slot - firstSlot)].tapButton.setToggleState(on, juce::dontSendNotification);
    if (auto& panel = pFxInfoLeft[at(slot)])
        panel->tapButton->setToggleState(on, juce::dontSendNotification);
}

void Cchanfx::fx_updatebtn(int slot)
{
    if (slot < firstSlot || slot >= firstSlot + columns)
        return;
    FxTapRecord& tap = fxtapbtn[at(slot)];
    showTapLamp(slot, tap_follow(tap, tap.tapped));
    followTapBlinking();
}

void Cchanfx::stepTapLamps()
{
    const juce::uint32 now = osc::millis();
    for (int n = firstSlot; n < firstSlot + columns; ++n)
        showTapLamp(n, tap_tick(fxtapbtn[at(n)], now));
    followTapBlinking();
}

void Cchanfx::followTapBlinking()
{
    tapTicks.set(std::any_of(fxtapbtn.begin(), fxtapbtn.end(), [](const FxTapRecord& t) { return tap_blinking(t); }));
}

void Cchanfx::checkRtaOnGeq()
{
    const int fx = root->prefs->rta->rtaongeq->value;
    if (fx < 0 || fx >= slots || fxpage[at(fx)] == nullptr)
        return;
    const int code = root->fxunits[fx]->code();
    if (code >= firstEqualiser && code <= lastEqualiser)
        setFx(fx);
}
