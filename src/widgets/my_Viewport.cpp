// GCC 12 takes the framework's listener list, which links a stack iterator
// into the list for the length of a call and unlinks it after, for a
// dangling pointer once the momentum timer's call is inlined here. The
// pragma has to precede the framework headers to cover them.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
#include "my_Viewport.h"

#include <cmath>

namespace juce
{
namespace
{
using DragPosition = AnimatedPosition<AnimatedPositionBehaviours::ContinuousWithMomentum>;

constexpr float dragThreshold = 8.0f;

// A wheel delta in pixels: 14 steps per unit, at least one pixel, rounded
// to the nearest (ties to even).
int wheelDistance(float delta, int step)
{
    // Zero has to leave first, or the one pixel minimum below would scroll an axis the wheel did
    // not touch.
    if (delta == 0.0f)
        return 0;
    // With a step of 16, a delta of 0.1 gives 22.4 and so 22 pixels, while 0.001 gives 0.224 and
    // is raised to 1, keeping fine wheels from standing still.
    float d = delta * 14.0f * static_cast<float>(step);
    d = d < 0.0f ? std::min(d, -1.0f) : std::max(d, 1.0f);
    return static_cast<int>(std::nearbyint(d));
}
} // namespace

// Follows the mouse over the content and everything in it: a modifier drag
// of more than 8 pixels moves the view with the pointer, and on release the
// view glides on with the framework's momentum.
class kViewport::DragToScrollListener : private MouseListener, private DragPosition::Listener
{
public:
    explicit DragToScrollListener(kViewport& v) : viewport(v)
    {
        // The true flag also brings the events of components nested in the holder, so a drag may
        // begin on any control in the content.
        viewport.contentHolder.addMouseListener(this, true);
        offsetX.addListener(this);
        offsetY.addListener(this);
    }

    // Needs the content holder alive, so this object must go before it.
    ~DragToScrollListener() override { viewport.contentHolder.removeMouseListener(this); }

    bool isDragging() const { return dragging; }

private:
    // An axis that cannot scroll keeps its place: a strip area a few
    // pixels higher than its frame must not slide up under a drag.
    void positionChanged(DragPosition&, double) override
    {
        // Both axes are worked out from the place where the drag began, whichever offset changed.
        // The view moves against the pointer: from 100, a drag of 30 to the right gives 70.
        // setViewPosition limits the result to the content.
        const auto now = viewport.getViewPosition();
        const auto moved = originalViewPos - Point<int>(static_cast<int>(offsetX.getPosition()),
                                                        static_cast<int>(offsetY.getPosition()));
        viewport.setViewPosition(viewport.canScrollHorizontally() ? moved.x : now.x,
                                 viewport.canScrollVertically() ? moved.y : now.y);
    }

    // A press counts one more touch. A release can be lost (the pressed
    // control is deleted during the drag), which would leave the count
    // above one for good and end drag-scrolling; so the count never goes
    // beyond the pointers the desktop sees pressed.
    void mouseDown(const MouseEvent&) override
    {
        // After a lost release the count is still 1; the next single press gives min(2, 1) = 1 and
        // dragging works on. Two pressed pointers give 2, which mouseDrag ignores.
        touches = jmin(touches + 1, jmax(1, Desktop::getInstance().getNumDraggingMouseSources()));
    }

    void mouseDrag(const MouseEvent& e) override
    {
        // The modifier is looked at on every move, so letting go of it holds the view still until
        // it is pressed again or the button is released.
        if (touches != 1 || !isScrollModifier(e.mods))
            return;
        // Measured in the viewport's coordinates, whichever nested component the event came from.
        const auto offset = e.getEventRelativeTo(&viewport).getOffsetFromDragStart().toFloat();
        if (!dragging)
        {
            // The distance is the straight line from the press: (5, 6) is about 7.8 and does not
            // start a drag, (6, 6) is about 8.5 and does.
            if (offset.getDistanceFromOrigin() <= dragThreshold)
                return;
            dragging = true;
            // Stored before the offsets are zeroed: setPosition ends a glide still running and can
            // call positionChanged, which counts from this place.
            originalViewPos = viewport.getViewPosition();
            offsetX.setPosition(0.0);
            offsetX.beginDrag();
            offsetY.setPosition(0.0);
            offsetY.beginDrag();
        }
        offsetX.drag(offset.x);
        offsetY.drag(offset.y);
    }

    void mouseUp(const MouseEvent&) override
    {
        // A release without a counted press is ignored, so the count cannot go negative.
        if (touches <= 0)
            return;
        if (--touches == 0 && dragging)
        {
            // Ending the drag starts the glide, which goes on calling positionChanged after the
            // button is up.
            offsetX.endDrag();
            offsetY.endDrag();
            dragging = false;
        }
    }

    kViewport& viewport;
    DragPosition offsetX;
    DragPosition offsetY;
    Point<int> originalViewPos;
    int touches = 0;
    bool dragging = false;
};

kViewport::kViewport()
{
    addAndMakeVisible(contentHolder);
    // The holder and the viewport take no clicks themselves but let their children have them, so
    // empty areas pass the mouse to what lies behind.
    contentHolder.setInterceptsMouseClicks(false, true);
    scrollBarThickness = getLookAndFeel().getDefaultScrollbarWidth();
    setInterceptsMouseClicks(false, true);
    setWantsKeyboardFocus(false);
    for (auto* bar : { &verticalScrollBar, &horizontalScrollBar })
    {
        // The bars start hidden; updateVisibleArea decides when they show.
        addChildComponent(bar);
        bar->addListener(this);
    }
    resized();
}

kViewport::~kViewport()
{
    // The drag listener goes first: it unregisters from the content holder, and a running glide
    // must not move content that is being deleted.
    dragToScroll.reset();
    deleteOrRemoveContentComp();
}

void kViewport::visibleAreaChanged(const Rectangle<int>&) {}

void kViewport::viewedComponentChanged(Component*) {}

// Shared by wheel and drag, and any one of the keys is enough. Shift alone does not scroll; it
// only turns the wheel sideways in scrollByWheel.
bool kViewport::isScrollModifier(const ModifierKeys& mods)
{
    return mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown();
}

void kViewport::deleteOrRemoveContentComp()
{
    Component* old = contentComp.get();
    if (old == nullptr)
        return;
    // The content is unhooked before it is deleted or removed, so that no callback on the way
    // reaches a viewport still pointing at it.
    old->removeComponentListener(this);
    contentComp = nullptr;
    if (deleteContent)
        delete old;
    else
        contentHolder.removeChildComponent(old);
}

void kViewport::setViewedComponent(Component* newViewedComponent, bool deleteWhenNoLongerNeeded)
{
    // Setting the same component again changes nothing, not even who deletes it.
    if (contentComp.get() == newViewedComponent)
        return;
    deleteOrRemoveContentComp();
    contentComp = newViewedComponent;
    deleteContent = deleteWhenNoLongerNeeded;
    if (newViewedComponent != nullptr)
    {
        contentHolder.addAndMakeVisible(newViewedComponent);
        // The move to the top left comes before the viewport listens to the content, so it causes
        // no layout of its own; the call at the end does one for all.
        setViewPosition({});
        newViewedComponent->addComponentListener(this);
    }
    viewedComponentChanged(newViewedComponent);
    updateVisibleArea();
}

// Needs content; both callers check for it. A holder 100 wide over content 300 wide allows x from
// -200 to 0, so a wanted 250 ends at -200. Content narrower than the holder stays at 0.
Point<int> kViewport::viewportPosToCompPos(Point<int> pos) const
{
    const auto* content = contentComp.get();
    return { jlimit(jmin(0, contentHolder.getWidth() - content->getWidth()), 0, -pos.x),
             jlimit(jmin(0, contentHolder.getHeight() - content->getHeight()), 0, -pos.y) };
}

void kViewport::setViewPosition(int x, int y) { setViewPosition({ x, y }); }

// Only moves the content. The scroll bars and the visible area follow through
// componentMovedOrResized.
void kViewport::setViewPosition(Point<int> newPosition)
{
    if (auto* content = contentComp.get())
        content->setTopLeftPosition(viewportPosToCompPos(newPosition));
}

void kViewport::setScrollBarsShown(bool showVertical, bool showHorizontal, bool allowVerticalWithoutBar,
                                   bool allowHorizontalWithoutBar)
{
    // Stored without a new layout, because these two are read only when something asks to scroll.
    allowScrollingWithoutScrollbarV = allowVerticalWithoutBar;
    allowScrollingWithoutScrollbarH = allowHorizontalWithoutBar;
    if (showVScrollbar != showVertical || showHScrollbar != showHorizontal)
    {
        showVScrollbar = showVertical;
        showHScrollbar = showHorizontal;
        updateVisibleArea();
    }
}

void kViewport::setScrollBarsOverContent(bool over)
{
    if (barsOverContent == over)
        return;
    barsOverContent = over;
    updateVisibleArea();
}

void kViewport::setScrollBarThickness(int thickness)
{
    // Zero or less returns to the look and feel's width, which lookAndFeelChanged then keeps
    // following.
    customScrollBarThickness = thickness > 0;
    const int newThickness = thickness > 0 ? thickness : getLookAndFeel().getDefaultScrollbarWidth();
    if (scrollBarThickness != newThickness)
    {
        scrollBarThickness = newThickness;
        updateVisibleArea();
    }
}

void kViewport::setSingleStepSizes(int stepX, int stepY)
{
    if (singleStepX != stepX || singleStepY != stepY)
    {
        singleStepX = stepX;
        singleStepY = stepY;
        updateVisibleArea();
    }
}

void kViewport::setScrollOnDragEnabled()
{
    if (dragToScroll == nullptr)
        dragToScroll = std::make_unique<DragToScrollListener>(*this);
}

void kViewport::resized() { updateVisibleArea(); }

void kViewport::componentMovedOrResized(Component&, bool, bool) { updateVisibleArea(); }

void kViewport::lookAndFeelChanged()
{
    if (!customScrollBarThickness)
    {
        scrollBarThickness = getLookAndFeel().getDefaultScrollbarWidth();
        resized();
    }
}

bool kViewport::keyPressed(const KeyPress&) { return false; }

void kViewport::scrollBarMoved(ScrollBar* bar, double newRangeStart)
{
    const int start = static_cast<int>(std::nearbyint(newRangeStart));
    if (bar == &horizontalScrollBar)
        setViewPosition(start, getViewPosition().y);
    else if (bar == &verticalScrollBar)
        setViewPosition(getViewPosition().x, start);
}

void kViewport::mouseWheelMove(const MouseEvent& e, const MouseWheelDetails& wheel)
{
    // Without a modifier the base class passes the wheel on to the parent, so an outer view can
    // use it.
    if (!isScrollModifier(e.mods))
    {
        Component::mouseWheelMove(e, wheel);
        return;
    }
    scrollByWheel(e, wheel);
}

bool kViewport::canScrollHorizontally() const
{
    return allowScrollingWithoutScrollbarH || horizontalScrollBar.isVisible();
}

bool kViewport::canScrollVertically() const { return allowScrollingWithoutScrollbarV || verticalScrollBar.isVisible(); }

// True means that an axis can scroll, not that the view moved: at the end of the content it is
// still true.
bool kViewport::scrollByWheel(const MouseEvent& e, const MouseWheelDetails& wheel)
{
    const bool canVertical = canScrollVertically();
    const bool canHorizontal = canScrollHorizontally();
    if (!canVertical && !canHorizontal)
        return false;
    const int dh = wheelDistance(wheel.deltaX, singleStepX);
    const int dv = wheelDistance(wheel.deltaY, singleStepY);
    auto pos = getViewPosition();
    // Both axes move only when the wheel gives both deltas and both can scroll. Otherwise one
    // moves: with both free, dh = 0 and dv = 10, the view at (50, 50) goes to (50, 40), or with
    // Shift to (40, 50). A view that scrolls only vertically drops dh.
    if (dh != 0 && dv != 0 && canHorizontal && canVertical)
    {
        pos.x -= dh;
        pos.y -= dv;
    }
    else if (canHorizontal)
    {
        // A plain vertical wheel scrolls a horizontal-only view sideways.
        if (dh != 0)
            pos.x -= dh;
        else if (!e.mods.isShiftDown() && canVertical)
            pos.y -= dv;
        else
            pos.x -= dv;
    }
    else
        pos.y -= dv;
    setViewPosition(pos);
    return true;
}

void kViewport::updateVisibleArea()
{
    const int t = scrollBarThickness;
    // A viewport no larger than a bar's thickness in either direction shows no bars, which keeps
    // the area left for content above zero.
    const bool canShowAnyBars = getWidth() > t && getHeight() > t;
    const bool canShowHBar = showHScrollbar && canShowAnyBars;
    const bool canShowVBar = showVScrollbar && canShowAnyBars;
    Component* content = contentComp.get();

    bool hBarVisible = false;
    bool vBarVisible = false;
    Rectangle<int> area;
    // Bars shrink the area, and content may resize itself when its holder changes, which can call
    // for other bars. The loop ends once the content keeps its bounds, and after three passes in
    // any case, so content that flips between two sizes cannot hang it.
    for (int pass = 0; pass < 3; ++pass)
    {
        hBarVisible = canShowHBar && !horizontalScrollBar.autoHides();
        vBarVisible = canShowVBar && !verticalScrollBar.autoHides();
        area = getLocalBounds();
        if (content != nullptr && !area.contains(content->getBounds()))
        {
            hBarVisible = canShowHBar && (hBarVisible || content->getX() < 0 || content->getRight() > area.getWidth());
            vBarVisible = canShowVBar && (vBarVisible || content->getY() < 0 || content->getBottom() > area.getHeight());
            if (vBarVisible)
                area.setWidth(getWidth() - t);
            if (hBarVisible)
                area.setHeight(getHeight() - t);
            // One bar can bring on the other. Content of 100 by 150 in a 100 by 100 view with bars
            // of 10 needs the vertical bar; that leaves 90 across, so the horizontal one is needed
            // too.
            if (!area.contains(content->getBounds()))
            {
                hBarVisible = canShowHBar && (hBarVisible || content->getRight() > area.getWidth());
                vBarVisible = canShowVBar && (vBarVisible || content->getBottom() > area.getHeight());
            }
        }
        if (vBarVisible)
            area.setWidth(getWidth() - t);
        if (hBarVisible)
            area.setHeight(getHeight() - t);
        const auto shown = barsOverContent ? getLocalBounds() : area;
        if (content == nullptr)
        {
            contentHolder.setBounds(shown);
            break;
        }
        const auto before = content->getBounds();
        contentHolder.setBounds(shown);
        if (before == content->getBounds())
            break;
    }

    const Rectangle<int> contentBounds = content != nullptr ? content->getBounds() : Rectangle<int>();
    auto origin = -contentBounds.getPosition();

    horizontalScrollBar.setBounds(area.getX(), area.getHeight(), area.getWidth(), t);
    horizontalScrollBar.setRangeLimits(0.0, contentBounds.getWidth());
    horizontalScrollBar.setCurrentRange(origin.x, area.getWidth());
    horizontalScrollBar.setSingleStepSize(singleStepX);
    // A bar that may show but is not needed means that the content fits on this axis, so it goes
    // back to 0. Where no bar may show, the place is kept, as the view may be scrolled without
    // one.
    if (canShowHBar && !hBarVisible)
        origin.setX(0);

    verticalScrollBar.setBounds(area.getWidth(), area.getY(), t, area.getHeight());
    verticalScrollBar.setRangeLimits(0.0, contentBounds.getHeight());
    verticalScrollBar.setCurrentRange(origin.y, area.getHeight());
    verticalScrollBar.setSingleStepSize(singleStepY);
    if (canShowVBar && !vBarVisible)
        origin.setY(0);

    // Visibility after the ranges, so a bar never shows a stale range.
    horizontalScrollBar.setVisible(hBarVisible);
    verticalScrollBar.setVisible(vBarVisible);

    if (content != nullptr)
    {
        const auto wanted = viewportPosToCompPos(origin);
        if (content->getPosition() != wanted)
        {
            content->setTopLeftPosition(wanted); // re-enters through componentMovedOrResized
            // The nested call has already finished the layout for the new place; going on here
            // would report the old origin. It ends there, since a position limited once comes out
            // the same again.
            return;
        }
    }

    const auto shown = contentHolder.getBounds();
    coverIfContentCovers();
    // Content smaller than the holder limits the area: 80 wide in a holder of 100 gives 80.
    // Without content the area is empty.
    const Rectangle<int> visible(origin.x, origin.y, jmin(contentBounds.getWidth() - origin.x, shown.getWidth()),
                                 jmin(contentBounds.getHeight() - origin.y, shown.getHeight()));
    if (lastVisibleArea != visible)
    {
        lastVisibleArea = visible;
        visibleAreaChanged(visible);
    }
    // Delivers the bars' pending updates now and not with a later message. A scrollBarMoved from
    // here asks for the place the content already has, so nothing moves.
    horizontalScrollBar.handleUpdateNowIfNeeded();
    verticalScrollBar.handleUpdateNowIfNeeded();
}

// An opaque component promises to fill all its pixels, and what lies behind it is then not
// painted. So the content must cover the holder and the holder the whole viewport; a bar beside
// the content, leaving 90 of 100 pixels, already rules it out.
void kViewport::coverIfContentCovers()
{
    const Component* content = contentComp.get();
    const bool covered = content != nullptr && content->isVisible() && content->isOpaque()
                         && contentHolder.getBounds().contains(getLocalBounds())
                         && content->getBounds().contains(contentHolder.getLocalBounds());
    setOpaque(covered);
}
} // namespace juce
