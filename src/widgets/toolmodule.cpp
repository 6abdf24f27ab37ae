#include "widgets/toolmodule.h"

namespace
{
constexpr int border = 2;
}

void toolmodule_paintFrame(juce::Graphics& g, const juce::Component& module)
{
    g.fillAll(juce::Colour(0xff111111));
    g.setColour(juce::Colour(0xffbdbbba));
    g.drawRect(module.getLocalBounds(), border);
}

juce::Rectangle<int> toolmodule_inner(const juce::Component& module) { return module.getLocalBounds().reduced(border); }

int toolmodule_tabStep(const juce::KeyPress& key)
{
    if (key.getModifiers() != juce::ModifierKeys(juce::ModifierKeys::shiftModifier))
        return 0;
    const int code = key.getKeyCode();
    return code == juce::KeyPress::rightKey ? 1 : code == juce::KeyPress::leftKey ? -1 : 0;
}
