// Finding a show page's controls the way a user sees them: by their label.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The page's button labelled text, or nullptr.
inline juce::Button* buttonLabelled(juce::Component& page, const juce::String& text)
{
    for (auto* child : page.getChildren())
        if (auto* b = dynamic_cast<juce::Button*>(child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}
