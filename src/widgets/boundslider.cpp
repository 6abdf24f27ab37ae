#include "widgets/boundslider.h"

#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/latin1.h"

#include <cmath>
#include <vector>

// ---------------------------------------------------------------- bubble

PopupDisplayComponent::PopupDisplayComponent(juce::Slider& s)
    : owner(s), font(s.getLookAndFeel().getSliderPopupFont(s))
{
    setOpaque(false);
    setAlwaysOnTop(true);
    setAllowedPlacement(s.getLookAndFeel().getSliderPopupPlacement(s));
}

void PopupDisplayComponent::getContentSize(int& w, int& h)
{
    w = static_cast<int>(std::ceil(font.getStringWidthFloat(text))) + 18;
    h = static_cast<int>(font.getHeight() * 1.6f);
}

void PopupDisplayComponent::paintContent(juce::Graphics& g, int w, int h)
{
    g.setFont(font);
    g.setColour(owner.findColour(juce::TooltipWindow::textColourId, true));
    g.drawFittedText(text, juce::Rectangle<int>(w, h), juce::Justification::centred, 1);
}

// ---------------------------------------------------------------- helpers

bool slider_wheelOff()
{
    const Clocalprefs* prefs = root != nullptr ? root->guiprefs : nullptr;
    return prefs != nullptr && prefs->mousewheeloff != nullptr && prefs->mousewheeloff->value != 0;
}

juce::String slider_paramText(const Cparam& p, int i)
{
    // A text parameter holds up to max bytes; numbers need far less.
    std::vector<char> out(static_cast<size_t>(std::max(p.max, 0)) + 256, 0);
    if (i == p.value || p.kind == PARAM_STRING)
        p.getString(out.data());
    else
    {
        // A stand-in with the same display rule holds the other index, so
        // the bound parameter is never written, not even for a moment.
        Cparam shadow(p.name, p.kind, p.index);
        shadow.min = p.min;
        shadow.max = p.max;
        shadow.fmin = p.fmin;
        shadow.fmax = p.fmax;
        shadow.data = p.data;
        shadow.count = p.count;
        shadow.unit = p.unit;
        shadow.value = i;
        shadow.valid = true;
        shadow.getString(out.data());
    }
    juce::String text = latin1_toString(out.data());
    if (p.unit >= 0 && p.unit < static_cast<int>(std::size(unit)))
        text += unit[p.unit];
    return text;
}

// ---------------------------------------------------------------- BoundSlider

BoundSlider::BoundSlider(const juce::String& componentName, bool toFront)
    // Made without a text box: the framework's default one is a label built
    // and thrown away again for each of the surface's thousands of sliders.
    : juce::Slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox), bubbleToFront(toFront)
{
    setName(componentName);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
}

BoundSlider::~BoundSlider()
{
    if (bubble != nullptr && bubble->isOnDesktop())
        bubble->removeFromDesktop();
}

void BoundSlider::showParam(Cparam* p)
{
    setRange(0.0, static_cast<double>(p->valueCount() - 1), 1.0);
    setValue(p->value, juce::dontSendNotification);
}

bool BoundSlider::edit(juce::Slider* s)
{
    if (param == nullptr)
        return false;
    param->setInt(static_cast<int>(s->getValue()));
    return true;
}

juce::String BoundSlider::getTextFromValue(double v)
{
    if (param == nullptr)
        return juce::Slider::getTextFromValue(v);
    // Limited in double first: a value beyond int would not truncate.
    const double limited = juce::jlimit(-2147483648.0, 2147483647.0, std::isnan(v) ? 0.0 : v);
    return slider_paramText(*param, param->clamp(static_cast<int>(limited)));
}

void BoundSlider::mouseEnter(const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter(e);
    bubble->addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses
                         | juce::ComponentPeer::windowIgnoresMouseClicks
                         | juce::ComponentPeer::windowHasDropShadow);
    // Placed before it is shown, so it never appears where it does not belong.
    updateBubble(e.getScreenPosition());
    bubble->setVisible(true);
}

void BoundSlider::mouseDrag(const juce::MouseEvent& e)
{
    juce::Slider::mouseDrag(e);
    updateBubble(e.getScreenPosition());
}

void BoundSlider::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (slider_wheelOff())
        return;
    juce::Slider::mouseWheelMove(e, wheel);
    updateBubble(e.getScreenPosition());
}

void BoundSlider::mouseExit(const juce::MouseEvent& e)
{
    juce::Slider::mouseExit(e);
    bubble->setVisible(false);
    if (bubble->isOnDesktop())
        bubble->removeFromDesktop();
}

void BoundSlider::updateBubble(juce::Point<int> pointer)
{
    bubble->setText(getTextFromValue(getValue()));
    placeBubble(pointer);
    if (bubbleToFront)
        bubble->toFront(false);
    bubble->repaint();
}

void BoundSlider::placeBubble(juce::Point<int> pointer)
{
    bubble->setPosition(this);
    // The framework's bubble reaches a few pixels over the edge it points at.
    // Under the pointer it would take the pointer from the slider, whose exit
    // removes the bubble, whose removal gives the pointer back: a new window
    // at every turn. Pointing at the slider grown by that reach keeps the
    // bubble beside the slider.
    if (!bubble->getBounds().contains(pointer))
        return;
    constexpr int distance = 15, arrowLength = 10; // the framework's defaults
    bubble->setPosition(getScreenBounds().expanded(distance - arrowLength), distance, arrowLength);
}
