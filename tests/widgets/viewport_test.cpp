// The strip area's viewport: wheel and drag scroll only with ctrl, alt or
// command held, keys never scroll, and the visible area is kept in step.
#include "graph_env.h"

#include "widgets/my_Viewport.h"

#include <thread>

namespace
{
// Takes the wheel events the viewport passes on.
class WheelCatcher : public juce::Component
{
public:
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    int wheels = 0;
};

class Content : public juce::Component
{
public:
    explicit Content(bool* deletedFlag = nullptr) : deleted(deletedFlag) {}
    ~Content() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }
    bool* deleted;
};

// The strip area as the main view sets it up.
class StripArea : public juce::kViewport
{
public:
    StripArea()
    {
        setScrollBarsShown(false, true);
        setScrollBarThickness(16);
        setScrollOnDragEnabled();
    }
    void visibleAreaChanged(const juce::Rectangle<int>& area) override
    {
        last = area;
        ++changes;
    }
    juce::Rectangle<int> last;
    int changes = 0;
};

const juce::ModifierKeys noKeys;
const juce::ModifierKeys ctrl(juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys alt(juce::ModifierKeys::altModifier);
const juce::ModifierKeys command(juce::ModifierKeys::commandModifier);
const juce::ModifierKeys shiftCtrl(juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier);

class Viewport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.setSize(300, 200);
        parent.addAndMakeVisible(view);
        view.setBounds(parent.getLocalBounds());
        content = new Content();
        content->setSize(1000, 184);
        view.setViewedComponent(content);
    }

    void wheel(float dx, float dy, juce::ModifierKeys mods)
    {
        view.mouseWheelMove(mouseEvent(view, { 100.0f, 100.0f }, mods), wheelDelta(dx, dy));
    }

    WheelCatcher parent;
    StripArea view;
    Content* content = nullptr;
};
} // namespace

TEST_F(Viewport, PlainWheelIsPassedOnAndDoesNotScroll)
{
    wheel(0.0f, -1.0f, noKeys);
    wheel(-1.0f, 0.0f, noKeys);
    EXPECT_EQ(view.getViewPosition(), juce::Point<int>());
    EXPECT_EQ(parent.wheels, 2);
}

TEST_F(Viewport, ModifierWheelScrollsAHorizontalOnlyViewSideways)
{
    struct
    {
        juce::ModifierKeys mods;
        float dx, dy;
        int x; // view position after one event from 0
    } const cases[] = {
        { ctrl, 0.0f, -0.1f, 22 },   // 0.1 x 14 x 16 = 22.4
        { alt, 0.0f, -0.5f, 112 },   { command, 0.0f, -1.0f, 224 },
        { ctrl, -0.25f, 0.0f, 56 },  { ctrl, 0.0f, -0.001f, 1 }, // at least one pixel
        { ctrl, 0.0f, 1.0f, 0 },     // limited at the left edge
        { ctrl, 0.0f, -10.0f, 700 }, // and at the right
        { shiftCtrl, 0.0f, -0.1f, 22 },
    };
    for (const auto& c : cases)
    {
        view.setViewPosition(0, 0);
        wheel(c.dx, c.dy, c.mods);
        EXPECT_EQ(view.getViewPosition().x, c.x) << c.dx << " " << c.dy;
        EXPECT_EQ(content->getX(), -c.x);
    }
    EXPECT_EQ(parent.wheels, 0);
}

TEST_F(Viewport, WheelWithBothBars)
{
    view.setScrollBarsShown(true, true);
    content->setSize(1000, 1000);
    ASSERT_TRUE(view.getVerticalScrollBar().isVisible());
    wheel(-0.1f, -0.2f, ctrl);
    EXPECT_EQ(view.getViewPosition(), juce::Point<int>(22, 45));
    wheel(0.0f, -0.1f, ctrl);
    EXPECT_EQ(view.getViewPosition(), juce::Point<int>(22, 67));
    wheel(0.0f, -0.1f, shiftCtrl); // shift turns a vertical wheel sideways
    EXPECT_EQ(view.getViewPosition(), juce::Point<int>(44, 67));
}

TEST_F(Viewport, KeysDoNothing)
{
    view.setViewPosition(100, 0);
    for (int key : { juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::pageDownKey,
                     juce::KeyPress::homeKey, juce::KeyPress::endKey })
        EXPECT_FALSE(view.keyPressed(juce::KeyPress(key)));
    EXPECT_EQ(view.getViewPosition().x, 100);
    EXPECT_FALSE(view.getWantsKeyboardFocus());
}

TEST_F(Viewport, NarrowContentStaysAtTheLeftWithoutABar)
{
    content->setSize(200, 184);
    view.setViewPosition(50, 0);
    EXPECT_EQ(content->getX(), 0);
    EXPECT_FALSE(view.getHorizontalScrollBar().isVisible());
    wheel(0.0f, -1.0f, ctrl);
    EXPECT_EQ(content->getX(), 0);

    content->setSize(1000, 184);
    EXPECT_TRUE(view.getHorizontalScrollBar().isVisible());
    EXPECT_EQ(view.getHorizontalScrollBar().getBounds(), juce::Rectangle<int>(0, 184, 300, 16));
    EXPECT_EQ(view.getContentHolder().getBounds(), juce::Rectangle<int>(0, 0, 300, 184));
}

TEST_F(Viewport, VisibleAreaIsReported)
{
    view.setViewPosition(250, 0);
    EXPECT_EQ(view.last, juce::Rectangle<int>(250, 0, 300, 184));
    const int changes = view.changes;
    view.setViewPosition(250, 0);
    EXPECT_EQ(view.changes, changes);
    view.setViewPosition(5000, 0);
    EXPECT_EQ(view.last, juce::Rectangle<int>(700, 0, 300, 184));
}

// Bars over the content leave it the whole height; the bar keeps its place
// at the bottom edge.
TEST_F(Viewport, BarsOverTheContent)
{
    content->setSize(1000, 200);
    view.setViewPosition(100, 0);
    EXPECT_EQ(view.last.getHeight(), 184);
    view.setScrollBarsOverContent(true);
    EXPECT_EQ(view.last, juce::Rectangle<int>(100, 0, 300, 200));
    EXPECT_EQ(view.getHorizontalScrollBar().getBounds(), juce::Rectangle<int>(0, 184, 300, 16));
    EXPECT_TRUE(view.getHorizontalScrollBar().isVisible());
    view.setScrollBarsOverContent(false);
    EXPECT_EQ(view.last.getHeight(), 184);
}

// The frame counts as opaque only while an opaque content fills all of it,
// so that what lies behind the frame is left unpainted exactly then. (The
// content's own flag is read when it is viewed, moved or resized.)
TEST_F(Viewport, OpaqueOnlyWhileAnOpaqueContentFillsTheFrame)
{
    struct Case
    {
        const char* what;
        bool opaqueContent;
        int width, height;
        bool barsOver;
        bool opaque;
    };
    const Case cases[] = {
        { "wide opaque content under the bar", true, 1000, 200, true, true },
        { "see-through content", false, 1000, 200, true, false },
        { "narrower than the frame", true, 200, 200, true, false },
        { "lower than the frame", true, 1000, 150, true, false },
        { "the bar beside the content", true, 1000, 200, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.setScrollBarsOverContent(c.barsOver);
        content = new Content();
        content->setOpaque(c.opaqueContent);
        content->setSize(c.width, c.height);
        view.setViewedComponent(content);
        view.setViewPosition(100, 0);
        EXPECT_EQ(view.isOpaque(), c.opaque);
    }
}

TEST_F(Viewport, ScrollBarMovesRoundToEven)
{
    auto& bar = view.getHorizontalScrollBar();
    bar.setCurrentRangeStart(122.5, juce::sendNotificationSync);
    EXPECT_EQ(view.getViewPosition().x, 122);
    bar.setCurrentRangeStart(123.5, juce::sendNotificationSync);
    EXPECT_EQ(view.getViewPosition().x, 124);
}

TEST_F(Viewport, ContentOwnershipAndLoss)
{
    bool deleted = false;
    {
        StripArea owner;
        owner.setViewedComponent(new Content(&deleted));
    }
    EXPECT_TRUE(deleted);

    deleted = false;
    auto* kept = new Content(&deleted);
    kept->setSize(900, 100);
    {
        StripArea borrower;
        borrower.setSize(300, 200);
        borrower.setViewedComponent(kept, false);
    }
    EXPECT_FALSE(deleted);
    EXPECT_EQ(kept->getParentComponent(), nullptr);

    // Content deleted elsewhere: the view carries on without it.
    StripArea view2;
    view2.setSize(300, 200);
    view2.setViewedComponent(kept, false);
    delete kept;
    EXPECT_EQ(view2.getViewedComponent(), nullptr);
    view2.mouseWheelMove(mouseEvent(view2, { 10.0f, 10.0f }, ctrl), wheelDelta(0.0f, -1.0f));
    view2.setViewPosition(10, 0);
    view2.setSize(320, 200);
    EXPECT_EQ(view2.getContentHolder().getBounds(), juce::Rectangle<int>(0, 0, 320, 200));
}

// ---- Dragging, through the window system as a real pointer would ----

class ViewportDrag : public Viewport
{
protected:
    void SetUp() override
    {
        if (!haveDisplay())
            GTEST_SKIP() << "needs a display";
        Viewport::SetUp();
        content->addAndMakeVisible(fader);
        fader.setBounds(0, 0, 1000, 184); // the content is covered by a control
        parent.addToDesktop(0);
        parent.setVisible(true);
        peer = parent.getPeer();
        ASSERT_NE(peer, nullptr);
        view.setViewPosition(300, 0);
    }

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        if (peer != nullptr)
            parent.removeFromDesktop();
    }

    void send(juce::Point<float> at, juce::ModifierKeys mods)
    {
        // The framework takes the keys of a pointer event from its record
        // of the keyboard, which a real key press would have set.
        juce::ModifierKeys::currentModifiers = mods;
        time += 10;
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               time);
    }

    // Press at from, move in steps of step pixels to to (with a real pause
    // between steps, so a fast drag has speed), then release.
    void drag(juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys keys, int steps = 6)
    {
        const auto down = keys.withFlags(juce::ModifierKeys::leftButtonModifier);
        send(from, keys);
        send(from, down);
        for (int i = 1; i <= steps; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            send(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), down);
        }
        positionBeforeRelease = view.getViewPosition().x;
        send(to, keys);
    }

    juce::Component fader;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
    int positionBeforeRelease = 0;
};

TEST_F(ViewportDrag, PlainDragDoesNotScroll)
{
    drag({ 150.0f, 100.0f }, { 60.0f, 100.0f }, noKeys);
    EXPECT_EQ(view.getViewPosition().x, 300);
}

TEST_F(ViewportDrag, ModifierDragStartsBeyondEightPixels)
{
    drag({ 150.0f, 100.0f }, { 142.0f, 100.0f }, command, 1); // exactly 8
    EXPECT_EQ(positionBeforeRelease, 300);
    drag({ 150.0f, 100.0f }, { 143.0f, 96.0f }, command, 1); // 8.06
    EXPECT_EQ(positionBeforeRelease, 307);
}

TEST_F(ViewportDrag, CommandDragFollowsThePointerAndGlides)
{
    drag({ 150.0f, 100.0f }, { 90.0f, 100.0f }, command);
    EXPECT_EQ(positionBeforeRelease, 360);
    pumpMessages(400);
    EXPECT_GT(view.getViewPosition().x, 370); // kept moving after the release
    EXPECT_LE(view.getViewPosition().x, 700);
}

TEST_F(ViewportDrag, AltDragScrollsTheOtherWay)
{
    drag({ 100.0f, 100.0f }, { 140.0f, 100.0f }, alt);
    EXPECT_EQ(positionBeforeRelease, 260);
}

TEST_F(ViewportDrag, LostReleaseDoesNotBlockLaterDrags)
{
    auto* doomed = new juce::Component();
    content->addAndMakeVisible(doomed);
    doomed->setBounds(0, 0, 1000, 184);
    send({ 150.0f, 100.0f }, noKeys);
    send({ 150.0f, 100.0f }, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
    delete doomed; // its release never reaches the content
    send({ 150.0f, 100.0f }, noKeys);
    drag({ 150.0f, 100.0f }, { 100.0f, 100.0f }, command);
    EXPECT_EQ(positionBeforeRelease, 350);
}

// A strip area a few pixels higher than its frame, which has no vertical
// bar: a slanting drag scrolls it sideways only, and it stays at the top.
TEST_F(ViewportDrag, DragMovesOnlyAlongAnAxisThatScrolls)
{
    content->setSize(1000, 194);
    fader.setSize(1000, 194);
    view.setViewPosition(300, 0);
    drag({ 150.0f, 150.0f }, { 110.0f, 100.0f }, ctrl);
    EXPECT_EQ(positionBeforeRelease, 340);
    pumpMessages(400);
    EXPECT_EQ(view.getViewPosition().y, 0);
    EXPECT_EQ(content->getY(), 0);
}
