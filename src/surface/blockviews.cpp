/*
 * Draws the miniature equaliser, dynamics and pan views of a strip and handles clicks on them. A
 * BlockSwitch shares its painting with the meter bar beneath it: coverBar renders the overlapping
 * part into an image for the bar, and paintButton then leaves those rows to the bar when it can
 * draw them. The blockview functions style the parts once and are called again to show new
 * parameter values. Switches are held rather than bound, so their lit state must be refreshed
 * through blockview_hold or blockview_clicked.
 */
#include "surface/blockviews.h"

#include "model/root.h"
#include "pageapi/ChannelEditorTarget.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

namespace
{
using juce::Colour;

constexpr int lastInput = 31;
constexpr int lastSelectable = 71;

const Colour accent(0xff63a9ff);
const Colour offGrey(0xff808080);
const Colour transparent(0x00000000);

// A missing parameter counts as off, as does a value other than exactly 1.
bool isOn(const Cparam* p) { return p != nullptr && p->value == 1; }
} // namespace

juce::Rectangle<int> BlockSwitch::blankArea() const
{
    // For a height of 40, the one-pixel inset leaves rows 1 to 38 and trimming 19 more leaves rows
    // 20 to 38; row 39 stays out because the frame is there.
    const int h = getHeight();
    return getLocalBounds().reduced(1).withTrimmedTop(h / 2 - 1);
}

// Asked at meter rate: the bar's meter is the switch's neighbour.
juce::Rectangle<int> BlockSwitch::barAreaWhole() const
{
    if (bar == nullptr)
        return {};
    // When meter and switch share a parent, plain offsets are enough: a bar at x 2 in a meter at
    // 30, under a switch at 10, lies at 22. Otherwise getLocalArea walks the component tree.
    const juce::Component* meter = bar->getParentComponent();
    if (meter != nullptr && meter->getParentComponent() == getParentComponent())
        return bar->getBounds() + meter->getPosition() - getPosition();
    return getLocalArea(bar, bar->getLocalBounds());
}

juce::Rectangle<int> BlockSwitch::barArea() const { return barAreaWhole().getIntersection(getLocalBounds()); }

void BlockSwitch::coverBar(bool isMouseOverButton, bool isButtonDown)
{
    const juce::Rectangle<int> area = barArea();
    // A bar that is missing or reaches outside the switch gets no picture, and an older one is
    // withdrawn so that it cannot linger.
    if (area.isEmpty() || area != barAreaWhole())
    {
        if (bar != nullptr)
            bar->setOverlay({}, *this);
        return;
    }
    juce::Image picture(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g(picture);
        // Moves the area's corner to the image's origin. The base class paints here, since this
        // class's paintButton would call coverBar again.
        g.setOrigin(-area.getPosition());
        kButton::paintButton(g, isMouseOverButton, isButtonDown);
    }
    bar->setOverlay(picture, *this);
}

void BlockSwitch::visibilityChanged()
{
    if (!isVisible() && bar != nullptr)
        bar->setOverlay({}, *this);
    kButton::visibilityChanged();
}

// The bar's picture of the switch is renewed at each paint that reaches
// beyond the bar (the switch's own repaints); a new one shows with the
// bar's next paint.
void BlockSwitch::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    const juce::Rectangle<int> clip = g.getClipBounds();
    if (blankArea().contains(clip))
        return;
    const bool barDraws = bar != nullptr && bar->drawsOverlay(g);
    const juce::Rectangle<int> area = barArea();
    if (barDraws && area.contains(clip))
        return;
    coverBar(isMouseOverButton, isButtonDown);
    const juce::Graphics::ScopedSaveState saved(g);
    // Without this the translucent light would be blended twice over the bar, once here and once
    // by the overlay.
    if (barDraws)
        g.excludeClipRegion(area);
    kButton::paintButton(g, isMouseOverButton, isButtonDown);
}

void blockview_styleSwitch(kButton& b)
{
    setTextButtonColours(b, transparent, transparent, accent, transparent);
    b.setButtonText({});
}

void blockview_styleEqGraph(CeqCurve& graph)
{
    graph.setInterceptsMouseClicks(false, false);
    graph.fillMode = 0;
    for (Colour& c : graph.curveStroke)
        c = accent;
    for (Colour& c : graph.curveFill)
        c = accent;
}

void blockview_styleDynamics(DynamicsBlockView& view)
{
    view.graph.setInterceptsMouseClicks(false, false);
    blockview_styleSwitch(view.onSwitch);
}

void blockview_showCurveState(Cdyngraph& graph, bool on)
{
    graph.line = on ? accent : offGrey;
    graph.strokeWidth = on ? 2.2f : 1.0f;
}

void blockview_showBlockState(DynamicsBlockView& view, Cparam* on)
{
    blockview_hold(view.onSwitch, on);
    blockview_showCurveState(view.graph, isOn(on));
}

std::unique_ptr<kFader> blockview_makePanBar()
{
    auto bar = std::make_unique<kFader>(kFaderVertical);
    // LinearBar is the framework's horizontal bar style, so it is set after construction to
    // replace the style chosen there.
    bar->setSliderStyle(juce::Slider::LinearBar);
    bar->setViewportIgnoreDragFlag(true);
    look::setColours(*bar, { { juce::Slider::backgroundColourId, transparent },
                             { juce::Slider::rotarySliderFillColourId, accent },
                             { juce::Slider::rotarySliderOutlineColourId, Colour(0xff4b4b4b) } });
    return bar;
}

void blockview_bindBar(kFader& bar, Cparam* p)
{
    bar.setParam(p);
    if (p == nullptr)
        bar.param = nullptr;
    bar.setVisible(p != nullptr);
}

void blockview_bindPan(kFader& bar, Cparam* pan)
{
    blockview_bindBar(bar, pan);
    // With a max of 1023 the middle is 1024 / 2 = 512.
    if (pan != nullptr)
        bar.setDoubleClickReturnValue(true, static_cast<double>((pan->max + 1) / 2));
}

void blockview_calcEq(CeqCurve& graph, int strip)
{
    // An index out of range or a strip without an equaliser leaves the graph as it was.
    const Cchannel* channel = strip >= 0 && strip < Croot::stripCount ? root->strips[strip] : nullptr;
    if (channel == nullptr || channel->eq == nullptr)
        return;
    const Cchpeq* eq = channel->eq;
    // Bit 0 is the equaliser and bit 1 the high-pass, so both on gives 3 and the high-pass alone
    // 2. Strips above 31 never touch the preamp.
    int mode = isOn(eq->on) ? 1 : 0;
    if (strip <= lastInput)
    {
        graph.setHpfCoeffs(strip, 0, channel->preamp->hpf->getFloat());
        mode |= isOn(channel->preamp->hpon) ? 2 : 0;
    }
    for (int i = 0; i < eq->bandCount; ++i)
    {
        const Cpeqband* b = eq->bands[i];
        graph.setCoeffs(strip, i, b->type->value, b->f->getFloat(), b->g->getFloat(), b->q->getFloat());
    }
    graph.mode = mode;
    graph.repaint();
}

void blockview_clicked(juce::Button& b, Cparam* p, MainView* owner, int tab, int strip)
{
    const juce::ModifierKeys keys = juce::ModifierKeys::currentModifiers;
    if (keys.isCommandDown() || keys.isPopupMenu())
    {
        if (p != nullptr)
            p->setInt(p->clamp(1 - p->value));
        // The switch is not bound, so its lit state is set from the parameter here; without a
        // parameter it goes dark.
        b.setToggleState(isOn(p), juce::dontSendNotification);
        return;
    }
    ChannelEditorTarget* editor = owner != nullptr ? owner->channelEditor() : nullptr;
    if (tab >= 0 && editor != nullptr)
        editor->selectTab(tab);
    // Out-of-range strips are pulled to the nearest end: -1 selects 0 and 75 selects 71.
    root->stat->selidx->setInt(std::clamp(strip, 0, lastSelectable));
}
