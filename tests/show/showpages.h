// Finding a show page's controls the way a user sees them: by their label.
#pragma once

#include "model/os_msg.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The page's button labelled text, or nullptr.
inline juce::Button* buttonLabelled(juce::Component& page, const juce::String& text)
{
    for (auto* child : page.getChildren())
        if (auto* b = dynamic_cast<juce::Button*>(child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}

// The change record of p as the main view hands it to a page.
inline sMSG recordOf(Cparam* p, int nodeKind)
{
    sMSG m{};
    m.kind = MSG_NOTIFY;
    m.type = static_cast<uint8_t>(nodeKind);
    m.payload = p;
    return m;
}
