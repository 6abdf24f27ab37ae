/*
 * Builds the bound linear fader and the effect-page fader that draws itself from pictures. An
 * FxFader picks a row of fadLayouts by its type; binding a parameter sizes the inner kFader from
 * that row and derives the pixels per step. The inner kFader handles the mouse, while paint reads
 * the parameter's value afresh and places the cap from it. shownValue therefore follows the
 * parameter only as often as the component is painted.
 */
#include "widgets/fadercontrol.h"

#include "model/logic.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/lookandfeel.h"

namespace
{
using juce::Colour;

// ---------------------------------------------------------------- FxFader layouts

struct FadLayout
{
    int width;  // inner fader
    int height;
    int top;
    int travel; // of the painted cap, in pixels
    const char* scale; // picture at (0, 0), or null
    const char* cap;   // picture at (capLeft, cap offset + capDown), or null
    int capLeft;
    // Added to the cap offset when drawing: type 8 moves its cap picture from y 4 at the top value
    // to y 146 at the bottom.
    int capDown;
};

constexpr int lastFadType = 11;

const FadLayout fadLayouts[lastFadType + 1] = {
    { 0, 0, 0, 82, nullptr, nullptr, 0, 0 },              // 0: hidden by setParam
    { 12, 82, 0, 64, nullptr, nullptr, 0, 0 },            // 1
    { 17, 182, 0, 150, nullptr, nullptr, 0, 0 },          // 2
    { 19, 126, 0, 102, "fxscale3", "fxcap3", 0, 0 },      // 3
    { 19, 126, 0, 102, nullptr, "fxcap3", 0, 0 },         // 4: the page draws the scale
    { 47, 114, 0, 96, "fxscale5", "fxcap5", 0, 0 },       // 5
    { 47, 114, 0, 96, "fxscale6", "fxcap5", 0, 0 },       // 6
    { 47, 114, 0, 96, "fxscale7", "fxcap5", 0, 0 },       // 7
    { 41, 180, 10, 142, "fxscale8", "fxcap8", 8, 4 },     // 8
    { 41, 154, 10, 116, "fxscale9", "fxcap8", 9, 4 },     // 9
    { 0, 0, 0, 82, nullptr, nullptr, 0, 0 },              // 10
    { 20, 146, 8, 109, "fxscale11", "fxcap11", 0, 0 },    // 11
};

bool paintsPictures(FadType type) { return type >= 3 && type <= lastFadType; }

// Zero or negative steps give 0, which avoids a division by zero and leaves the cap at offset 0.
float perStep(int travel, int steps) { return steps > 0 ? static_cast<float>(travel) / static_cast<float>(steps) : 0.0f; }

void drawPicture(juce::Graphics& g, const char* name, int x, int y)
{
    if (name != nullptr)
        g.drawImageAt(artwork_image(name), x, y);
}
} // namespace

// ---------------------------------------------------------------- kFader

kFader::kFader(kFaderType faderType) : BoundSlider("kFader", true), type(faderType)
{
    bubble = std::make_unique<FaderPopupDisplayComponent>(*this);
    setSliderStyle(type == kFaderHorizontal ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
    setRange(0.0, 4096.0, 1.0);
    // The black background is the look's own.
    look::setColours(*this, { { juce::Slider::thumbColourId, Colour(type == kFaderEffect ? 0x00000000 : 0xff212121) },
                              { juce::Slider::trackColourId, Colour(0xff212121) },
                              { juce::Slider::rotarySliderOutlineColourId, Colour(0xff4b4b4b) } });
    setSliderSnapsToMousePosition(false);
    setVelocityBasedMode(false);
    setVelocityModeParameters(0.2, 1, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    setDoubleClickReturnValue(false, 0.0);
    setScrollWheelEnabled(true);
    setMouseDragSensitivity(250);
    // The slider listens to itself, so its changes arrive in sliderValueChanged.
    addListener(this);
}

void kFader::setParam(Cparam* p)
{
    // Assigned before the null test so that null unbinds; the displayed value and visibility then
    // stay as they were.
    param = p;
    if (p == nullptr)
        return;
    showParam(p);
    setVisible(true);
}

void kFader::sliderValueChanged(juce::Slider* s)
{
    // A named local, so it lives until edit returns; the other fader types hand it null.
    const LinkedEdit mark(type == kFaderEffect ? param : nullptr);
    edit(s);
}

// ---------------------------------------------------------------- FxFader

FxFader::FxFader(FadType fadType, int steps, int)
    : type(fadType), topValue(steps),
      pixelsPerStep(paintsPictures(fadType) ? perStep(fadLayouts[fadType].travel, steps) : 0.0f)
{
    addAndMakeVisible(fader);
}

void FxFader::setParam(Cparam* p)
{
    // Null returns early here, so unlike kFader::setParam it keeps the previous binding.
    if (p == nullptr || type > lastFadType)
        return;
    if (type == 0)
    {
        setVisible(false);
        return;
    }
    // A negative type gets an all-zero layout instead of indexing before the table.
    const FadLayout layout = type < 0 ? FadLayout{ 0, 0, 0, 0, nullptr, nullptr, 0, 0 } : fadLayouts[type];
    innerWidth = layout.width;
    innerHeight = layout.height;
    innerTop = layout.top;
    topValue = p->stepCount();
    shownValue = 0;
    pixelsPerStep = perStep(layout.travel, topValue - bottomValue);
    repaint();
    fader.setParam(p);
    fader.setBounds(0, innerTop, innerWidth, innerHeight);
}

int FxFader::capOffset() const
{
    // Adding 0.5 before the cast rounds offsets that aren't negative. With travel 102 and 4 steps,
    // a step is 25.5 pixels: value 1 gives 76.5 + 0.5 = 77, value 4 gives 0.
    return static_cast<int>(static_cast<float>(topValue - shownValue) * pixelsPerStep + 0.5f);
}

void FxFader::paint(juce::Graphics& g)
{
    if (fader.param != nullptr)
        shownValue = fader.param->value;
    // jlimit needs its lower bound no greater than its upper, hence the max for a negative
    // topValue.
    shownValue = juce::jlimit(bottomValue, std::max(bottomValue, topValue), shownValue);
    if (!paintsPictures(type))
        return;
    const FadLayout& layout = fadLayouts[type];
    drawPicture(g, layout.scale, 0, 0);
    drawPicture(g, layout.cap, layout.capLeft, capOffset() + layout.capDown);
}
