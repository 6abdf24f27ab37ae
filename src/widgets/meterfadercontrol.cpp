/*
 * Joins a bound slider, its printed dB scale and thin level bars into one fader, laid out by type.
 * Values run two ways: binding and the reset methods load a parameter's stored index silently,
 * while a user's move arrives in sliderValueChanged and is written to the parameter. Linear meter
 * values pass through setMeter, which gives them a fall rate and bends them to the fader law where
 * the type needs it. Layout places the parts and empties the bars; painting draws the scale, then
 * settles what the level bars have as their backdrop.
 */
#include "widgets/meterfadercontrol.h"

#include "model/guiprefs.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/boundslider.h"
#include "widgets/lookandfeel.h"

namespace
{
using juce::Colour;

const char* sliderName(MeterFaderType type)
{
    if (type == 0)
        return "main";
    return type == 4 ? "lcr" : "knob";
}

// Cuts toward zero, also for negative positions: at h = 159, (159 - 166) * 0.5 = -3.5 becomes -3,
// not -4.
int trunc(float v) { return static_cast<int>(v); }

void label(juce::Graphics& g, const juce::String& text, int x, int y, int w)
{
    g.drawText(text, x, y, w, 11, juce::Justification::centredRight, false);
}

// The labels are made once: scales that lie under a see-through bar are
// painted again at meter rate.
// Strip scale: the fader law's dB marks every 10.375 pixels from the +10
// mark, labelled from +10 down to -50.
constexpr float stripPitch = 10.375f;
const juce::String stripLabels[] = { "10", "5", "0", "5", "10", "20", "30", "50" };
// Label i belongs to mark 2 i and starts 5 pixels above it, which centres the 11 pixel high text
// on the line: "0" is i = 2, mark 4 lies at trunc(41.5) = 41, so its top is 36. A change of
// stripPitch needs new numbers here.
const int stripLabelTops[] = { -5, 15, 36, 57, 78, 98, 119, 140 };
const juce::String decadeLabels[] = { "-10", "-20", "-30", "-40", "-50", "-60", "-70", "-80" };
const juce::String quarterLabels[] = { "10", "0 ", "-10", "-30", "-oo" };
} // namespace

mFader::mFader(MeterFaderType faderType)
    : type(faderType), level{ type == 1 ? -80.0f : -60.0f, type == 1 ? -80.0f : -60.0f },
      selected(type == 0)
{
    fader.setName(TRANS(sliderName(faderType)));
    amix.setName("auto");
    fader.setSliderStyle(juce::Slider::LinearVertical);
    fader.setRange(0.0, type == 4 ? 161.0 : 4096.0, 1.0);
    fader.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    fader.setColour(juce::Slider::thumbColourId, Colour(0xff63a9ff));
    fader.setSliderSnapsToMousePosition(false);
    fader.setVelocityBasedMode(false);
    // Dragging is not velocity based, but holding Ctrl, Alt or Command swaps that mode in, with a
    // sensitivity of 0.2.
    fader.setVelocityModeParameters(0.2, 1, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    fader.addListener(this);

    amix.setSliderStyle(juce::Slider::ThreeValueVertical);
    amix.setRange(0.0, 4096.0, 1.0);
    amix.setMinAndMaxValues(0.0, 4096.0, juce::dontSendNotification);
    amix.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    amix.setSliderSnapsToMousePosition(false);
    amix.addListener(this);

    const float barFloor = type == 1 ? -80.0f : -60.0f;
    for (kMeter* bar : { &barA, &barB })
    {
        bar->floor = barFloor;
        bar->colour = Colour(type == 0 ? 0xff00ec27 : 0x8000ec27);
    }
    // Matches the 12 dB limit of meter_amixGain, so the bar's whole length covers the gains it can
    // be given.
    barC.floor = -12.0f;
    barC.colour = Colour(0xff2070ff);
    for (juce::Component* c : std::initializer_list<juce::Component*>{ &fader, &amix, &barA, &barB, &barC })
        addAndMakeVisible(c);
    for (kMeter* bar : { &barA, &barB, &barC })
        bar->setEnabled(false);
    refreshWheel();
}

// The range runs to the last index, so 161 values give 0 to 160. It is set before the value, which
// the slider would otherwise limit to the old range.
void mFader::setParam(Cparam* p)
{
    faderParam = p;
    if (p == nullptr)
        return;
    fader.setRange(0.0, static_cast<double>(p->valueCount() - 1), 1.0);
    fader.setValue(p->value, juce::dontSendNotification);
}

void mFader::setAmixParam(Cparam* p)
{
    amixParam = p;
    if (p == nullptr)
        return;
    // The outer thumbs go to the ends first: they limit the middle one.
    amix.setRange(0.0, static_cast<double>(p->valueCount() - 1), 1.0);
    amix.setMinAndMaxValues(0.0, static_cast<double>(p->valueCount() - 1), juce::dontSendNotification);
    amix.setValue(p->value, juce::dontSendNotification);
}

// Puts the thumb back on the parameter's own value, for instance after that value changed
// elsewhere. Unbound, the slider stays where it is.
void mFader::resetValue()
{
    if (faderParam != nullptr)
        fader.setValue(faderParam->value, juce::dontSendNotification);
}

void mFader::resetAmixValue()
{
    if (amixParam != nullptr)
        amix.setValue(amixParam->value, juce::dontSendNotification);
}

// The wheel setting is read here and not watched: a change of it reaches the sliders at the next
// layout or slider move.
void mFader::refreshWheel()
{
    const bool on = !slider_wheelOff();
    fader.setScrollWheelEnabled(on);
    amix.setScrollWheelEnabled(on);
}

// A louder level shows at once; a quieter one lets the bar fall by 3 dB per call, so the fall
// speed depends on how often meter values arrive. The bar stops less than a full step above the
// target: from -10 with a steady -20 dB it goes -13, -16, -19 and stays, as -22 would be too low.
void mFader::setMeter(int bar, float lin)
{
    if (bar != 0 && bar != 1)
        return;
    const float dB = meter_dB(lin);
    const float cur = level[bar];
    float next;
    if (dB > cur)
        next = dB;
    else if (cur > holdFloor() && cur - 3.0f > dB)
        next = cur - 3.0f;
    else
        return;
    level[bar] = next;
    // With the link down both bars forget their levels, so that the first value after it returns
    // starts from the floor and not from an old peak.
    if (!meter_linkUp())
    {
        level[0] = level[1] = holdFloor();
        barA.park();
        barB.park();
        return;
    }
    float v = next;
    // Types 0, 3 and 4 stand beside a fader-law scale: map the level onto it.
    if (type == 0 || type == 3 || type == 4)
    {
        // Each third of the 60 dB bar covers a wider span of levels: 0 to -10, -10 to -30 and -30
        // to -70 dB. The pieces meet at their ends: -10 gives -20 and -30 gives -40 by either
        // formula, and -70 gives -60, the bar's floor.
        if (next > -10.0f)
            v = 2.0f * next;
        else if (next > -30.0f)
            v = next - 10.0f;
        else
            v = next / 2.0f - 25.0f;
    }
    (bar == 0 ? barA : barB).showLevel(v);
}

// Unlike the level bars this one has no fall rate: a gain of -768 shows as -3 dB at once. An
// unchanged gain returns early and draws nothing.
void mFader::setAmixMeter(short g)
{
    const float a = meter_amixGain(g);
    if (a == amixLevel)
        return;
    amixLevel = a;
    barC.showLevel(meter_linkUp() ? a : -12.0f);
}

// A move of the automix slider counts only while that slider is shown. The sliders step by 1, so
// the cast to int loses nothing.
void mFader::sliderValueChanged(juce::Slider* s)
{
    if (s == &amix)
    {
        if (amixShown && amixParam != nullptr)
        {
            amixParam->setInt(static_cast<int>(amix.getValue()));
            // The outer thumbs stay at the ends.
            amix.setMinAndMaxValues(0.0, static_cast<double>(amixParam->valueCount() - 1), juce::dontSendNotification);
        }
    }
    else if (faderParam != nullptr)
    {
        faderParam->setInt(static_cast<int>(fader.getValue()));
        selectStripOf(faderParam);
    }
    refreshWheel();
}

// With the console's auto-select on, moving a strip's fader selects the strip.
void mFader::selectStripOf(const Cparam* p)
{
    if (root == nullptr || root->prefs == nullptr || root->prefs->autosel == nullptr || root->prefs->autosel->value == 0
        || root->stat == nullptr || root->stat->selidx == nullptr)
        return;
    // The strip is found by comparing parameter pointers, so a fader bound to something other than
    // a strip's own fader parameter selects nothing.
    for (int i = 0; i < Croot::stripCount; ++i)
    {
        const Cchannel* strip = root->strips[i];
        if (strip != nullptr && strip->mix != nullptr && strip->mix->fader == p)
            root->stat->selidx->setInt(i);
    }
}

// The bars and the automix slider take up a new barCount or amixShown only here, so resized has to
// run after either field changes.
void mFader::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (type == 0)
    {
        const int right = trunc(0.8f * static_cast<float>(w));
        const int barTop = trunc(0.3f * static_cast<float>(h));
        fader.setBounds(trunc(0.2f * static_cast<float>(w)), 1, trunc(0.6f * static_cast<float>(w)), h);
        if (barCount == 1)
            barA.setBounds(right, barTop, 2, 123);
        else if (barCount == 2)
        {
            // The pair straddles the slider's right edge. At w = 40 the slider ends at x = 32, the
            // bars start at 31 and 34 and the black covers 32 to 34, so neither bar passes
            // onOwnBlack.
            barA.setBounds(right - 1, barTop, 2, 123);
            barB.setBounds(right + 2, barTop, 2, 123);
        }
        barB.setVisible(barCount == 2);
        amix.setBounds(right, 6, trunc(0.2f * static_cast<float>(w)), 106);
        barC.setBounds(right, 12, 2, 47);
        amix.setVisible(amixShown);
        barC.setVisible(amixShown);
        // The sensitivity is the drag in pixels for the full range and must be above zero, which h
        // - 36 is from 37 on. At h = 200 a full sweep takes 164 pixels, or 400 with the fine
        // setting.
        if (h >= 37)
        {
            const Cparam* fine = root != nullptr && root->guiprefs != nullptr ? root->guiprefs->fdrfine : nullptr;
            fader.setMouseDragSensitivity(fine != nullptr && fine->value == 1 ? 2 * h : h - 36);
        }
    }
    else
    {
        const int sliderWidth = type == 3 ? w - 12 : w - 14;
        fader.setBounds(type == 4 ? juce::Rectangle<int>(0, 0, w, h) : juce::Rectangle<int>(11, 0, sliderWidth, h));
        // The other bars and the automix slider get no bounds in these types, so they stay empty
        // and show nothing.
        barA.setBounds(type == 4 ? 12 : 22, 9, 8, h - 18);
    }
    parkBars();
    refreshWheel();
}

void mFader::parkBars()
{
    // setMeter draws only when a level changes. Were the old levels kept, a steady signal would
    // leave the emptied bars empty.
    level[0] = level[1] = holdFloor();
    // The automix gain shows again with the next record, not only once it
    // changes.
    amixLevel = -80.0f;
    barA.park();
    barB.park();
    barC.park();
}

void mFader::paint(juce::Graphics& g)
{
    // paintScale also draws the backdrop picture, so it must give the same pixels each time and
    // change no state.
    paintScale(g);
    for (kMeter* bar : { &barA, &barB })
    {
        // A strip bar beside its black, which the slider reaches under,
        // takes what the window shows there: see-through, it would have the
        // strip and its owners repainted at meter rate.
        if (type == 0 && bar->isVisible() && !onOwnBlack(*bar))
            meter_showWindowBeneath(*bar, g);
        else
            meter_showOwnerBeneath(*bar, g, onOwnBlack(*bar),
                                   [this](juce::Graphics& beneath) { paintScale(beneath); });
    }
}

// At h = 206, c is 20 and the black without automix runs from row 61, the 0 dB mark, for 126 rows
// to the last mark at 186. The bar starts at trunc(61.8) = 61 and its 123 rows fit inside.
juce::Rectangle<int> mFader::meterWell() const
{
    const int w = getWidth();
    const int h = getHeight();
    const int c = trunc(static_cast<float>(h - 166) * 0.5f);
    const int left = trunc(0.8f * static_cast<float>(w));
    const int width = barCount == 1 ? 2 : 3;
    if (amixShown)
        return { left, c - 6, width, h - 2 * c + 5 };
    return { left, c + 41, width, h - 2 * c - 40 };
}

// The automix slider counts only while visible, because layout gives it bounds even when it is
// hidden.
bool mFader::onOwnBlack(const kMeter& bar) const
{
    const juce::Rectangle<int> area = bar.getBounds();
    return type == 0 && bar.isVisible() && meterWell().contains(area) && !fader.getBounds().intersects(area)
           && !(amix.isVisible() && amix.getBounds().intersects(area));
}

void mFader::paintScale(juce::Graphics& g)
{
    g.setFont(look::arial(10.0f, juce::Font::bold));
    switch (type)
    {
    case 0:
        paintStripScale(g);
        break;
    case 1:
        paintDecadeScale(g, 8);
        break;
    case 2:
        paintDecadeScale(g, 6);
        break;
    case 3:
        paintQuarterScale(g, true);
        break;
    case 4:
        paintQuarterScale(g, false);
        break;
    default:
        break;
    }
}

void mFader::paintStripScale(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int c = trunc(static_cast<float>(h - 166) * 0.5f);
    const Colour bright(selected ? 0xffededed : 0xff8a8a8a);

    g.setColour(Colour(0xff000000));
    // The black goes first, since the 0 dB line and the last line run across it.
    g.fillRect(meterWell());

    g.setColour(bright);
    for (int k = 0; k <= 16; ++k)
    {
        // Each mark is worked out from k afresh: mark 16 lands at 166, where adding a cut pitch of
        // 10 each time would reach only 160.
        const int y = c + trunc(static_cast<float>(k) * stripPitch);
        if (k == 4 && w >= 14)
            g.fillRect(10, y, w - 13, 1);
        else if (k == 16 && w > 3)
            g.fillRect(0, y, w - 3, 1);
        else if (k != 4 && k != 16 && w >= 22)
            g.fillRect(10, y, w - 21, 1);
    }
    for (size_t i = 0; i < std::size(stripLabels); ++i)
        label(g, stripLabels[i], 0, c + stripLabelTops[i], 9);

    g.setColour(Colour(0xff000000));
    g.fillRoundedRectangle(static_cast<float>(w) * 0.5f - 2.0f, 8.0f, 3.0f, static_cast<float>(h - 16), 2.0f);
    if (h > 18)
    {
        g.setColour(Colour(0xff2f2f2f));
        g.fillRect(w / 2 - 3, 9, 1, h - 18);
        g.setColour(Colour(0xff3b3b3b));
        g.fillRect(w / 2 + 1, 9, 1, h - 18);
    }
}

// Lines match the bar beside them, which also starts at row 9 and is h - 18 high. At h = 178 with
// 8 decades, -10 dB lies 20 rows down, at row 29, just where the bar's edge stands for that level.
// n may not exceed the 8 labels.
void mFader::paintDecadeScale(juce::Graphics& g, int n)
{
    const int w = getWidth();
    const float span = static_cast<float>(getHeight() - 18);
    for (int i = 1; i <= n; ++i)
    {
        const float step = static_cast<float>(i) * span / static_cast<float>(n);
        if (w > 15)
        {
            g.setColour(Colour(0xff8a8a8a));
            g.fillRect(13, trunc(9.0f + step), w - 15, 1);
        }
        g.setColour(Colour(0xffededed));
        label(g, decadeLabels[i - 1], 0, trunc(step) + 4, 12);
    }
    if (w > 0)
    {
        g.setColour(Colour(0xff8a8a8a));
        g.fillRect(0, 9, w, 1);
    }
}

// The fader law's quarters: +10, 0, -10, -30 and -oo, with a short line
// halfway between each pair.
void mFader::paintQuarterScale(juce::Graphics& g, bool labelled)
{
    const int w = getWidth();
    // An eighth of the scale: at h = 178 it is 20, so long lines fall on rows 9, 49, 89, 129 and
    // 169 and short ones on 29, 69, 109 and 149.
    const float s = static_cast<float>(getHeight() - 18) / 8.0f;
    const float d = 2.0f * s;
    const int longLeft = labelled ? 14 : 0;
    const int longWidth = labelled ? w - 16 : w;
    const int shortLeft = labelled ? 16 : 2;
    const int shortWidth = labelled ? w - 20 : w - 4;
    g.setColour(Colour(0xff8a8a8a));
    for (int k = 0; k <= 4; ++k)
        if (longWidth > 0)
            g.fillRect(longLeft, trunc(9.0f + static_cast<float>(k) * d), longWidth, 1);
    for (int k = 0; k < 4; ++k)
        if (shortWidth > 0)
            g.fillRect(shortLeft, trunc(9.0f + static_cast<float>(2 * k + 1) * s), shortWidth, 1);
    if (!labelled)
        return;
    g.setColour(Colour(0xffededed));
    for (int k = 0; k <= 4; ++k)
        label(g, quarterLabels[k], 0, trunc(static_cast<float>(k) * d) + 4, k == 4 ? 13 : 12);
}
