// The scrolling frame of the strip area. It follows the framework's viewport
// (a clipping holder, two scroll bars, the visible-area bookkeeping) but
// scrolls by wheel and by drag only while ctrl, alt or command is held, so
// that plain wheel and drag gestures stay with the faders and knobs inside,
// and it never takes keyboard focus or handles keys.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
class kViewport : public Component, private ComponentListener, private ScrollBar::Listener
{
public:
    kViewport();
    ~kViewport() override;

    virtual void visibleAreaChanged(const Rectangle<int>& newVisibleArea);
    virtual void viewedComponentChanged(Component* newViewedComponent);

    void setViewedComponent(Component* newViewedComponent, bool deleteWhenNoLongerNeeded = true);
    Component* getViewedComponent() const noexcept { return contentComp.get(); }

    void setViewPosition(int x, int y);
    void setViewPosition(Point<int> newPosition);
    Point<int> getViewPosition() const noexcept { return lastVisibleArea.getPosition(); }
    Rectangle<int> getViewArea() const noexcept { return lastVisibleArea; }

    void setScrollBarsShown(bool showVertical, bool showHorizontal, bool allowVerticalWithoutBar = false,
                            bool allowHorizontalWithoutBar = false);
    // 0 or less goes back to the look-and-feel's width.
    void setScrollBarThickness(int thickness);
    int getScrollBarThickness() const noexcept { return scrollBarThickness; }
    // Shown bars lie over the content's edge instead of taking room from it,
    // so that the whole height (or width) of the content stays in view.
    void setScrollBarsOverContent(bool over);
    void setSingleStepSizes(int stepX, int stepY);
    // Creates the drag-to-scroll listener once; it cannot be switched off.
    void setScrollOnDragEnabled();
    bool isScrollOnDragEnabled() const noexcept { return dragToScroll != nullptr; }

    ScrollBar& getVerticalScrollBar() noexcept { return verticalScrollBar; }
    ScrollBar& getHorizontalScrollBar() noexcept { return horizontalScrollBar; }
    Component& getContentHolder() noexcept { return contentHolder; }

    void resized() override;
    void lookAndFeelChanged() override;
    bool keyPressed(const KeyPress&) override;
    void mouseWheelMove(const MouseEvent& e, const MouseWheelDetails& wheel) override;

    // True when ctrl, alt or command is held: the gestures that scroll.
    static bool isScrollModifier(const ModifierKeys& mods);

private:
    class DragToScrollListener;

    void componentMovedOrResized(Component&, bool wasMoved, bool wasResized) override;
    void scrollBarMoved(ScrollBar* bar, double newRangeStart) override;
    void deleteOrRemoveContentComp();
    void updateVisibleArea();
    // Opaque while an opaque content fills the whole frame: what lies behind
    // the frame is then not painted at every change inside it. The content's
    // own flag is read whenever it is viewed, moved or resized.
    void coverIfContentCovers();
    // An axis scrolls only through its bar or where scrolling without one
    // is allowed, by wheel and by drag alike.
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    // Whether the wheel found something to scroll.
    bool scrollByWheel(const MouseEvent& e, const MouseWheelDetails& wheel);
    Point<int> viewportPosToCompPos(Point<int> pos) const;

    WeakReference<Component> contentComp;
    Rectangle<int> lastVisibleArea;
    int scrollBarThickness = 0;
    int singleStepX = 16;
    int singleStepY = 16;
    bool showHScrollbar = true;
    bool showVScrollbar = true;
    bool deleteContent = true;
    bool customScrollBarThickness = false;
    bool allowScrollingWithoutScrollbarV = false;
    bool allowScrollingWithoutScrollbarH = false;
    Component contentHolder;
    bool barsOverContent = false;
    ScrollBar verticalScrollBar{ true };
    ScrollBar horizontalScrollBar{ false };
    std::unique_ptr<DragToScrollListener> dragToScroll;

    JUCE_DECLARE_NON_COPYABLE(kViewport)
};
} // namespace juce
