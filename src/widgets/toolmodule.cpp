/*
 * Gives tool windows a common frame, keyboard stepping through their tabs and a picture toggle on
 * each tab. A key goes from toolmodule_stepTab to toolmodule_tabStep, which turns it into a
 * direction. TabToggles is filled by one call of add, after the tabs exist; showPressed and tabOf
 * then go by the position in its list, which equals the tab index.
 */
#include "widgets/toolmodule.h"

#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"

#include <algorithm>
#include <numeric>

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

// Reduced by the same border the frame is drawn with, so children laid out in this area leave the
// frame visible.
juce::Rectangle<int> toolmodule_inner(const juce::Component& module) { return module.getLocalBounds().reduced(border); }

int toolmodule_tabStep(const juce::KeyPress& key)
{
    // A mouse button held down while the key goes does not make it another key.
    if (key.getModifiers().withoutMouseButtons() != juce::ModifierKeys(juce::ModifierKeys::shiftModifier))
        return 0;
    const int code = key.getKeyCode();
    return code == juce::KeyPress::rightKey ? 1 : code == juce::KeyPress::leftKey ? -1 : 0;
}

bool toolmodule_stepTab(const juce::KeyPress& key, juce::TabbedComponent& tabs, int count)
{
    const int step = toolmodule_tabStep(key);
    if (step == 0)
        return false;
    const int next = tabs.getCurrentTabIndex() + step;
    // The tab bar takes an index out of range for "no tab at all".
    if (next >= 0 && next < count)
        tabs.setCurrentTabIndex(next, true);
    // The key counts as used at the ends too: with 3 tabs and the last one current, Shift+Right
    // gives next 3, which is not selected, and the result is still true.
    return true;
}

std::vector<int> toolmodule_framesInOrder(int count)
{
    // A negative count gives an empty list; cast without the clamp it would become a huge size.
    std::vector<int> frames(static_cast<size_t>(std::max(0, count)));
    std::iota(frames.begin(), frames.end(), 0);
    return frames;
}

void TabToggles::add(juce::TabbedComponent& tabs, const TabPictures& pictures, juce::Button::Listener& listener)
{
    for (size_t t = 0; t < pictures.frames.size(); ++t)
    {
        const juce::Image normal = artwork_frame(pictures.sheet, pictures.frames[t]);
        // litFrames must be empty or at least as long as frames, since the same t indexes both.
        const int litFrame = pictures.litFrames.empty() ? pictures.frames[t] : pictures.litFrames[t];
        const juce::Image lit = artwork_frame(pictures.litSheet, litFrame);
        auto* toggle = new iButton();
        toggle->setImages(true, true, true, normal, pictures.restingOpacity, {}, normal, pictures.overOpacity, {}, lit,
                          1.0f, {});
        toggle->setSize(pictures.size, pictures.size);
        toggle->addListener(&listener);
        // The tab button takes ownership here, so the pointer kept below is valid only as long as
        // that tab button. The size is set beforehand because the tab lays out its extra component
        // by it.
        tabs.getTabbedButtonBar().getTabButton(static_cast<int>(t))->setExtraComponent(toggle,
                                                                                       juce::TabBarButton::beforeText);
        toggles.push_back(toggle);
    }
}

void TabToggles::showPressed(int tab) const
{
    // A tab of -1 releases every toggle.
    for (int t = 0; t < count(); ++t)
        toggles[static_cast<size_t>(t)]->setToggleState(t == tab, juce::dontSendNotification);
}

int TabToggles::tabOf(const juce::Button* b) const
{
    const auto found = std::find(toggles.begin(), toggles.end(), b);
    return found == toggles.end() ? -1 : static_cast<int>(found - toggles.begin());
}
