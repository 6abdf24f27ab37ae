// The compressor editors as a user sees them: controls on the parameters of
// the page shown, page buttons and badges by code, the needle meters, and
// the ultimo's ratio, ALL and off lamps.
#include "editor_fixture.h"
#include "rack_fixture.h"

#include "effects/fxeditors.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// The cast is unchecked, so these helpers suit only editors built as a SpecEditor. That type gives
// the tests control() and boundParam(), both addressed by control index.
SpecEditor& described(CEffectContent& e) { return static_cast<SpecEditor&>(e); }
// The cast result is dereferenced at once, so an index that names a control of another type ends
// in a null dereference, not in a failed expectation. Pass indexes of FxButton controls here, and
// of FxRotary controls to knobOf.
FxButton& buttonOf(CEffectContent& e, int control) { return *dynamic_cast<FxButton*>(described(e).control(control)); }
FxRotary& knobOf(CEffectContent& e, int control) { return *dynamic_cast<FxRotary*>(described(e).control(control)); }
// Child k of the slot's view state, addressed with the FXV_ indexes. This is the editor's own
// tree, separate from the fxunits parameters that par() returns, and the cast to Cparam is not
// checked.
Cparam* view(int fx, int k) { return static_cast<Cparam*>(local->effects[fx]->childAt(k)); }

using CompressorEditors = EditorTest;

// One page of one editor and the parameters expected behind some of its controls. Pairs are needed
// because the two numberings do not run in step: on code 51, control 2 shows parameter 4 and
// control 3 shows parameter 0.
struct BindCase
{
    int code;
    int page;
    std::vector<std::pair<int, int>> controlParam; // control, slot parameter
};

TEST_F(CompressorEditors, ControlsShowTheParametersOfThePageShown)
{
    // Side B shows the same controls on a later block of parameters. Control 0 moves from 1 to 8
    // on code 50 (a shift of 7), from 1 on code 53 to 7 on code 54 (6), and from 1 on code 51 to 6
    // on code 52 (5). On code 49 control 8 stays on parameter 0 for both pages while the listed
    // knobs shift by 6.
    const BindCase cases[] = {
        { 48, 0, { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 7, 0 } } },
        { 49, 0, { { 0, 1 }, { 2, 3 }, { 5, 6 }, { 8, 0 } } },
        { 49, 1, { { 0, 7 }, { 1, 8 }, { 2, 9 }, { 3, 10 }, { 4, 11 }, { 5, 12 }, { 8, 0 } } },
        { 50, 0, { { 0, 1 }, { 5, 6 }, { 7, 0 } } },
        { 50, 1, { { 0, 8 }, { 1, 9 }, { 2, 10 }, { 3, 11 }, { 4, 12 }, { 5, 13 }, { 7, 7 } } },
        { 51, 0, { { 0, 1 }, { 1, 2 }, { 2, 4 }, { 3, 0 }, { 4, 3 } } },
        { 52, 1, { { 0, 6 }, { 1, 7 }, { 2, 9 }, { 3, 5 }, { 4, 8 } } },
        { 53, 0, { { 0, 1 }, { 2, 2 }, { 4, 3 }, { 6, 4 }, { 10, 0 } } },
        { 54, 1, { { 0, 7 }, { 2, 8 }, { 4, 9 }, { 6, 10 }, { 10, 6 } } },
    };
    for (const BindCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " page " << c.page);
        const auto editor = openEditor(0, c.code);
        ASSERT_NE(editor, nullptr);
        // openEditor has already bound page 0, so for the page 1 rows this call rebinds a live
        // editor instead of filling a fresh one.
        editor->setParams(0, c.page, c.code);
        // Pointers are compared, not values, so a control on the wrong parameter fails even when
        // both parameters hold the same number.
        for (const auto& [control, k] : c.controlParam)
            EXPECT_EQ(described(*editor).boundParam(control), par(0, k)) << "control " << control;
    }
}

TEST_F(CompressorEditors, ControlsStandAtTheirPlacesInTheirPicturesSizes)
{
    struct Place
    {
        int code;
        int control;
        juce::Rectangle<int> bounds;
    };
    const Place places[] = {
        { 48, 0, { 307, 52, 91, 91 } },  { 48, 2, { 545, 48, 89, 79 } },   { 48, 3, { 408, 160, 18, 18 } },
        { 48, 4, { 651, 56, 49, 48 } },  { 48, 6, { 145, 61, 102, 44 } },  { 48, 7, { 62, 80, 25, 42 } },
        { 49, 8, { 62, 80, 25, 42 } },   { 51, 0, { 192, 103, 50, 50 } },  { 51, 2, { 594, 36, 50, 50 } },
        { 51, 4, { 642, 128, 22, 37 } }, { 51, 5, { 334, 72, 102, 44 } },  { 53, 0, { 89, 59, 94, 96 } },
        { 53, 1, { 504, 143, 14, 33 } }, { 53, 4, { 402, 36, 53, 54 } },   { 53, 7, { 504, 44, 14, 33 } },
        { 53, 8, { 549, 76, 102, 44 } }, { 53, 9, { 682, 75, 14, 33 } },   { 53, 11, { 682, 141, 14, 33 } },
    };
    for (const Place& p : places)
    {
        SCOPED_TRACE(testing::Message() << "code " << p.code << " control " << p.control);
        const auto editor = openEditor(1, p.code);
        // No page is chosen in this test, so these are the places with page 0 bound, as openEditor
        // leaves the editor.
        EXPECT_EQ(described(*editor).control(p.control)->getBounds(), p.bounds);
        EXPECT_TRUE(described(*editor).control(p.control)->isVisible());
    }
}

// The page button a code places (control, place), or none; every other page
// button of the class is hidden and has no size.
struct PageCase
{
    int code;
    // Control index of the page button, or -1 for a code that has none.
    int button;
    juce::Rectangle<int> bounds;
    std::vector<int> others;
    // Null where this table compares no badge picture. Codes 52 and 54 must then show the bare
    // panel at badgeAt, while 49 and 50 are left to the test of the variants' badges.
    const char* badge;
    juce::Rectangle<int> badgeAt;
};

// Calls paint() directly, so child components are left out and the image holds just what the
// editor draws itself, such as the panel and a badge. The comparisons with panel artwork depend on
// that, since a snapshot would have the buttons in it.
juce::Image painted(CEffectContent& editor)
{
    juce::Image image(juce::Image::ARGB, 762, 213, true);
    juce::Graphics g(image);
    editor.paint(g);
    return image;
}

// Pixels of area in image that differ from the panel's area with picture
// (if any) drawn over it.
int differing(const juce::Image& image, const char* panel, juce::Rectangle<int> area,
              const juce::Image& picture = {})
{
    // getClippedImage shares its pixels with the source picture. Without createCopy, drawing the
    // badge below would write into the panel artwork itself and spoil later comparisons.
    juce::Image expected = artwork_image(panel).getClippedImage(area).createCopy();
    if (picture.isValid())
    {
        juce::Graphics g(expected);
        g.drawImageAt(picture, 0, 0);
    }
    // expected begins at the area's corner, so its pixel (0, 0) is held against image pixel
    // (area.getX(), area.getY()). There is no colour tolerance: a result of 0 means an exact
    // match.
    int n = 0;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            n += image.getPixelAt(area.getX() + x, area.getY() + y) != expected.getPixelAt(x, y) ? 1 : 0;
    return n;
}

TEST_F(CompressorEditors, TwoPageCodesPlaceTheirPageButtonTheOthersTheirBadge)
{
    const juce::Rectangle<int> none;
    const PageCase cases[] = {
        { 48, -1, none, { 9, 10 }, "fairbadge", { 22, 164, 80, 41 } },
        { 49, 10, { 25, 10, 77, 20 }, { 9 }, nullptr, { 22, 173, 76, 20 } },
        { 50, 9, { 18, 8, 28, 29 }, { 10 }, nullptr, { 22, 173, 76, 20 } },
        { 51, -1, none, { 6 }, "leisbadge", { 74, 10, 56, 23 } },
        { 52, 6, { 74, 68, 23, 20 }, {}, nullptr, { 74, 10, 56, 23 } },
        { 53, -1, none, { 12 }, "ultibadge", { 0, 0, 89, 29 } },
        { 54, 12, { 0, 0, 89, 29 }, {}, nullptr, { 0, 0, 89, 29 } },
    };
    // Runs parallel to cases by index, so a row added or moved there needs the same change here.
    const char* const panels[] = { "faircomp", "faircomp", "faircomp", "leiscomp", "leiscomp", "ulticomp", "ulticomp" };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const PageCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        const auto editor = openEditor(2, c.code);
        for (const int other : c.others)
        {
            EXPECT_FALSE(described(*editor).control(other)->isVisible()) << other;
            EXPECT_TRUE(described(*editor).control(other)->getBounds().isEmpty()) << other;
        }
        const juce::Image image = painted(*editor);
        EXPECT_TRUE(writePng(snapshot(*editor), "fx_compressor_" + juce::String(c.code) + ".png"));
        if (c.button >= 0)
        {
            FxButton& pageButton = buttonOf(*editor, c.button);
            EXPECT_TRUE(pageButton.isVisible());
            EXPECT_EQ(pageButton.getBounds(), c.bounds);
            // The button works on the page parameter in the slot's view state, not on a parameter
            // of the effect unit, so a page flip leaves the sound settings alone.
            EXPECT_EQ(pageButton.param, local->effects[2]->fxlayer);
        }
        if (c.badge != nullptr)
        {
            EXPECT_EQ(differing(image, panels[i], c.badgeAt, artwork_image(c.badge)), 0);
        }
        else if (c.code != 49 && c.code != 50)
        {
            EXPECT_EQ(differing(image, panels[i], c.badgeAt), 0) << "no badge under the page button";
        }
    }
}

TEST_F(CompressorEditors, FairVariantsDrawTheirOwnBadge)
{
    // Both codes draw at the same spot and differ only in the frame taken from the shared strip: 0
    // for code 49, 1 for code 50.
    for (const auto& [code, frame] : { std::pair{ 49, 0 }, std::pair{ 50, 1 } })
    {
        SCOPED_TRACE(code);
        const auto editor = openEditor(0, code);
        EXPECT_EQ(differing(painted(*editor), "faircomp", { 22, 173, 76, 20 }, artwork_frame("fairbadges", frame)), 0);
    }
}

TEST_F(CompressorEditors, PageButtonFlipsTheShownPage)
{
    const auto editor = openEditor(3, 50);
    // The view state tree is static and outlives each test, so the starting page is set here and
    // not assumed.
    local->effects[3]->fxlayer->setInt(0);
    takeRecords(queue);
    click(buttonOf(*editor, 9));
    // Read without delivering a record first: the click itself writes the page parameter.
    EXPECT_EQ(local->effects[3]->fxlayer->value, 1);
}

// Through the rack as the program runs it: the editor's own page button
// flips its window to side B, and the rack's meters reach the needle of the
// side shown.
using CompressorInTheRack = RackTest;

TEST_F(CompressorInTheRack, PageButtonShowsSideBAndTheNeedleFollowsIt)
{
    rack(0);
    setCode(1, 50);
    Cchanfx::showEffectWindow(1, true);
    // The records queued by the type change and the opening are delivered before the editor is
    // looked at, and again after the click, so the rebinding to side B is checked once they have
    // been handled.
    deliverQueued();
    ASSERT_NE(pFxContent[1], nullptr);
    CEffectContent* editor = pFxContent[1].get();
    EXPECT_EQ(described(*editor).boundParam(0), par(1, 1));
    click(buttonOf(*editor, 9));
    deliverQueued();
    EXPECT_EQ(page(1)->value, 1);
    EXPECT_EQ(pFxContent[1].get(), editor) << "a page flip rebinds the same editor";
    // Control 0 moves from parameter 1 to 8 and control 7 from 0 to 7, the shift of 7 that code 50
    // has between its sides.
    EXPECT_EQ(described(*editor).boundParam(0), par(1, 8));
    EXPECT_EQ(described(*editor).boundParam(7), par(1, 7));
    EXPECT_TRUE(buttonOf(*editor, 9).getToggleState());

    // Eight slots of ten values each. Slot 1 starts at index 10, with side A first and side B
    // next.
    std::array<float, 80> values{};
    values[10] = 0.6f; // side A
    values[11] = 0.3f; // side B
    deliver(records_meterBatch(14, values.data()));
    // 0.3 on side B gives frame 11. Had the needle still read side A, the 0.6 there would give
    // frame 21.
    EXPECT_EQ(view(1, FXV_FAIRCOMP_VU)->value, 11);
}

struct MeterCase
{
    int code;
    int page;
    float t;
    int frame;
};

TEST_F(CompressorEditors, NeedleFollowsTheSlotsValueForTheSideShown)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The needle's range ends at frame 21 for the codes below 53 and at 31 for 53 and 54. Values
    // outside it are held at the ends: -2 gives 1, 9 gives 21 and 1e30 gives 31. NaN gives the
    // rest frame 1, so it never reaches the frame number.
    const MeterCase cases[] = {
        { 48, 0, 0.0f, 1 },  { 48, 0, 0.6f, 21 }, { 51, 0, 0.6f, 21 }, { 53, 0, 0.0f, 1 },  { 53, 0, 1.0f, 31 },
        { 49, 1, 0.3f, 11 }, { 52, 1, nan, 1 },   { 48, 0, -2.0f, 1 }, { 50, 1, 9.0f, 21 }, { 54, 1, 0.5f, 17 },
        { 54, 0, 1e30f, 31 },
    };
    for (const MeterCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " page " << c.page << " t " << c.t);
        const int fx = 2;
        const auto editor = openEditor(fx, c.code);
        editor->setParams(fx, c.page, c.code);
        const bool ultimo = c.code >= 53;
        // Control index of the needle: 8 on codes 53 and 54, 5 on 51 and 52, 6 on 48 to 50. The
        // middle pair shares the view parameter FXV_FAIRCOMP_VU with the last group.
        const int needle = ultimo ? 8 : c.code >= 51 ? 5 : 6;
        Cparam* frame = view(fx, ultimo ? FXV_ULTICOMP_VU : FXV_FAIRCOMP_VU);
        std::array<float, 80> values{};
        // None of the expected frames is 15 or 16, so reading the wrong slot or side shows up as a
        // wrong frame.
        values.fill(0.45f); // every other slot and side: frame 16 or 15
        // For slot 2 this is index 20 on side A and 21 on side B.
        values[static_cast<size_t>(fx * 10 + c.page)] = c.t;
        sMSG meters = records_meterBatch(14, values.data());
        // The editor moves its needle and still returns false, so a caller must not take false to
        // mean that nothing changed.
        EXPECT_FALSE(editor->processMessage(&meters));
        EXPECT_EQ(frame->value, c.frame);
        EXPECT_EQ(knobOf(*editor, needle).currentFrame, c.frame);
        // The needle is an FxRotary used for display: its inner slider is hidden and disabled, so
        // the user cannot turn it.
        EXPECT_FALSE(knobOf(*editor, needle).rotary.isVisible());
        EXPECT_FALSE(knobOf(*editor, needle).rotary.isEnabled());
        // Zeros would send the needle to frame 1, so a batch wrongly accepted shows in the rows
        // that stand at a higher frame.
        values.fill(0.0f);
        sMSG otherBatch = records_meterBatch(9, values.data());
        EXPECT_FALSE(editor->processMessage(&otherBatch));
        EXPECT_EQ(frame->value, c.frame) << "another batch moves nothing";
    }
}

// ---- Ultimo lamps ----------------------------------------------------------

constexpr int ratioButtons[4] = { 1, 3, 5, 7 };
constexpr int allButton = 9;
constexpr int onButton = 10;
constexpr int offButton = 11;

using Lamps = std::array<bool, 5>; // "4", "8", "12", "20", ALL

// Position k in the result is also the Ratio value k that lights that lamp alone; position 4 is
// ALL. The toggle states are read, not the view flags, because the two can differ while ALL is on.
Lamps litOf(CEffectContent& e)
{
    Lamps lit{};
    for (int k = 0; k < 4; ++k)
        lit[static_cast<size_t>(k)] = buttonOf(e, ratioButtons[k]).getToggleState();
    lit[4] = buttonOf(e, allButton).getToggleState();
    return lit;
}

using UltimoCompressor = EditorTest;

TEST_F(UltimoCompressor, RatioButtonsActAsARadioGroupWithAll)
{
    const int fx = 1;
    const auto editor = openEditor(fx, 53);
    ASSERT_TRUE(records_deliver(queue, *editor));
    // Starts from a known ratio, since the click rows below build on each other and cannot be
    // reordered.
    par(fx, 5)->setInt(1); // "8"
    ASSERT_TRUE(records_deliver(queue, *editor));
    ASSERT_EQ(litOf(*editor), (Lamps{ false, true, false, false, false }));

    struct Click
    {
        int button;
        int ratio;
        Lamps lit;
        int flag12;
    };
    constexpr bool o = false;
    constexpr bool X = true;
    // At ALL the "12" button still toggles its own flag, 1 to 0 and back to 1, while Ratio stays 4
    // and its lamp stays lit. Leaving ALL lands on Ratio 3, so only "20" remains lit.
    const Click clicks[] = {
        { ratioButtons[1], 1, { o, X, o, o, o }, 0 }, // the lit "8" stays lit
        { ratioButtons[3], 3, { o, o, o, X, o }, 0 }, // "20", and "8" goes out
        { allButton, 4, { X, X, X, X, X }, 1 },       // the unlit ALL
        { ratioButtons[2], 4, { X, X, X, X, X }, 0 }, // at ALL, "12" changes nothing shown
        { ratioButtons[2], 4, { X, X, X, X, X }, 1 }, // and sets its flag again
        { allButton, 3, { o, o, o, X, o }, 0 },       // the lit ALL selects "20"
    };
    for (const Click& c : clicks)
    {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        click(buttonOf(*editor, c.button));
        // The lamps and flags are read after the click's records have been delivered, as they
        // follow Ratio through those records.
        ASSERT_TRUE(records_deliver(queue, *editor));
        char text[16] = {};
        par(fx, 5)->getString(text);
        EXPECT_EQ(par(fx, 5)->value, c.ratio) << text;
        EXPECT_EQ(litOf(*editor), c.lit);
        EXPECT_EQ(view(fx, FXV_BTN + 2)->value, c.flag12);
        EXPECT_EQ(view(fx, FXV_BTN + 4)->value, c.lit[4] ? 1 : 0);
    }
}

TEST_F(UltimoCompressor, RatioFromTheConsoleSetsFlagsAndLamps)
{
    const int fx = 0;
    const auto editor = openEditor(fx, 54);
    editor->setParams(fx, 1, 54);
    ASSERT_TRUE(records_deliver(queue, *editor));
    const std::pair<int, Lamps> steps[] = {
        { 4, { true, true, true, true, true } },
        { 0, { true, false, false, false, false } },
        { 2, { false, false, true, false, false } },
    };
    for (const auto& [ratio, lit] : steps)
    {
        SCOPED_TRACE(ratio);
        {
            // The scope ends before delivery, so only the write to Ratio counts as coming from the
            // console; whatever the editor does in response runs outside it.
            ConsoleOrigin console;
            // Side B's Ratio is parameter 5 shifted by 6, the same shift the other controls of
            // code 54 have on page 1.
            par(fx, 11)->setInt(ratio); // RatioB
        }
        ASSERT_TRUE(records_deliver(queue, *editor));
        EXPECT_EQ(par(fx, 11)->value, ratio);
        EXPECT_EQ(litOf(*editor), lit);
        // After a change from the console flags and lamps agree one to one, at ALL too, where all
        // five flags are 1.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(view(fx, FXV_BTN + k)->value, lit[static_cast<size_t>(k)] ? 1 : 0) << k;
    }
    EXPECT_EQ(par(fx, 5)->value, 0) << "side A's Ratio is left alone";
}

TEST_F(UltimoCompressor, OpeningAtAllLightsEveryRatioLamp)
{
    const int fx = 3;
    // The values are set before an editor exists and the editor is built by hand, so the lamps can
    // only come from the first binding and not from a later change record.
    setCode(fx, 53);
    par(fx, 5)->setInt(4);
    par(fx, 0)->setInt(0);
    takeRecords(queue);
    SpecEditor editor(Cfxulticomp);
    editor.setParams(fx, 0, 53);
    editor.setBounds(0, 0, 758, 238);
    EXPECT_EQ(litOf(editor), (Lamps{ true, true, true, true, true }));
    EXPECT_TRUE(buttonOf(editor, offButton).getToggleState());
    EXPECT_FALSE(buttonOf(editor, onButton).getToggleState());
    // Delivery gives the editor its chance to write back. Ratio 4 and On 0 must survive it, or
    // merely opening the window would alter the sound.
    ASSERT_TRUE(records_deliver(queue, editor)) << "the lamp flags agree with Ratio and On";
    EXPECT_EQ(par(fx, 5)->value, 4);
    EXPECT_EQ(par(fx, 0)->value, 0);
}

TEST_F(UltimoCompressor, OffButtonAndOnButtonFollowEachOther)
{
    const int fx = 2;
    const auto editor = openEditor(fx, 53);
    ASSERT_TRUE(records_deliver(queue, *editor));
    // On is set and delivered first, so the off lamp is known to be dark before the click that
    // should light it.
    par(fx, 0)->setInt(1);
    ASSERT_TRUE(records_deliver(queue, *editor));
    ASSERT_FALSE(buttonOf(*editor, offButton).getToggleState());

    click(buttonOf(*editor, offButton));
    ASSERT_TRUE(records_deliver(queue, *editor));
    EXPECT_EQ(par(fx, 0)->value, 0);
    EXPECT_TRUE(buttonOf(*editor, offButton).getToggleState());
    EXPECT_FALSE(buttonOf(*editor, onButton).getToggleState());

    click(buttonOf(*editor, onButton));
    ASSERT_TRUE(records_deliver(queue, *editor));
    EXPECT_EQ(par(fx, 0)->value, 1);
    EXPECT_FALSE(buttonOf(*editor, offButton).getToggleState());
    EXPECT_TRUE(buttonOf(*editor, onButton).getToggleState());
    // The off button has its own view flag after the five ratio flags, and it must drop to 0 when
    // the on button is used.
    EXPECT_EQ(view(fx, FXV_BTN + 5)->value, 0);
}

TEST_F(UltimoCompressor, FixedLampAboveAllIsDrawnLit)
{
    const auto editor = openEditor(0, 54);
    // This lamp is part of the editor's own painting, as painted() leaves controls out. It ends at
    // y 75 (42 + 33), where the ALL button begins.
    EXPECT_EQ(differing(painted(*editor), "ulticomp", { 682, 42, 14, 33 }, artwork_frame("ultibtn", 1)), 0);
}
} // namespace
