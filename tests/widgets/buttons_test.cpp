/*
 * Clicks the parameter-bound buttons and the radio group and checks three things after it: the
 * parameter's value, the toggle state and the records left in the queue. A bound test goes in a
 * fixed order: add a parameter, preset it, bind the control with setParam, click, then read the
 * queue. Reading the queue also empties it, so a later check in the same test sees just what came
 * after. The layout, label, strip and colour tests at the end bind nothing and use plain TEST
 * without the fixture.
 */
#include "widget_env.h"

#include "widgets/buttoncontrol.h"

namespace
{
const char* const three[] = { "A", "B", "C" };
// The array itself is const, so the tests cast it to the const char** that rButton's constructor
// takes.
const char* const labels[] = { "one", "two", "three", "four", "five" };

class ButtonTest : public BoundControlTest
{
protected:
    // Range 0 to 1, the two values a kButton can flip between.
    Cparam* onOff() { return add(Cparam::makeInt("on", 0, 0, 1)); }

    // One record of kind 'N' from the strip node carrying p.
    void expectOneRecordFor(Cparam* p)
    {
        // Taken once into a local, because records() empties the queue and a second call would
        // find nothing.
        const auto posted = records();
        // ASSERT keeps posted[0] from being read when nothing was posted. It leaves this helper,
        // not the calling test, which goes on with its next line.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].kind, MSG_NOTIFY);
        EXPECT_EQ(posted[0].type, NODE_CH);
        EXPECT_EQ(posted[0].index, 5);
        EXPECT_EQ(posted[0].payload, p);
    }
};

TEST_F(ButtonTest, KButtonOnTwoValuesFlipsAndPostsButStaysUnlitUntilRefreshed)
{
    Cparam* p = onOff();
    preset(p, 0);
    kButton b;
    b.setParam(p);
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(b.getTriggeredOnMouseDown());
    click(b);
    EXPECT_EQ(p->value, 1);
    expectOneRecordFor(p);
    // The value is already 1 here while the light still shows 0: the click changes the parameter
    // and leaves the toggle state to a later refresh.
    EXPECT_FALSE(b.getToggleState()) << "the page relights it from the record";
}

// With three choices there is no single other value to flip to, so the 1 stays and nothing is
// posted.
TEST_F(ButtonTest, KButtonOnThreeChoicesIgnoresClicks)
{
    Cparam* p = add(Cparam::makeEnum("mode", 0, three, 3));
    preset(p, 1);
    kButton b("mode", juce::Colour(0xFFFED641));
    b.setParam(p);
    click(b);
    EXPECT_EQ(p->value, 1);
    EXPECT_TRUE(records().empty());
}

// The tick does not decide what a click does. Value 2 shows unticked, yet the click writes 0 and
// not 1.
TEST_F(ButtonTest, TButtonOnValueTwoShowsUntickedAndClicksToZero)
{
    Cparam* p = add(Cparam::makeInt("mix", 0, 0, 3));
    preset(p, 2);
    tButton b("Mix", 0);
    b.setParam(p);
    EXPECT_FALSE(b.getToggleState());
    click(b);
    EXPECT_EQ(p->value, 0);
    expectOneRecordFor(p);
}

// Same range and value as the tButton test above, but here 2 counts as lit. The click goes to 0
// all the same.
TEST_F(ButtonTest, FxButtonIsLitAboveZeroAndMarksTheLinkedEdit)
{
    Cparam* p = add(Cparam::makeInt("sw", 0, 0, 3));
    preset(p, 2);
    FxButton b(juce::Image(juce::Image::ARGB, 10, 20, true));
    b.setParam(p);
    EXPECT_TRUE(b.getToggleState());
    // Cleared first, so that a true afterwards can only come from the click.
    linkFlag = false;
    click(b);
    EXPECT_EQ(p->value, 0);
    EXPECT_TRUE(linkFlag);
    expectOneRecordFor(p);
}

TEST_F(ButtonTest, UnboundFxButtonLeavesLinkFlagAlone)
{
    FxButton b(juce::Image(juce::Image::ARGB, 10, 20, true));
    // Both starting values are tried, since a button that wrote a fixed value would pass with one
    // of them.
    for (const bool before : { false, true })
    {
        linkFlag = before;
        click(b);
        EXPECT_EQ(linkFlag, before);
    }
    EXPECT_TRUE(records().empty());
}

// Posting depends on validity as well as on change. The first click writes 2 over 2 and still
// posts, because the stored value was never valid; the second finds it valid and equal, and stays
// silent.
TEST_F(ButtonTest, ClickOnParameterNotYetValidPostsEvenWithoutChange)
{
    Cparam* p = add(Cparam::makeInt("src", 0, 0, 4));
    p->value = 2; // stored but never made valid
    rButton r(false, const_cast<const char**>(labels), 5, 40, juce::Colours::white);
    r.setParam(p);
    click(*r.buttons[2]);
    EXPECT_EQ(p->value, 2);
    expectOneRecordFor(p);
    click(*r.buttons[2]);
    EXPECT_TRUE(records().empty()) << "valid now, and unchanged";
}

TEST_F(ButtonTest, BindingAndRefreshingNeverPost)
{
    Cparam* p = onOff();
    // Value 1 is one that all five controls show as on, so each binding has a visible effect to
    // check.
    preset(p, 1);
    tButton t("t", 0);
    iButton i;
    kButton k;
    FxButton f(juce::Image(juce::Image::ARGB, 10, 20, true));
    rButton r(false, const_cast<const char**>(labels), 5, 40, juce::Colours::white);
    t.setParam(p);
    i.setParam(p);
    k.setParam(p);
    f.setParam(p);
    r.setParam(p);
    r.setValue();
    // Lets pending messages run before the checks, so that a record posted late would be caught
    // too.
    pumpMessages();
    // The list type is spelled out because the four pointers have different types and nothing
    // common could be deduced.
    for (juce::Button* b : std::initializer_list<juce::Button*>{ &t, &i, &k, &f })
        EXPECT_TRUE(b->getToggleState());
    EXPECT_TRUE(r.buttons[1]->getToggleState());
    EXPECT_TRUE(records().empty());
}

TEST_F(ButtonTest, ControlsBoundToNullIgnoreClicks)
{
    Cparam* p = onOff();
    preset(p, 0);
    tButton t("t", 0);
    kButton k;
    t.setParam(p);
    k.setParam(p);
    // Rebinding to null after a real parameter checks that the old pointer is let go: p must stay
    // 0 through both clicks.
    t.setParam(nullptr);
    k.setParam(nullptr);
    click(t);
    click(k);
    EXPECT_EQ(p->value, 0);
    EXPECT_TRUE(records().empty());
}

// Five buttons stand over a range of 0 to 3. Clicking button 4 stores the clamped 3, while owner
// hears the unclamped index 4 and button 4 stays the pressed one.
TEST_F(ButtonTest, RadioGroupClampsToTheRangeAndTellsTheOwnerTheIndex)
{
    Cparam* p = add(Cparam::makeInt("src", 0, 0, 3));
    preset(p, 0);
    rButton r(true, const_cast<const char**>(labels), 5, 18, juce::Colours::white);
    std::vector<int> heard;
    r.owner = [&heard](int i) { heard.push_back(i); };
    r.setParam(p);
    click(*r.buttons[4]);
    EXPECT_EQ(p->value, 3);
    EXPECT_EQ(heard, std::vector<int>{ 4 });
    expectOneRecordFor(p);
    EXPECT_TRUE(r.buttons[4]->getToggleState());
    EXPECT_FALSE(r.buttons[0]->getToggleState());
}

// The value is valid and already 2, so no record is due, but owner is told of the click anyway.
TEST_F(ButtonTest, RadioGroupClickOnThePressedChoiceCallsOwnerWithoutPosting)
{
    Cparam* p = add(Cparam::makeInt("src", 0, 0, 4));
    preset(p, 2);
    rButton r(false, const_cast<const char**>(labels), 5, 40, juce::Colours::white);
    int calls = 0;
    r.owner = [&calls](int) { ++calls; };
    r.setParam(p);
    click(*r.buttons[2]);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(records().empty());
}

TEST_F(ButtonTest, RadioGroupOutOfRangeValuePressesNothingAndStaysHidden)
{
    Cparam* p = add(Cparam::makeInt("src", 0, 0, 9));
    preset(p, 7);
    rButton r(true, const_cast<const char**>(labels), 5, 18, juce::Colours::white);
    r.setVisible(false);
    // Pressed by hand, to have a state that binding or refreshing with the unmatched value 7 could
    // disturb.
    r.buttons[1]->setToggleState(true, juce::dontSendNotification);
    r.setParam(p);
    EXPECT_FALSE(r.isVisible());
    EXPECT_TRUE(r.buttons[1]->getToggleState());
    r.setValue();
    EXPECT_TRUE(r.buttons[1]->getToggleState());
}

TEST(RadioLayout, ColumnBreaksStartNewColumnsAtTheTop)
{
    const char* names[12] = {};
    rButton r(true, names, 12, 18, juce::Colours::white);
    r.columnBreak1 = 4;
    r.columnBreak2 = 10;
    r.columnWidth = 106;
    // Sized last, so that the layout done on resizing finds the breaks and the column width in
    // place.
    r.setSize(100, 200);
    struct Case
    {
        int button;
        juce::Rectangle<int> bounds;
    };
    // A button's y is its distance from the first button of its column times 18: button 9 is the
    // sixth in the column that starts at 4, so 5 x 18 = 90. Its x is the column number times 106,
    // and its width is the component's 100.
    const Case cases[] = {
        { 0, { 0, 0, 100, 18 } },   { 3, { 0, 54, 100, 18 } },   { 4, { 106, 0, 100, 18 } },
        { 9, { 106, 90, 100, 18 } }, { 10, { 212, 0, 100, 18 } }, { 11, { 212, 18, 100, 18 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.buttons[c.button]->getBounds(), c.bounds) << "button " << c.button;
}

TEST(RadioLayout, RowIgnoresColumnBreaks)
{
    rButton r(false, const_cast<const char**>(labels), 5, 40, juce::Colours::white);
    r.columnBreak1 = 2;
    r.columnWidth = 106;
    r.setSize(200, 22);
    // In a row x is the index times 40, so 2 gives 80 and 4 gives 160, and the height is the
    // component's 22.
    EXPECT_EQ(r.buttons[2]->getBounds(), juce::Rectangle<int>(80, 0, 40, 22));
    EXPECT_EQ(r.buttons[4]->getBounds(), juce::Rectangle<int>(160, 0, 40, 22));
}

TEST(RadioLabels, LabelsAreLatin1AndCountIsLimited)
{
    const char* names[] = { "Caf\xE9", nullptr };
    rButton r(false, names, 2, 40, juce::Colours::white);
    // The single Latin-1 byte E9 must come out as the character that UTF-8 writes as C3 A9. The
    // null label next to it becomes an empty text.
    EXPECT_EQ(r.buttons[0]->getButtonText(), juce::String(juce::CharPointer_UTF8("Caf\xC3\xA9")));
    EXPECT_EQ(r.buttons[1]->getButtonText(), juce::String());
    const char* many[20] = {};
    rButton big(true, many, 20, 18, juce::Colours::white);
    EXPECT_EQ(big.count, rButton::maxButtons);
    EXPECT_EQ(big.buttons.size(), rButton::maxButtons);
}

TEST(FxButtonStrip, SplitsStackedAndSideBySideStrips)
{
    // An odd height: 31 / 2 gives cells of 15 rows and leaves the last row unused. Red marks the
    // last row of the first cell and blue the first row of the second, so a split one row off
    // would show.
    juce::Image strip(juce::Image::ARGB, 40, 31, true);
    strip.setPixelAt(0, 14, juce::Colours::red);
    strip.setPixelAt(0, 15, juce::Colours::blue);
    FxButton stacked(strip);
    EXPECT_EQ(stacked.cellWidth, 40);
    EXPECT_EQ(stacked.cellHeight, 15);
    EXPECT_EQ(stacked.getNormalImage().getBounds(), juce::Rectangle<int>(0, 0, 40, 15));
    EXPECT_EQ(stacked.getNormalImage().getPixelAt(0, 14), juce::Colours::red);
    EXPECT_EQ(stacked.getDownImage().getPixelAt(0, 0), juce::Colours::blue);

    // The same sideways: 41 / 2 gives cells 20 wide, and column 20 is the first of the second
    // cell.
    juce::Image wide(juce::Image::ARGB, 41, 12, true);
    wide.setPixelAt(20, 0, juce::Colours::blue);
    FxButton sideBySide(wide, true);
    EXPECT_EQ(sideBySide.cellWidth, 20);
    EXPECT_EQ(sideBySide.cellHeight, 12);
    EXPECT_EQ(sideBySide.getDownImage().getPixelAt(0, 0), juce::Colours::blue);
    EXPECT_EQ(sideBySide.getOverImage().getPixelAt(0, 0), juce::Colour());
}

TEST(UnboundButtons, ClickOnPressAndDrawingColours)
{
    gButton g;
    jButton j("hit");
    EXPECT_EQ(g.getName(), "gButton");
    EXPECT_TRUE(g.getTriggeredOnMouseDown());
    EXPECT_TRUE(j.getTriggeredOnMouseDown());
    talkButton t("Talk A", juce::Colour(0xFFFED641));
    EXPECT_EQ(t.findColour(juce::TextButton::buttonOnColourId), juce::Colour(0xFFFED641));
    EXPECT_EQ(t.findColour(juce::TextButton::textColourOffId), juce::Colour(0xffe0e0e0));

    const juce::Image up(juce::Image::ARGB, 24, 12, true);
    const juce::Image down(juce::Image::ARGB, 24, 12, true);
    holdButton h(up, down);
    EXPECT_EQ(h.getWidth(), 24);
    EXPECT_EQ(h.imageWidth, 24);
    EXPECT_EQ(h.imageHeight, 12);
}

TEST(UnboundButtons, GButtonFillsItsCircleInTheOnColourWhenOn)
{
    gButton g;
    g.setSize(24, 24);
    g.setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF202020));
    g.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF63A9FF));
    // The point (12, 6) lies six pixels above the centre, well inside the circle; the corner (0,
    // 0) lies outside it and must stay transparent.
    EXPECT_EQ(snapshot(g).getPixelAt(12, 6), juce::Colour(0xFF202020));
    g.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(snapshot(g).getPixelAt(12, 6), juce::Colour(0xFF63A9FF));
    EXPECT_EQ(snapshot(g).getPixelAt(0, 0).getAlpha(), 0);
}
} // namespace
