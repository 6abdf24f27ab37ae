#include "channel/PagePlace.h"

PagePlace::PagePlace(const juce::String& pageName, Maker maker) : juce::Component(pageName), make(std::move(maker)) {}

PagePlace::~PagePlace() { reset(); }

juce::Component& PagePlace::page()
{
    if (built == nullptr)
    {
        built = make();
        place();
    }
    return *built;
}

void PagePlace::reset()
{
    if (built != nullptr)
        removeChildComponent(built.get());
    built.reset();
}

void PagePlace::resized()
{
    if (built != nullptr)
        built->setBounds(getLocalBounds());
}

void PagePlace::visibilityChanged()
{
    if (isVisible())
        page();
    place();
}

// The frame's own order: the page gets its parent before it is made
// visible, and is hidden before it loses it.
void PagePlace::place()
{
    if (built == nullptr)
        return;
    if (isVisible())
    {
        built->setBounds(getLocalBounds());
        addChildComponent(*built);
        built->setVisible(true);
    }
    else
    {
        built->setVisible(false);
        removeChildComponent(built.get());
    }
}
