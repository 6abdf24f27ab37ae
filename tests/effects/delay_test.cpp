// The delay editors as a user sees them: where each control sits and which
// parameter it shows, the stereo delay's feed-mode screen, and the lamps.
#include "editor_fixture.h"

#include "common/same_picture.h"

#include "effects/fxeditors.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"
#include "widgets/widget_env.h"

namespace
{
// Effect codes, as fx_makeEditor takes them, not positions in a slot's type list.
constexpr int stereoDelay = 20;
constexpr int threeTap = 21;
constexpr int fourTap = 22;
// Index of the screen in the stereo delay. The same index is the first lamp in the two tap delays,
// so use it with stereoDelay only.
constexpr int modeArea = 12;

struct PlaceCase
{
    int code;
    int control;
    int parameter; // -1: bound to nothing
    juce::Rectangle<int> bounds;
};

// Control k shows parameter k wherever it shows one. In the stereo delay knob 2 has no parameter
// and no size, because parameter 2 is the feed mode and is worked from the screen at index 12.
const PlaceCase placeCases[] = {
    { stereoDelay, 0, 0, { 111, 55, 42, 41 } },   { stereoDelay, 1, 1, { 185, 55, 42, 41 } },
    { stereoDelay, 2, -1, {} },                   { stereoDelay, 3, 3, { 453, 55, 42, 41 } },
    { stereoDelay, 5, 5, { 641, 55, 42, 41 } },   { stereoDelay, 8, 8, { 435, 123, 42, 41 } },
    { stereoDelay, 11, 11, { 657, 123, 42, 41 } }, { stereoDelay, modeArea, -1, { 254, 57, 150, 110 } },
    { threeTap, 0, 0, { 169, 49, 37, 37 } },      { threeTap, 2, 2, { 206, 129, 37, 37 } },
    { threeTap, 9, 9, { 622, 49, 37, 37 } },      { threeTap, 11, 11, { 659, 129, 37, 37 } },
    { threeTap, 12, 12, { 242, 50, 15, 15 } },    { threeTap, 14, 14, { 56, 140, 15, 15 } },
    { fourTap, 0, 0, { 152, 49, 37, 37 } },       { fourTap, 4, 4, { 352, 129, 37, 37 } },
    { fourTap, 5, 5, { 352, 49, 37, 37 } },       { fourTap, 11, 11, { 652, 129, 37, 37 } },
    { fourTap, 12, 12, { 49, 78, 15, 15 } },      { fourTap, 13, 13, { 49, 94, 15, 15 } },
    { fourTap, 14, 14, { 49, 120, 15, 15 } },
};

class DelayEditors : public EditorTest
{
protected:
    // The feed mode is parameter 2 of the slot.
    static Cparam* mode(int fx) { return par(fx, 2); }

    // What the screen of the stereo delay shows now.
    static bool screenShows(SpecEditor& editor, int feedMode)
    {
        // Takes 147 of the control's 150 pixels in width. The snapshot includes child components,
        // so it shows the screen as drawn on top of the panel.
        const juce::Image shown = editor.createComponentSnapshot({ 254, 57, 147, 110 }, true, 1.0f);
        // Both pictures are brought to ARGB first, so a difference in pixel format cannot decide
        // the comparison.
        return samePicture(shown.convertedToFormat(juce::Image::ARGB),
                           artwork_frame("dlymodes", feedMode).convertedToFormat(juce::Image::ARGB));
    }
};

TEST_F(DelayEditors, EveryControlInItsPlaceOnItsParameter)
{
    for (const int code : { stereoDelay, threeTap, fourTap })
    {
        const auto made = openEditor(1, code);
        ASSERT_NE(made, nullptr) << code;
        auto& editor = static_cast<SpecEditor&>(*made);
        // Twelve knobs and the screen make 13; twelve knobs and three lamps make 15.
        EXPECT_EQ(editor.controlCount(), code == stereoDelay ? 13 : 15);
        for (const PlaceCase& c : placeCases)
        {
            if (c.code != code)
                continue;
            SCOPED_TRACE(testing::Message() << "code " << code << " control " << c.control);
            EXPECT_EQ(editor.control(c.control)->getBounds(), c.bounds);
            EXPECT_EQ(editor.boundParam(c.control), c.parameter >= 0 ? par(1, c.parameter) : nullptr);
        }
    }
    // openEditor empties the queue before it builds an editor, so a record found here would come
    // from binding one of the three.
    EXPECT_TRUE(takeRecords(queue).empty()) << "binding shows values without posting";
}

TEST_F(DelayEditors, TheScreenStepsTheFeedModeAndShowsIt)
{
    const auto made = openEditor(0, stereoDelay);
    auto& editor = static_cast<SpecEditor&>(*made);
    auto* area = dynamic_cast<juce::Button*>(editor.control(modeArea));
    ASSERT_NE(area, nullptr);
    const struct
    {
        int from, to;
    } steps[] = { { 2, 0 }, { 0, 1 }, { 1, 2 } };
    // A click moves the mode one step on and wraps after 2, so 2 goes to 0.
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.from);
        mode(0)->setInt(s.from);
        // Binding again makes the screen take up the value just set.
        editor.setParams(0, 0, stereoDelay);
        ASSERT_TRUE(screenShows(editor, s.from));
        // Removes the record of the setInt above, so the single one counted below belongs to the
        // click.
        takeRecords(queue);
        click(*area);
        EXPECT_EQ(mode(0)->value, s.to);
        // The click's record is still waiting in the queue here, so the screen must redraw without
        // having it delivered.
        EXPECT_TRUE(screenShows(editor, s.to));
        const auto records = takeRecords(queue);
        ASSERT_EQ(records.size(), 1u) << "the click writes the mode once";
        EXPECT_EQ(records[0].payload, mode(0));
    }
}

TEST_F(DelayEditors, AModeChangedElsewhereShowsAtOnceAndNoKnobTurnsIt)
{
    const auto made = openEditor(3, stereoDelay);
    auto& editor = static_cast<SpecEditor&>(*made);
    // A knob bound to the mode would be a second way to change it, beside the screen.
    for (int k = 0; k < modeArea; ++k)
        EXPECT_NE(editor.boundParam(k), mode(3)) << k;
    EXPECT_FALSE(editor.control(2)->isShowing()) << "knob 2 has no size";
    for (const int v : { 1, 2, 0 })
    {
        mode(3)->setInt(v);
        // The change record is handed over directly, and true means the editor took it as its own.
        sMSG record = changeRecord(mode(3));
        EXPECT_TRUE(editor.processMessage(&record));
        EXPECT_TRUE(screenShows(editor, v)) << v;
    }
    // Another slot's mode leaves this screen alone.
    setCode(4, stereoDelay);
    // The loop ended with this screen on mode 0, so a leak from slot 4 would show as mode 2.
    mode(4)->setInt(2);
    sMSG other = changeRecord(mode(4));
    EXPECT_FALSE(editor.processMessage(&other));
    EXPECT_TRUE(screenShows(editor, 0));
}

TEST_F(DelayEditors, ALampFollowsTheConsoleWithoutSendingAnything)
{
    for (const int code : { threeTap, fourTap })
    {
        const auto made = openEditor(2, code);
        auto& editor = static_cast<SpecEditor&>(*made);
        for (int j = 0; j < 3; ++j)
        {
            SCOPED_TRACE(testing::Message() << "code " << code << " lamp " << j);
            auto* lamp = dynamic_cast<FxButton*>(editor.control(12 + j));
            ASSERT_NE(lamp, nullptr);
            // Lamps 12 to 14 sit on the parameters with the same numbers.
            Cparam* p = par(2, 12 + j);
            for (const int v : { 1, 0 })
            {
                p->setInt(v);
                // With the record of setInt gone, anything in the queue after processMessage would
                // be an echo from the lamp, which would send the console's own change back to it.
                takeRecords(queue);
                sMSG record = changeRecord(p);
                EXPECT_TRUE(editor.processMessage(&record));
                EXPECT_EQ(lamp->getToggleState(), v > 0);
                EXPECT_TRUE(takeRecords(queue).empty());
            }
        }
    }
}
} // namespace
