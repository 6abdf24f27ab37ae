/*
 * Sets up the two kinds of window whose size rules do not fit in a table row: the RTA window with
 * its limits, and the user windows that wrap a scrolled section.
 */
#include "ToolWindows.h"
#include "windowstate.h"

#include "model/guiprefs.h"
#include "model/root.h"

RtaWindow::RtaWindow() : ToolWindow(winstate::rta)
{
    const bool compact = root->guiprefs->rtacompact->value != 0;
    setResizable(true, true);
    // Both pairs of minimums lie below the row's 780 by 430, so the base size is valid either way.
    setResizeLimits(compact ? 300 : 680, compact ? 100 : 240, maximumSize, maximumSize);
}

namespace
{
constexpr int sectionScrollBarThickness = 16;
}

// Number 1 gives entry 18, number 2 the spill's entry 28.
UserWindow::UserWindow(int windowNumber, const juce::String& title)
    : ToolWindow(windowNumber == dcaSpill ? winstate::dcaspill : winstate::user1 + windowNumber, title),
      number(windowNumber)
{
    frame.setScrollBarThickness(sectionScrollBarThickness);
    frame.setWantsKeyboardFocus(false);
    frame.getHorizontalScrollBar().setColour(juce::ScrollBar::thumbColourId, juce::Colour(0xff63a9ff));
}

void UserWindow::showSection(juce::Component& section)
{
    // Both calls leave ownership with others. The section must be in the frame before
    // fitSection(), which reads it from there.
    frame.setViewedComponent(&section, false);
    setContentNonOwned(&frame, false);
    fitSection(false);
}

void UserWindow::fitSection(bool keepRightEdge)
{
    const juce::Component* section = frame.getViewedComponent();
    if (section == nullptr)
        return;
    const auto old = getBounds();
    const auto usable = windowstate_usableArea(old);
    const int width = section->getWidth() + 2;
    // The bar that scrolls the section sideways lies below it.
    const int bar = width > usable.getWidth() ? frame.getScrollBarThickness() : 0;
    juce::Rectangle<int> wanted(old.getX(), old.getY(), width, section->getHeight() + getTitleBarHeight() + 2 + bar);
    if (keepRightEdge)
        wanted.setX(old.getRight() - width);
    setBounds(windowstate_onScreen(wanted, usable));
}
