// The call-out boxes a test opened: the content of one, and closing all.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the open call-out box of type T, or null.
template <class T> T* callouts_find()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
            for (juce::Component* c : box->getChildren())
                if (auto* content = dynamic_cast<T*>(c))
                    return content;
    return nullptr;
}

// Ends every open call-out box; they go once the message loop has run.
inline void callouts_closeAll()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
            box->exitModalState(0);
}
