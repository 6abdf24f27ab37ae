/*
 * Raises the window at once and, if a mouse button is down, once more at the next release heard;
 * waiting tells whether the global listener is registered, so it is added only once.
 */
#include "widgets/frontafterpress.h"

FrontAfterPress::FrontAfterPress(juce::Component& w) : window(w) {}

FrontAfterPress::~FrontAfterPress() { stopWaiting(); }

void FrontAfterPress::bringToFront()
{
    window.toFront(true);
    if (waiting || !juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;
    // The release is heard wherever it happens: the press was made in
    // another window.
    juce::Desktop::getInstance().addGlobalMouseListener(this);
    waiting = true;
}

void FrontAfterPress::mouseUp(const juce::MouseEvent&)
{
    // Unregistered first, so one wait ends in at most one raise.
    stopWaiting();
    if (window.isShowing())
        window.toFront(true);
}

void FrontAfterPress::stopWaiting()
{
    if (!waiting)
        return;
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
    waiting = false;
}
