// The call-out boxes the pop-ups open on the desktop, for the tests that
// click a button and look at what opened.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

inline std::vector<juce::CallOutBox*> callout_boxes()
{
    std::vector<juce::CallOutBox*> boxes;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
            boxes.push_back(box);
    return boxes;
}

// The box's content of type T, or null.
template <class T> T* callout_content(juce::CallOutBox* box)
{
    for (auto* child : box->getChildren())
        if (auto* content = dynamic_cast<T*>(child))
            return content;
    return nullptr;
}

// Ends every box; they go once the message loop has run.
inline void callout_closeAll()
{
    for (auto* box : callout_boxes())
        box->exitModalState(0);
}
