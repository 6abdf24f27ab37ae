// The reverb editors and the rotary speaker as a user sees them: the hall
// faders following the page and hiding what a page does not use, the
// caption row and lit type button of each algorithm, the rack units' knob
// places, and the rotor lamps that share one speed parameter.
#include "common/gui_environment.h"
#include "editor_fixture.h"

#include "effects/fxeditors.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

namespace
{
using ReverbEditors = EditorTest;

// Left edges of the six faders, which share y 60 and the size 47 by 114. The index is both the
// control's number and its place within a page.
constexpr int hallX[6] = { 26, 156, 287, 417, 548, 678 };

SpecEditor& spec(CEffectContent& editor) { return static_cast<SpecEditor&>(editor); }

// The faders a page shows: the rest are hidden because their parameters
// lie beyond what the algorithm uses.
struct PageCase
{
    int code;
    int page;
    // Counted from control 0, so the hidden faders are the last ones on the page.
    int shown;
};

// Pages hold six parameters each. Four faders on page 2 of code 1 reach parameters 12 to 15, the
// end of its sixteen; four on page 1 of code 5 reach parameters 6 to 9.
const PageCase pageCases[] = {
    { 0, 0, 6 }, { 0, 1, 6 }, { 1, 0, 6 }, { 1, 1, 6 }, { 1, 2, 4 }, { 2, 2, 4 },
    { 3, 1, 6 }, { 3, 2, 4 }, { 5, 0, 6 }, { 5, 1, 4 },
};

TEST_F(ReverbEditors, HallFadersFollowThePageAndHideWhatItDoesNotUse)
{
    for (const PageCase& c : pageCases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " page " << c.page);
        const auto editor = openEditor(0, c.code);
        ASSERT_NE(editor, nullptr);
        editor->setParams(0, c.page, c.code);
        SpecEditor& e = spec(*editor);
        ASSERT_EQ(e.controlCount(), 6);
        for (int i = 0; i < 6; ++i)
        {
            SCOPED_TRACE(i);
            const bool shown = i < c.shown;
            EXPECT_EQ(e.control(i)->isVisible(), shown);
            // Binding and place are checked for visible faders only, because a hidden fader keeps
            // the parameter it was bound to before.
            if (shown)
            {
                // Fader i shows parameter 6 * page + i: on page 2, fader 3 shows parameter 15.
                EXPECT_EQ(e.boundParam(i), par(0, 6 * c.page + i));
                EXPECT_EQ(e.control(i)->getBounds(), juce::Rectangle<int>(hallX[i], 60, 47, 114));
            }
        }
    }
}

TEST_F(ReverbEditors, FlippingBackToTheFirstPageShowsAndRebindsTheLastFaders)
{
    for (const int code : { 1, 2, 3 })
    {
        SCOPED_TRACE(code);
        const auto editor = openEditor(0, code);
        SpecEditor& e = spec(*editor);
        // The last page of these codes uses four faders, so going there hides faders 4 and 5. The
        // return to page 0 must then undo both the hiding and the older binding.
        editor->setParams(0, 2, code);
        ASSERT_FALSE(e.control(4)->isVisible());
        editor->setParams(0, 0, code);
        for (const int i : { 4, 5 })
        {
            EXPECT_TRUE(e.control(i)->isVisible()) << i;
            EXPECT_EQ(e.boundParam(i), par(0, i)) << i;
        }
    }
}

TEST_F(ReverbEditors, HallRecordsMoveOnlyTheFaderOfTheShownPage)
{
    const auto editor = openEditor(1, 0);
    auto* decay = dynamic_cast<FxFader*>(spec(*editor).control(1));
    ASSERT_NE(decay, nullptr);

    // Parameter 7 is fader 1 of the second page, and parameter 1 is fader 1 of the page shown.
    // Both belong to the same control, so the editor has to match records by parameter and not by
    // position.
    Cparam* other = par(1, 7); // page 2's high cut
    other->setInt(other->max);
    sMSG otherPage = changeRecord(other);
    EXPECT_FALSE(editor->processMessage(&otherPage));

    Cparam* p = par(1, 1);
    p->setInt(p->max);
    ASSERT_NE(decay->fader.getValue(), p->value) << "the fader follows only the record";
    // Empties the queue before the record is handled, so that anything found afterwards was posted
    // by the refresh itself.
    takeRecords(queue);
    sMSG own = changeRecord(p);
    EXPECT_TRUE(editor->processMessage(&own));
    EXPECT_DOUBLE_EQ(decay->fader.getValue(), p->value);
    EXPECT_TRUE(takeRecords(queue).empty()) << "a refresh posts nothing";
}

// The editor's own painting, without its children.
juce::Image painted(CEffectContent& editor)
{
    // The picture is as large as the panel whatever the editor's bounds are, so its pixels line up
    // with the artwork. Calling paint directly keeps the faders from covering what is compared.
    juce::Image image(juce::Image::ARGB, 753, 209, true);
    juce::Graphics g(image);
    editor.paint(g);
    return image;
}

bool samePixels(const juce::Image& a, juce::Rectangle<int> area, const juce::Image& b)
{
    // The area counts in the coordinates of the first image, while the second is read from its own
    // corner. The second must therefore be at least as large as the area.
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            if (a.getPixelAt(area.getX() + x, area.getY() + y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// The panel's area with an overlay drawn over it.
juce::Image over(const juce::Image& panel, juce::Rectangle<int> area, const juce::Image& overlay)
{
    // A clipped image shares its pixels with the panel. Without the copy the overlay would be
    // drawn into the panel and spoil later comparisons.
    juce::Image image = panel.getClippedImage(area).createCopy();
    juce::Graphics g(image);
    g.drawImageAt(overlay, 0, 0);
    return image;
}

struct BadgeCase
{
    int code;
    const char* captions;
    int badge; // frame of the badge strip, and the button it lights
};

// The buttons do not follow the order of the codes: code 5 lights button 1 and code 1 lights
// button 4. Each algorithm has its own caption strip, with one frame for each page.
const BadgeCase badgeCases[] = {
    { 0, "hallcaphall", 0 }, { 5, "hallcapambience", 1 }, { 3, "hallcapplate", 2 },
    { 2, "hallcaproom", 3 }, { 1, "hallcapchamber", 4 },
};

TEST_F(ReverbEditors, EachAlgorithmLightsItsOwnButtonUnderItsCaptionRow)
{
    const juce::Image panel = artwork_image("hallrev");
    ASSERT_TRUE(panel.isValid());
    for (const BadgeCase& c : badgeCases)
    {
        SCOPED_TRACE(c.code);
        const auto editor = openEditor(0, c.code);
        for (int page = 0; page < fx_pageCount(c.code); ++page)
        {
            editor->setParams(0, page, c.code);
            const juce::Image image = painted(*editor);
            const juce::Rectangle<int> row(9, 28, 735, 13);
            EXPECT_TRUE(samePixels(image, row, over(panel, row, artwork_frame(c.captions, page)))) << "page " << page;
            for (int button = 0; button < 6; ++button)
            {
                const juce::Rectangle<int> place(8 + 131 * button, 175, 85, 34);
                // The unlit buttons must equal the bare panel, so a second lit button fails the
                // test as surely as a missing one. No case has badge 5, so the sixth button stays
                // plain throughout. Button 4, for example, sits at x 8 + 131 * 4 = 532.
                const juce::Image expected = button == c.badge ? over(panel, place, artwork_frame("hallbadges", c.badge))
                                                               : panel.getClippedImage(place);
                EXPECT_TRUE(samePixels(image, place, expected)) << "button " << button;
            }
        }
    }
}

struct KnobCase
{
    int code;
    int knob;
    juce::Rectangle<int> bounds;
};

// Every knob of the rack units; knob k shows parameter k.
const KnobCase knobCases[] = {
    { 4, 0, { 46, 128, 54, 47 } },   { 4, 1, { 107, 128, 54, 47 } },  { 4, 2, { 168, 128, 54, 47 } },
    { 4, 3, { 229, 128, 54, 47 } },  { 4, 4, { 290, 128, 54, 47 } },  { 4, 5, { 46, 30, 54, 47 } },
    { 4, 6, { 351, 128, 54, 47 } },  { 4, 7, { 412, 128, 54, 47 } },  { 4, 8, { 473, 128, 54, 47 } },
    { 4, 9, { 534, 128, 54, 47 } },  { 4, 10, { 595, 128, 54, 47 } }, { 4, 11, { 656, 128, 54, 47 } },
    { 6, 0, { 81, 130, 55, 50 } },   { 6, 1, { 154, 130, 55, 50 } },  { 6, 2, { 228, 130, 55, 50 } },
    { 6, 3, { 301, 130, 55, 50 } },  { 6, 4, { 375, 130, 55, 50 } },  { 6, 5, { 81, 30, 55, 50 } },
    { 6, 6, { 449, 130, 55, 50 } },  { 6, 7, { 522, 130, 55, 50 } },  { 6, 8, { 596, 130, 55, 50 } },
    { 6, 9, { 669, 130, 55, 50 } },  { 7, 0, { 154, 130, 55, 50 } },  { 7, 1, { 227, 130, 55, 50 } },
    { 7, 2, { 301, 130, 55, 50 } },  { 7, 3, { 374, 130, 55, 50 } },  { 7, 4, { 448, 130, 55, 50 } },
    { 7, 5, { 81, 30, 55, 50 } },    { 7, 6, { 522, 130, 55, 50 } },  { 7, 7, { 595, 130, 55, 50 } },
    { 7, 8, { 669, 130, 55, 50 } },  { 14, 0, { 44, 128, 54, 47 } },  { 14, 1, { 112, 128, 54, 47 } },
    { 14, 2, { 180, 128, 54, 47 } }, { 14, 3, { 248, 128, 54, 47 } }, { 14, 4, { 316, 128, 54, 47 } },
    { 14, 5, { 44, 28, 54, 47 } },   { 14, 6, { 452, 128, 54, 47 } }, { 14, 7, { 520, 128, 54, 47 } },
    { 14, 8, { 588, 128, 54, 47 } }, { 14, 9, { 656, 128, 54, 47 } }, { 14, 10, { 380, 28, 54, 47 } },
    { 14, 11, { 451, 28, 54, 47 } },
};

TEST_F(ReverbEditors, RackUnitKnobsInTheirPlacesOnTheirParameters)
{
    for (const int code : { 4, 6, 7, 14 })
    {
        const auto editor = openEditor(0, code);
        ASSERT_NE(editor, nullptr) << code;
        int knobs = 0;
        for (const KnobCase& c : knobCases)
        {
            if (c.code != code)
                continue;
            SCOPED_TRACE(testing::Message() << "code " << code << " knob " << c.knob);
            ++knobs;
            auto* k = dynamic_cast<FxRotary*>(spec(*editor).control(c.knob));
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->getBounds(), c.bounds);
            EXPECT_EQ(k->rotary.param, par(0, c.knob));
        }
        // The table holds the knobs of all four codes together, and the loop counted the rows of
        // this one. Comparing the totals catches a control that has no row in the table.
        EXPECT_EQ(spec(*editor).controlCount(), knobs) << code;
    }
}

TEST_F(ReverbEditors, CombinedEffectsShowTheirOwnPicture)
{
    const char* const pictures[] = { "chamberchorus", "chamberflanger", "chamberdelay" };
    for (int code = 14; code <= 16; ++code)
    {
        const auto editor = openEditor(2, code);
        const juce::Image expected = artwork_image(pictures[code - 14]);
        ASSERT_TRUE(expected.isValid());
        // The whole painting must equal the picture, so the editor may draw nothing of its own on
        // top of it.
        EXPECT_TRUE(samePixels(painted(*editor), { 0, 0, 753, 209 }, expected)) << code;
        EXPECT_EQ(spec(*editor).boundParam(11), par(2, 11)) << code;
    }
}

// The rotary speaker: knobs 0-5, then the FAST, SLOW and STOP lamps.
enum RotaryControl : int
{
    LO_SPEED = 0,
    HI_SPEED = 1,
    // FAST comes before SLOW in control order although SLOW sits further left on the panel, at x
    // 176 against 252. Indexes 2 to 5 are the remaining knobs.
    FAST_LAMP = 6,
    SLOW_LAMP = 7,
    STOP_LAMP = 8,
};

class RotaryEditor : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The speed and stop parameters are set to 0 before the editor opens, so each test starts
        // with SLOW lit and the other two lamps dark.
        par(slot, 7)->setInt(0);
        par(slot, 6)->setInt(0);
        editor = openEditor(slot, 28);
        ASSERT_NE(editor, nullptr);
    }

    FxButton& lamp(int control) { return *dynamic_cast<FxButton*>(spec(*editor).control(control)); }

    // Whether the lamp looks lit: the red of its middle pixel as drawn.
    bool looksLit(int control)
    {
        // The drawn picture is examined because FAST and SLOW are bound to the same parameter and
        // must look opposite for the same value.
        const juce::Image shot = lamp(control).createComponentSnapshot(lamp(control).getLocalBounds());
        const juce::Colour middle = shot.getPixelAt(shot.getWidth() / 2, shot.getHeight() / 2);
        return middle.getRed() > 150;
    }

    // Carries the parameter's present value to the editor as a change record, so the tests set the
    // parameter first.
    bool deliver(int parameter)
    {
        sMSG m = changeRecord(par(slot, parameter));
        return editor->processMessage(&m);
    }

    const int slot = 3;
    std::unique_ptr<CEffectContent> editor;
};

TEST_F(RotaryEditor, KnobsAndLampsInTheirPlaces)
{
    SpecEditor& e = spec(*editor);
    ASSERT_EQ(e.controlCount(), 9);
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ(e.control(k)->getBounds(), juce::Rectangle<int>(154 + 76 * k, 74, 64, 63)) << k;
        EXPECT_EQ(e.boundParam(k), par(slot, k)) << k;
    }
    EXPECT_EQ(lamp(SLOW_LAMP).getBounds(), juce::Rectangle<int>(176, 165, 21, 21));
    EXPECT_EQ(lamp(FAST_LAMP).getBounds(), juce::Rectangle<int>(252, 165, 21, 21));
    EXPECT_EQ(lamp(STOP_LAMP).getBounds(), juce::Rectangle<int>(365, 165, 21, 21));
    EXPECT_EQ(lamp(SLOW_LAMP).param, par(slot, 7));
    EXPECT_EQ(lamp(FAST_LAMP).param, par(slot, 7));
    EXPECT_EQ(lamp(STOP_LAMP).param, par(slot, 6));
}

TEST_F(RotaryEditor, ExactlyOneSpeedLampLooksLit)
{
    EXPECT_TRUE(looksLit(SLOW_LAMP));
    EXPECT_FALSE(looksLit(FAST_LAMP));

    par(slot, 7)->setInt(1);
    EXPECT_TRUE(deliver(7));
    EXPECT_FALSE(looksLit(SLOW_LAMP));
    EXPECT_TRUE(looksLit(FAST_LAMP));

    // Going back to 0 shows that the two lamps exchange their looks in both directions, and that
    // neither stays lit from before.
    par(slot, 7)->setInt(0);
    EXPECT_TRUE(deliver(7));
    EXPECT_TRUE(looksLit(SLOW_LAMP));
    EXPECT_FALSE(looksLit(FAST_LAMP));
}

TEST_F(RotaryEditor, ClickingTheLitSlowLampSelectsFast)
{
    ASSERT_TRUE(looksLit(SLOW_LAMP));
    takeRecords(queue);
    lamp(SLOW_LAMP).triggerClick();
    pumpMessages();
    // A click flips the shared parameter whichever of its lamps is hit. Clicking the lit SLOW lamp
    // therefore turns 0 into 1, which is FAST, and does not confirm SLOW.
    EXPECT_EQ(par(slot, 7)->value, 1.0f);
    EXPECT_FALSE(takeRecords(queue).empty()) << "the console hears the change";
    EXPECT_TRUE(deliver(7));
    EXPECT_TRUE(looksLit(FAST_LAMP));
    EXPECT_FALSE(looksLit(SLOW_LAMP));
}

TEST_F(RotaryEditor, StopFromTheConsoleLightsTheLampWithoutAnswering)
{
    EXPECT_FALSE(looksLit(STOP_LAMP));
    par(slot, 6)->setInt(1);
    // Clears the queue after the parameter is set, so the later check covers only what the editor
    // posts while handling the record.
    takeRecords(queue);
    EXPECT_TRUE(deliver(6));
    EXPECT_TRUE(looksLit(STOP_LAMP));
    EXPECT_TRUE(takeRecords(queue).empty());
    EXPECT_TRUE(looksLit(SLOW_LAMP)) << "the speed lamps keep their state";
}

TEST_F(RotaryEditor, ATappedLowSpeedMovesOnlyTheLowSpeedKnob)
{
    auto* lo = dynamic_cast<FxRotary*>(spec(*editor).control(LO_SPEED));
    auto* hi = dynamic_cast<FxRotary*>(spec(*editor).control(HI_SPEED));
    // The frame is remembered before the change, so the test does not depend on where the second
    // knob starts.
    const int hiFrame = hi->currentFrame;
    par(slot, 0)->setInt(par(slot, 0)->max);
    EXPECT_TRUE(deliver(0));
    // The largest value puts a knob on frame 64.
    EXPECT_EQ(lo->currentFrame, 64);
    EXPECT_EQ(hi->currentFrame, hiFrame);
}
} // namespace
