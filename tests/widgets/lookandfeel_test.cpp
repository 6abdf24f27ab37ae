/*
 * Checks the program's look by drawing widgets into in-memory images and reading single pixels
 * back, or by comparing two whole pictures. Colour tests compare what the look and its helpers
 * give with the framework's own look-up. Drawing tests call the look's paint methods with
 * hand-picked positions, so the expected rows and columns follow from the arguments. Outlines, tab
 * shadows and a bound button are drawn twice, once through the framework's way, and must match
 * pixel for pixel. Most tests share the default look installed for the program, while alert tests
 * that open or draw windows skip themselves without a display. The last tests check the embedded
 * pictures against their own list.
 */
#include "widget_env.h"

#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/fadercontrol.h"
#include "widgets/lookandfeel.h"
#include "widgets/textbox.h"

#include <thread>

namespace
{
using juce::Colour;
using juce::Image;

// The cast is to a reference, so a default look of another type throws std::bad_cast and the test
// fails there, instead of going on with a look that has none of the expected drawing.
DefaultLookAndFeel& lookAndFeel()
{
    // The look is asked for at each call and stays owned by whoever installed it; callers only
    // borrow the reference.
    return dynamic_cast<DefaultLookAndFeel&>(juce::LookAndFeel::getDefaultLookAndFeel());
}

// The last argument clears the image, so alpha 0 at a pixel later means that nothing was drawn
// there. Many checks below rely on that.
Image blank(int w, int h) { return Image(Image::ARGB, w, h, true); }

// Pixels are stored premultiplied, so translucent colours come back within a
// step or two of what was drawn.
::testing::AssertionResult near(Colour actual, Colour expected, int tolerance = 3)
{
    // The channels are bytes, but their subtraction is done in int, so a darker actual value gives
    // a negative difference and does not wrap round.
    const int d[] = { actual.getAlpha() - expected.getAlpha(), actual.getRed() - expected.getRed(),
                      actual.getGreen() - expected.getGreen(), actual.getBlue() - expected.getBlue() };
    // Each of the four channels has to pass on its own, and a difference equal to the tolerance
    // still passes: with 3, a red of 0x60 is near 0x63 but 0x5F is not.
    for (const int x : d)
        if (std::abs(x) > tolerance)
            return ::testing::AssertionFailure()
                << actual.toDisplayString(true) << " is not near " << expected.toDisplayString(true);
    return ::testing::AssertionSuccess();
}

// The table holds colours the look sets itself; the last check takes one it leaves alone and
// compares it with a plain version 3 look.
TEST(LookColours, TableEntriesAndUntouchedDefaults)
{
    // A fresh look is built here, so the result does not depend on what other tests did to the
    // installed one.
    DefaultLookAndFeel look;
    juce::LookAndFeel_V3 v3;
    struct Case
    {
        int id;
        uint32_t argb;
    };
    const Case cases[] = {
        { juce::Slider::thumbColourId, 0xFFFFFAF8 },         { juce::Slider::textBoxOutlineColourId, 0x00FFFFFF },
        { juce::TextButton::textColourOffId, 0xFF63A9FF },   { juce::TextButton::textColourOnId, 0xFFE0E0E0 },
        { juce::CaretComponent::caretColourId, 0xFF63A9FF }, { juce::ListBox::backgroundColourId, 0xFF2A2A2A },
        { juce::AlertWindow::outlineColourId, 0xFF63A9FF },  { juce::TabbedComponent::outlineColourId, 0xFF2D2D2D },
    };
    for (const auto& c : cases)
        EXPECT_EQ(look.findColour(c.id).getARGB(), c.argb) << std::hex << c.id;
    // The expected value is read from the framework rather than written down, so this line tests
    // inheritance of the default and not a particular colour.
    EXPECT_EQ(look.findColour(juce::ComboBox::backgroundColourId), v3.findColour(juce::ComboBox::backgroundColourId));
}

// The look reads a component's own colours without the framework's look-up:
// it must find exactly what the framework finds, for the look's colours and
// for any other, set or not.
TEST(LookColours, OwnColoursAreFoundAsTheFrameworkFindsThem)
{
    juce::TextButton b;
    // The last id belongs to no widget, and the thumb and combo box ids are foreign to a button: a
    // colour can be set on a component under any number.
    const int ids[] = { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                        juce::TextButton::textColourOnId, juce::Slider::thumbColourId,
                        juce::ComboBox::backgroundColourId, 0x7654321 };
    for (const int id : ids)
    {
        // Nothing is set on the button yet, so the helper must report none even for ids that the
        // look has a colour for. It answers for the component alone, unlike findColour.
        EXPECT_FALSE(look::setColour(b, id).has_value()) << std::hex << id;
        // The low byte of the id is mixed in so that different ids tend to get different colours
        // and a mix-up shows. For 0x7654321 that is 0x21, giving 0x80123477.
        b.setColour(id, Colour(0x80123456u + static_cast<juce::uint32>(id & 0xff)));
        // This has to be an ASSERT, because the next line reads the optional's value.
        ASSERT_TRUE(look::setColour(b, id).has_value()) << std::hex << id;
        EXPECT_EQ(look::setColour(b, id)->getARGB(), b.findColour(id).getARGB()) << std::hex << id;
    }
}

// Colours set without the framework's setColour are found by it, and the
// component hears of them once, only when one of them changed.
TEST(LookColours, SetColoursAreFoundAndToldOnce)
{
    // The label counts its colourChanged calls, which is how the test sees whether and how often
    // the component was told.
    struct Counting : juce::Label
    {
        int told = 0;
        void colourChanged() override { ++told; }
    } label;
    const int ids[] = { juce::Label::textColourId, juce::Label::backgroundColourId, 0x7654321 };
    // Three colours go in with one call and the count must be 1, not 3. The third id is unknown to
    // the label, and findColour must still return it.
    look::setColours(label, { { ids[0], Colour(0xFF123456) }, { ids[1], Colour(0x80FEDCBA) }, { ids[2], Colour(0x01020304) } });
    EXPECT_EQ(label.told, 1);
    EXPECT_EQ(label.findColour(ids[0]).getARGB(), 0xFF123456u);
    EXPECT_EQ(label.findColour(ids[1]).getARGB(), 0x80FEDCBAu);
    EXPECT_EQ(label.findColour(ids[2]).getARGB(), 0x01020304u);
    look::setColours(label, { { ids[0], Colour(0xFF123456) } });
    EXPECT_EQ(label.told, 1) << "nothing changed";
    // One of the two colours is the one already set and the other is new. A single changed entry
    // is enough for one more notification, which takes the count from 1 to 2.
    look::setColours(label, { { ids[0], Colour(0xFF123456) }, { ids[1], Colour(0xFF000000) } });
    EXPECT_EQ(label.told, 2);
}

// A combo box builds its text label from its colours when told of a change.
TEST(LookColours, SetColoursReachAComboBoxsParts)
{
    juce::ComboBox box;
    look::setColours(box, { { juce::ComboBox::textColourId, Colour(0xFFE0E0E0) } });
    ASSERT_EQ(box.getNumChildComponents(), 1);
    // The label is fetched after setColours, since the combo box may have replaced its child on
    // hearing of the change; a pointer taken earlier could dangle.
    auto* label = dynamic_cast<juce::Label*>(box.getChildComponent(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->findColour(juce::Label::textColourId).getARGB(), 0xFFE0E0E0u);
}

// A bound switch paints as the framework's text button with the same colours.
TEST(LookButtons, BoundSwitchPaintsAsATextButton)
{
    for (const bool toggled : { false, true })
    {
        kButton bound("GATE", Colour(0xFFFED641));
        juce::TextButton plain("GATE");
        // The cast gives both list entries the same pointer type, without which the braced list
        // has no type to deduce.
        for (juce::TextButton* b : { static_cast<juce::TextButton*>(&bound), &plain })
        {
            b->setSize(40, 18);
            // Both buttons get the same explicit colours, so a differing pixel can come only from
            // how the two classes paint and not from their defaults.
            b->setColour(juce::TextButton::buttonOnColourId, Colour(0xFFFED641));
            b->setColour(juce::TextButton::textColourOnId, Colour(0xFFFED641));
            b->setColour(juce::TextButton::textColourOffId, Colour(0xFF8A8A8A));
            b->setToggleState(toggled, juce::dontSendNotification);
        }
        const Image a = bound.createComponentSnapshot(bound.getLocalBounds());
        const Image e = plain.createComponentSnapshot(plain.getLocalBounds());
        // The comparison is exact, and ASSERT ends the test at the first differing pixel instead
        // of reporting up to 720 of them.
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(a.getPixelAt(x, y), e.getPixelAt(x, y)) << x << "," << y << (toggled ? " toggled" : "");
    }
}

// The surface's text boxes, buttons and faders take most colours from the
// look rather than setting them one by one: what they draw with stays the
// same, whether set on the widget or given by the look.
TEST(LookColours, SurfaceWidgetsDrawWithTheirColours)
{
    // One widget of each kind is built with its defaults, except that the second button gets a
    // text and an accent of its own. That accent must show in its two "on" colours and leave the
    // "off" colours as they are on the first button.
    kTextbox box;
    kButton button;
    kButton talk("Talk", Colour(0xfffed641));
    kFader fader(kFaderVertical);
    kCombobox combo;
    struct Case
    {
        // The pointers refer to the locals above, and in the last case to a child owned by the
        // combo box, so the table must not outlive them.
        const juce::Component* widget;
        int id;
        uint32_t argb;
    };
    const Case cases[] = {
        { &box, juce::TextEditor::textColourId, 0xffe0e0e0 },
        { &box, juce::TextEditor::backgroundColourId, 0xff000000 },
        { &box, juce::TextEditor::outlineColourId, 0xff4b4b4b },
        { &box, juce::TextEditor::highlightedTextColourId, 0xffededed },
        { &box, juce::TextEditor::highlightColourId, 0xff63a9ff },
        { &box, juce::CaretComponent::caretColourId, 0xff63a9ff },
        { &button, juce::TextButton::buttonColourId, 0xff8a8a8a },
        { &button, juce::TextButton::buttonOnColourId, 0xff63a9ff },
        { &button, juce::TextButton::textColourOnId, 0xff63a9ff },
        { &button, juce::TextButton::textColourOffId, 0xffe0e0e0 },
        { &talk, juce::TextButton::buttonColourId, 0xff8a8a8a },
        { &talk, juce::TextButton::buttonOnColourId, 0xfffed641 },
        { &talk, juce::TextButton::textColourOnId, 0xfffed641 },
        { &talk, juce::TextButton::textColourOffId, 0xffe0e0e0 },
        { &fader, juce::Slider::thumbColourId, 0xff212121 },
        { &fader, juce::Slider::trackColourId, 0xff212121 },
        { &fader, juce::Slider::rotarySliderOutlineColourId, 0xff4b4b4b },
        { &fader, juce::Slider::backgroundColourId, 0xff000000 },
        { &combo, juce::ComboBox::outlineColourId, 0xff4b4b4b },
        { &combo, juce::ComboBox::backgroundColourId, 0xff111111 },
        { &combo, juce::ComboBox::textColourId, 0xffededed },
        { &combo, juce::ComboBox::arrowColourId, 0xff63a9ff },
        { combo.getChildComponent(0), juce::Label::textColourId, 0xffededed },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->findColour(c.id).getARGB(), c.argb) << c.widget->getName() << " " << std::hex << c.id;
    EXPECT_EQ(button.getButtonText(), "kButton");
    // Another widget's look keeps the program's default.
    EXPECT_EQ(kCombobox().getLookAndFeel().findColour(juce::ComboBox::arrowColourId).getARGB(), 0xff63a9ffu);
    // The dark background belongs to kCombobox alone: a plain framework combo box must not pick it
    // up from the default look.
    EXPECT_NE(juce::ComboBox().findColour(juce::ComboBox::backgroundColourId).getARGB(), 0xff111111u);
}

// Alpha is a byte, so a factor has to be turned into a whole number. The cases that land exactly
// on a half show which way the helpers round.
TEST(LookAlpha, MultipliedAndReplacedAlphaRoundToEven)
{
    const Colour c(0x3363A9FF);
    // 0x33 is 51, and twice that is 102, or 0x66.
    EXPECT_EQ(look::multipliedAlpha(c, 2.0).getAlpha(), 0x66);
    // 0xC0 is 192 and doubles to 384, which must stop at 255 and not wrap round to 128.
    EXPECT_EQ(look::multipliedAlpha(Colour(0xC0FFFFFF), 2.0).getAlpha(), 0xFF);
    EXPECT_EQ(look::replacedAlpha(c, 0.8).getAlpha(), 0xCC);
    EXPECT_EQ(look::replacedAlpha(c, 0.7).getAlpha(), 0xB2);
    EXPECT_EQ(look::replacedAlpha(c, 0.5).getAlpha(), 0x80);
    EXPECT_EQ(look::replacedAlpha(c, 0.3).getAlpha(), 0x4C);
    EXPECT_EQ(look::replacedAlpha(c, 1.0).getAlpha(), 0xFF);
}

// The cheap outline lays down exactly the pixels of the framework's
// drawRect: opaque and see-through colours, thin and thick lines, outlines
// reaching out of the picture and ones thicker than they are high.
TEST(LookOutline, DrawsTheFrameworksRectangleOutline)
{
    struct Case
    {
        juce::Rectangle<int> r;
        int thickness;
        juce::uint32 argb;
    };
    const Case cases[] = {
        { { 6, 273 - 260, 130, 40 }, 1, 0xff8a8a8a }, { { 0, -1, 47, 61 }, 1, 0xff63a9ff },
        { { 3, 4, 63, 19 }, 3, 0xffff0000 },          { { 5, 5, 20, 4 }, 3, 0x8063a9ff },
        { { -3, 10, 30, 30 }, 2, 0x40ffffff },        { { 7, 7, 1, 1 }, 1, 0xb263a9ff },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.r.toString() + " " + juce::String(c.thickness));
        // Picture 0 is drawn by the framework and picture 1 by the look.
        juce::Image pictures[2];
        for (int i = 0; i < 2; ++i)
        {
            pictures[i] = juce::Image(juce::Image::ARGB, 150, 60, true);
            juce::Graphics g(pictures[i]);
            // The gradient gives neighbouring pixels different values beneath the line, so an
            // error in blending is not hidden by a flat background.
            g.setGradientFill(juce::ColourGradient(juce::Colour(0xff203040), 0, 0, juce::Colour(0xffa09080), 150, 60, false));
            g.fillAll();
            g.setColour(juce::Colour(c.argb));
            if (i == 0)
                g.drawRect(c.r, c.thickness);
            else
                look::outline(g, c.r, c.thickness);
        }
        // Differing pixels are counted rather than reported singly, so a failure says how far off
        // the outline is; the trace above names the rectangle.
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 150; ++x)
                differing += pictures[0].getPixelAt(x, y) != pictures[1].getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

// Either of the two faces is accepted, as the installed fonts differ between machines.
TEST(LookFonts, ArialResolvesToAnInstalledFace)
{
    const juce::Font font = look::arial(14.0f, juce::Font::bold);
    const auto typeface = font.getTypefacePtr();
    ASSERT_NE(typeface, nullptr);
    const juce::String name = typeface->getName();
    EXPECT_TRUE(name == "Arial" || name == "Liberation Sans") << name;
    // A face can resolve and still have no usable glyphs; a real width for three letters rules
    // that out.
    EXPECT_GT(font.getStringWidthFloat("R60"), 10.0f);
}

// The default font and "Arial" resolve to one installed face where Arial is
// missing; each glyph is then loaded once, and measures as the face's own.
TEST(LookFonts, FontsOfOneFaceShareOneTypeface)
{
    for (const int style : { juce::Font::plain, juce::Font::bold })
    {
        const auto standard = juce::Font(14.0f, style).getTypefacePtr();
        const auto arial = look::arial(12.0f, style).getTypefacePtr();
        ASSERT_NE(standard, nullptr);
        ASSERT_NE(arial, nullptr);
        // Which branch runs depends on the installed fonts. If both requests end at the same face
        // and style they must share one object, compared by address; if they end at different
        // faces they must not be merged.
        if (standard->getName() == arial->getName() && standard->getStyle() == arial->getStyle())
            EXPECT_EQ(standard.get(), arial.get()) << style;
        else
            EXPECT_NE(standard.get(), arial.get()) << style;
        // A typeface has no size, so asking the look for the same style at 20 instead of 12 must
        // give back the same object.
        EXPECT_EQ(lookAndFeel().getTypefaceForFont(look::arial(20.0f, style)).get(), arial.get()) << style;

        // A second typeface is made straight from the system under the resolved name and style,
        // past the look, to serve as the measure for the shared one.
        const juce::Font alone(arial->getName(), arial->getStyle(), 14.0f);
        const auto own = juce::Typeface::createSystemTypefaceFor(alone);
        // The texts hold digits, pairs such as AV and To whose spacing may be kerned, and bytes
        // beyond ASCII, which is why they go through fromUTF8.
        for (const char* text : { "Ch 01 Mute -00", "AVAWAY To. Wo", "\xc3\xa9\xc3\xbc \xe2\x82\xac" })
            EXPECT_EQ(own->getStringWidth(juce::String::fromUTF8(text)), arial->getStringWidth(juce::String::fromUTF8(text)))
                << text;
    }
    // Sharing must not go too far: plain and bold have to stay two typefaces.
    EXPECT_NE(look::arial(12.0f).getTypefacePtr().get(), look::arial(12.0f, juce::Font::bold).getTypefacePtr().get());
}

// A patterned backdrop, so that the shadow's blending shows in every pixel.
Image backdrop(int w, int h)
{
    // The casts to a byte wrap round on purpose of the pattern: at x 20, y 0 red is 460, stored as
    // 204. Alpha runs from 200 to 255 and so never wraps.
    Image im(Image::ARGB, w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.setPixelAt(x, y, Colour(static_cast<juce::uint8>(x * 23 + y * 7), static_cast<juce::uint8>(y * 41),
                                       static_cast<juce::uint8>(x * 13), static_cast<juce::uint8>(200 + (x + y) % 56)));
    return im;
}

// The tab as the look drew it with the framework's shadow at every paint.
Image directTab(juce::TabBarButton& tab, juce::Rectangle<int> clip)
{
    // The picture has the tab's size and the same backdrop as in lookTab, so the two results can
    // be compared pixel by pixel.
    Image im = backdrop(tab.getWidth(), tab.getHeight());
    juce::Graphics g(im);
    g.reduceClipRegion(clip);
    auto& look = lookAndFeel();
    // The shape is made relative to the tab's active area and has to be moved to that area's
    // corner before drawing, or the shadow and the fill would sit in the wrong place.
    const auto area = tab.getActiveArea();
    juce::Path shape;
    look.createTabButtonShape(tab, shape, false, false);
    shape.applyTransform(juce::AffineTransform::translation(static_cast<float>(area.getX()),
                                                            static_cast<float>(area.getY())));
    // The order matters from here on: the shadow goes down first, the fill covers its inner part,
    // and the text comes last.
    juce::DropShadow(Colour(0x80000000), 2, { 0, 1 }).drawForPath(g, shape);
    look.fillTabButtonShape(tab, g, shape, false, false);
    // A tab at the back gets a flat rectangle over the whole active area, which covers the shaped
    // fill. This must come before the text, or it would hide the title.
    if (!tab.getToggleState())
    {
        g.setColour(Colour(0xFF2D2D2D));
        g.fillRect(area);
    }
    look.drawTabButtonText(tab, g, false, false);
    return im;
}

// The counterpart of directTab: same backdrop and clip, but painted by the look's own
// drawTabButton, which may use a kept shadow.
Image lookTab(juce::TabBarButton& tab, juce::Rectangle<int> clip)
{
    Image im = backdrop(tab.getWidth(), tab.getHeight());
    juce::Graphics g(im);
    g.reduceClipRegion(clip);
    lookAndFeel().drawTabButton(tab, g, false, false);
    return im;
}

::testing::AssertionResult samePixels(const Image& a, const Image& b)
{
    // The loops run over the size of a, so b must be at least as large. The callers meet this by
    // making both from the same tab without resizing it in between.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

// The shadow is blurred once per shape and drawn from the kept mask: a tab
// shows the pixels of the framework's shadow at every paint and after a
// resize.
TEST(LookTabs, KeptShadowGivesTheFrameworksPixels)
{
    juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
    bar.setBounds(0, 0, 400, 30);
    bar.addTab("Mixer", Colour(0xff333333), -1);
    bar.addTab("Channel", Colour(0xff333333), -1);
    // The first tab is at the front and the second at the back, so the loop below takes both ways
    // of painting.
    bar.setCurrentTabIndex(0);
    for (int i = 0; i < 2; ++i)
    {
        juce::TabBarButton& tab = *bar.getTabButton(i);
        // The first 90 has the shadow made, the second draws the same shape again from the kept
        // mask, and 120 changes the shape, so that a mask kept from 90 would show as differing
        // pixels.
        for (const int width : { 90, 90, 120 })
        {
            tab.setSize(width, 30);
            const auto whole = tab.getLocalBounds();
            EXPECT_TRUE(samePixels(lookTab(tab, whole), directTab(tab, whole))) << i << " " << width;
        }
    }
}

// A shadow blurred ahead on another thread: the paint waits for it when it
// is late, and makes its own when the tab changed shape meanwhile.
TEST(LookTabs, ShadowMadeAheadGivesTheFrameworksPixels)
{
    juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
    bar.setBounds(0, 0, 400, 30);
    for (const char* title : { "Mixer", "Channel", "Config" })
        bar.addTab(title, Colour(0xff333333), -1);
    bar.setCurrentTabIndex(1);
    struct Case
    {
        int delayMs;
        int widthAfter; // 0: unchanged
    };
    // The first shadow is finished before the paint, the second is still 80 ms away when the paint
    // needs it, and the third is late as well as made for a width of 90 while the tab is already
    // 110 wide.
    const Case cases[] = { { 0, 0 }, { 80, 0 }, { 80, 110 } };
    for (int i = 0; i < 3; ++i)
    {
        const Case& c = cases[i];
        juce::TabBarButton& tab = *bar.getTabButton(i);
        tab.setSize(90, 30);
        // The work is created here, after the tab has its size and before the thread starts; the
        // worker then runs the returned function without being handed the tab.
        auto work = look::tabShadowAhead(tab);
        // The lambda refers to the locals c and work, so the thread has to be joined before this
        // round of the loop ends.
        std::thread worker([&] {
            juce::Thread::sleep(c.delayMs);
            work();
        });
        // Joining here makes sure that the shadow is ready before the first paint; in the other
        // cases the worker is left running.
        if (c.delayMs == 0)
            worker.join();
        if (c.widthAfter != 0)
            tab.setSize(c.widthAfter, 30);
        const auto whole = tab.getLocalBounds();
        // EXPECT lets the test go on to the join after a failure. An ASSERT would leave the scope
        // with the thread still joinable, and destroying such a thread ends the whole program.
        EXPECT_TRUE(samePixels(lookTab(tab, whole), directTab(tab, whole))) << i;
        if (worker.joinable())
            worker.join();
        // The tab is painted once more after the worker is done. In the third case its shadow for
        // the old width arrives late and must not displace the one made for 110.
        EXPECT_TRUE(samePixels(lookTab(tab, whole), directTab(tab, whole))) << i;
    }
}

// The font is 14 at 53 and 55 pixels but 20 at exactly 54, so the neighbours on both sides pin
// down the single exception. The height of 10 shows a button below the cap.
TEST(LookFonts, TextButtonFontCapsAt14ExceptAt54Pixels)
{
    juce::TextButton b;
    struct Case
    {
        int height;
        float font;
    };
    const Case cases[] = { { 10, 9.0f }, { 53, 14.0f }, { 54, 20.0f }, { 55, 14.0f } };
    for (const auto& c : cases)
    {
        const juce::Font f = lookAndFeel().getTextButtonFont(b, c.height);
        EXPECT_FLOAT_EQ(f.getHeight(), c.font) << c.height;
        EXPECT_TRUE(f.isBold());
    }
}

// The thumb starts at row 20 and is 40 long, so row 40 lies in its middle and row 5 outside it.
// Its alpha of 0x33 must become 0x66 with the mouse over it.
TEST(LookScrollbar, ThumbAlphaDoublesUnderTheMouse)
{
    juce::ScrollBar bar(true);
    bar.setColour(juce::ScrollBar::thumbColourId, Colour(0x3363A9FF));
    for (const bool over : { false, true })
    {
        Image image = blank(16, 100);
        {
            juce::Graphics g(image);
            lookAndFeel().drawScrollbar(g, bar, 0, 0, 16, 100, true, 20, 40, over, false);
        }
        EXPECT_EQ(image.getPixelAt(8, 40).getAlpha(), over ? 0x66 : 0x33);
        EXPECT_EQ(image.getPixelAt(8, 5).getAlpha(), 0) << "no track";
    }
    Image none = blank(16, 100);
    {
        juce::Graphics g(none);
        // A thumb of length 0 must leave nothing behind, even with the mouse over the bar.
        lookAndFeel().drawScrollbar(g, bar, 0, 0, 16, 100, true, 20, 0, true, false);
    }
    EXPECT_EQ(none.getPixelAt(8, 20).getAlpha(), 0);
}

// Draws a text button's background as the framework would.
Image buttonBackground(juce::TextButton& b, Colour background, bool toggled)
{
    // The toggle state stays on the button after the call, so each call sets it anew; no listener
    // is told.
    b.setToggleState(toggled, juce::dontSendNotification);
    Image image = blank(b.getWidth(), b.getHeight());
    juce::Graphics g(image);
    lookAndFeel().drawButtonBackground(g, b, background, false, false);
    return image;
}

// The look reads the button's text and "on" colours as a choice of style. Each block sets a
// combination and probes a frame pixel and, where there is one, the corner flag.
TEST(LookButtons, MarkerColoursChooseTheBackgroundStyle)
{
    juce::TextButton b;
    b.setSize(40, 20);
    const Colour fill(0xFF336699);

    // A fully transparent "on" text colour selects the framed style: filled with a grey frame when
    // off, and nothing at all when toggled.
    b.setColour(juce::TextButton::textColourOnId, Colour(0x00000000));
    EXPECT_EQ(buttonBackground(b, fill, false).getPixelAt(20, 10), fill) << "framed";
    EXPECT_EQ(buttonBackground(b, fill, false).getPixelAt(0, 10), Colour(0xFF8A8A8A));
    EXPECT_EQ(buttonBackground(b, fill, true).getPixelAt(0, 10).getAlpha(), 0) << "framed and toggled: nothing";

    b.setColour(juce::TextButton::textColourOnId, Colour(0xFFE0E0E0));
    b.setColour(juce::TextButton::textColourOffId, Colour(0xFFFF4242));
    // On a button of 40 by 20, this point lies 2 pixels in from the right and the top edge, inside
    // the small flag.
    EXPECT_EQ(buttonBackground(b, fill, false).getPixelAt(37, 2), fill) << "corner flag, top right";
    EXPECT_EQ(buttonBackground(b, fill, false).getPixelAt(0, 10), Colour(0xFFFF4242));
    EXPECT_EQ(buttonBackground(b, fill, true).getPixelAt(0, 10), Colour(0xFF606060));

    // The colours carry over from one block to the next, so both text colours are set again here
    // to leave the previous style.
    b.setColour(juce::TextButton::textColourOffId, Colour(0xFF63A9FF));
    b.setColour(juce::TextButton::textColourOnId, Colour(0xFFFED641));
    b.setColour(juce::TextButton::buttonOnColourId, Colour(0xFFFED641));
    // This flag sits in the opposite corner and shows only while the button is toggled; the last
    // check of this test finds the same pixel empty when it is off.
    EXPECT_EQ(buttonBackground(b, fill, true).getPixelAt(2, 17), fill) << "corner flag, bottom left";
    EXPECT_EQ(buttonBackground(b, fill, true).getPixelAt(20, 0), Colour(0xFFFED641));
    EXPECT_EQ(buttonBackground(b, fill, false).getPixelAt(2, 17).getAlpha(), 0);
}

// Three limits of the ordinary style: a button too low for more than a frame, one too narrow for a
// fill, and one with a transparent "off" text colour.
TEST(LookButtons, PlainStyleEdgeCases)
{
    juce::TextButton b;
    b.setColour(juce::TextButton::textColourOnId, Colour(0xFFE0E0E0));
    b.setColour(juce::TextButton::textColourOffId, Colour(0xFF63A9FF));
    const Colour fill(0xFF336699);

    // At 9 pixels high the frame takes the fill colour, the middle row 4 stays empty, and so does
    // the last row, 8.
    b.setSize(40, 9);
    Image low = buttonBackground(b, fill, false);
    EXPECT_EQ(low.getPixelAt(20, 0), fill) << "a low button is only a frame";
    EXPECT_EQ(low.getPixelAt(20, 4).getAlpha(), 0);
    EXPECT_EQ(low.getPixelAt(20, 8).getAlpha(), 0) << "the frame ends one pixel higher";

    b.setSize(10, 20);
    Image narrow = buttonBackground(b, fill, false);
    EXPECT_EQ(narrow.getPixelAt(0, 10), Colour(0xFF8A8A8A)) << "narrow: 1-pixel frame";
    // The band is white at alpha 8 and lies in the upper part; row 15 further down must still be
    // empty.
    EXPECT_EQ(narrow.getPixelAt(5, 3), Colour(0x08FFFFFF)) << "gloss band, no fill";
    EXPECT_EQ(narrow.getPixelAt(5, 15).getAlpha(), 0);

    b.setSize(40, 20);
    b.setColour(juce::TextButton::textColourOffId, Colour(0x00000000));
    // The expected alpha 0xB2 is 0.7 of 255 rounded to even. Translucent pixels lose a little when
    // stored, hence near and not an exact match.
    EXPECT_TRUE(near(buttonBackground(b, fill, true).getPixelAt(0, 10), Colour(0xB263A9FF)));
}

// The button is 0 wide, but the image is 4 wide, so that anything drawn in spite of the missing
// width would land on a pixel that can be checked.
TEST(LookButtons, NothingDrawnForAnEmptyButton)
{
    juce::TextButton b;
    b.setSize(0, 20);
    Image image = blank(4, 20);
    juce::Graphics g(image);
    lookAndFeel().drawButtonBackground(g, b, Colour(0xFF336699), false, false);
    EXPECT_EQ(image.getPixelAt(1, 10).getAlpha(), 0);
}

// A slider laid out by the framework, painted through the look.
Image paintSlider(juce::Slider& s, juce::Slider::SliderStyle style, const juce::String& name, int w, int h,
                  float pos)
{
    // Style, name and size are all set on each call, so a slider can be painted again without
    // remains of the last layout. The colours are left to the caller.
    s.setSliderStyle(style);
    // Without a text box the slider has its full size for itself.
    s.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    s.setName(name);
    s.setSize(w, h);
    Image image = blank(w, h);
    juce::Graphics g(image);
    // The position is handed over in pixels and is not worked out from the slider's value. Tests
    // of parts that may depend on the value therefore set a matching value too.
    lookAndFeel().drawLinearSlider(g, 0, 0, w, h, pos, 0.0f, static_cast<float>(h), style, s);
    return image;
}

// At position 109, half of 218, the cap fills the 40 rows from 90 to 129; the rows just outside,
// 89 and 130, must be empty.
TEST(LookSliders, MainCapSpansNinetyToOneThirtyAtHalfHeight)
{
    juce::Slider s;
    s.setColour(juce::Slider::thumbColourId, Colour(0xFFFF0000));
    const Image image = paintSlider(s, juce::Slider::LinearVertical, "main", 40, 218, 109.0f);
    // The probes for the cap's edges use column 12, away from the coloured marks, which are looked
    // for in column 19.
    const int cx = 20;
    EXPECT_EQ(image.getPixelAt(cx - 8, 89).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(cx - 8, 90).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(cx - 8, 129).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(cx - 8, 130).getAlpha(), 0);
    for (const int y : { 96, 104, 114, 122 })
        EXPECT_EQ(image.getPixelAt(cx - 1, y), Colour(0xFFFF0000)) << "mark at " << y;
    // Row 95 is directly above the first mark, so this fixes where the mark begins.
    EXPECT_NE(image.getPixelAt(cx - 1, 95), Colour(0xFFFF0000));
    EXPECT_NE(image.getPixelAt(cx - 1, 109), Colour(0xFFFF0000)) << "the medallion stays";
}

// A thumb colour with alpha 0 acts as a switch: the spot where the cap's middle would be, at
// position 109, has to stay empty.
TEST(LookSliders, TransparentThumbDrawsNothing)
{
    juce::Slider s;
    s.setColour(juce::Slider::thumbColourId, Colour(0x00000000));
    const Image image = paintSlider(s, juce::Slider::LinearVertical, "main", 40, 218, 109.0f);
    EXPECT_EQ(image.getPixelAt(20, 109).getAlpha(), 0);
}

// In the middle, at position 50, the bar covers rows 49 to 51. At the top end, position 20, the
// same rule would give 19 to 21, but row 18 must be lit and row 21 empty.
TEST(LookSliders, LcrBarIsOnePixelHigherAtTheTopEnd)
{
    juce::Slider s;
    s.setColour(juce::Slider::thumbColourId, Colour(0xFF00FF00));
    const Image mid = paintSlider(s, juce::Slider::LinearVertical, "lcr", 30, 100, 50.0f);
    EXPECT_EQ(mid.getPixelAt(15, 48).getAlpha(), 0);
    EXPECT_EQ(mid.getPixelAt(15, 49), Colour(0xFF00FF00));
    EXPECT_EQ(mid.getPixelAt(15, 51), Colour(0xFF00FF00));
    Image top = blank(30, 100);
    {
        juce::Graphics g(top);
        // Here the position equals the upper limit, both 20, which paintSlider cannot pass. The
        // slider keeps the name and style from the call above.
        lookAndFeel().drawLinearSlider(g, 0, 0, 30, 100, 20.0f, 100.0f, 20.0f, juce::Slider::LinearVertical, s);
    }
    EXPECT_EQ(top.getPixelAt(15, 18), Colour(0xFF00FF00));
    EXPECT_EQ(top.getPixelAt(15, 21).getAlpha(), 0);
}

// The slider is 101 wide, so column 50 is its exact centre. The value wedge runs from there
// towards the position, and one column is probed in each of four sections.
TEST(LookSliders, PanBarWedges)
{
    const Colour outline(0xFF8A8A8A);
    const Colour dark(0xFF212121);
    const Colour accent(0xFF63A9FF);
    struct Case
    {
        float pos;
        Colour at10;  // in the left wedge
        Colour at40;  // between the left wedge's middle and the centre
        Colour at60;  // between the centre and the right wedge's middle
        Colour at92;  // in the right wedge
        std::vector<int> markColumns;
    };
    // At 80 the accent reaches from the centre past column 60, while the left side stays dark. At
    // 20 the picture is mirrored, and the mark takes columns 19 and 20 instead of 80 and 81.
    const Case cases[] = {
        { 50.7f, dark, dark, dark, dark, { 50 } },             // centre: no value wedge, thin mark
        { 80.0f, dark, dark, accent, outline, { 80, 81 } },    // leaning right
        { 20.0f, outline, accent, dark, dark, { 19, 20 } },    // leaning left
    };
    for (const auto& c : cases)
    {
        juce::Slider s;
        s.setColour(juce::Slider::backgroundColourId, Colour(0x00000000));
        const Image image = paintSlider(s, juce::Slider::LinearBar, "pan", 101, 21, c.pos);
        EXPECT_EQ(image.getPixelAt(10, 10), c.at10) << c.pos;
        EXPECT_EQ(image.getPixelAt(40, 10), c.at40) << c.pos;
        EXPECT_EQ(image.getPixelAt(60, 10), c.at60) << c.pos;
        EXPECT_EQ(image.getPixelAt(92, 10), c.at92) << c.pos;
        for (const int x : c.markColumns)
            EXPECT_EQ(image.getPixelAt(x, 3), Colour(0xFF5E5E5E)) << c.pos << " column " << x;
        // The column just left of the mark must not have its colour, which fixes the mark's left
        // edge: 79 for the position 80, and 18 for 20.
        const int outside = c.markColumns.front() - 1;
        EXPECT_NE(image.getPixelAt(outside, 3), Colour(0xFF5E5E5E)) << c.pos;
        EXPECT_EQ(image.getPixelAt(0, 10), outline) << "frame";
    }
    juce::Slider leftEnd;
    leftEnd.setColour(juce::Slider::backgroundColourId, Colour(0x00000000));
    // At the far left the value wedge spans the whole left half, so column 10 shows the accent
    // where it showed the outline at position 20.
    const Image image = paintSlider(leftEnd, juce::Slider::LinearBar, "pan", 101, 21, 0.0f);
    EXPECT_EQ(image.getPixelAt(10, 10), accent) << "value wedge covers the left side";
    EXPECT_EQ(image.getPixelAt(5, 4), accent);
}

// This repeats the position 80 of the test above on a disabled slider: column 80 has lost its
// mark, and the accent at column 60 has half its saturation.
TEST(LookSliders, DisabledPanBarHasNoMarkAndAPaleWedge)
{
    juce::Slider s;
    s.setColour(juce::Slider::backgroundColourId, Colour(0x00000000));
    s.setEnabled(false);
    const Image image = paintSlider(s, juce::Slider::LinearBar, "pan", 101, 21, 80.0f);
    EXPECT_NE(image.getPixelAt(80, 3), Colour(0xFF5E5E5E));
    EXPECT_EQ(image.getPixelAt(60, 10), Colour(0xFF63A9FF).withMultipliedSaturation(0.5f));
}

// At position 0 no accent may show between the frame and the black background. At 50 of 100 the
// left half is filled, so column 25 is accent and column 75 still black.
TEST(LookSliders, LevelBarAtMinimumShowsBackgroundAndFrameOnly)
{
    juce::Slider s;
    const Image empty = paintSlider(s, juce::Slider::LinearBar, "send", 100, 12, 0.0f);
    EXPECT_EQ(empty.getPixelAt(50, 6), Colour(0xFF000000));
    EXPECT_EQ(empty.getPixelAt(0, 6), Colour(0xFF8A8A8A));
    const Image half = paintSlider(s, juce::Slider::LinearBar, "send", 100, 12, 50.0f);
    EXPECT_EQ(half.getPixelAt(25, 6), Colour(0xFF63A9FF));
    EXPECT_EQ(half.getPixelAt(75, 6), Colour(0xFF000000));
}

// Two bars of the same style under different names: one hangs down from the top edge, the other
// rises from the bottom.
TEST(LookSliders, VerticalBars)
{
    juce::Slider hanging;
    hanging.setColour(juce::Slider::thumbColourId, Colour(0xFFFF0000));
    // Position 70 leaves 30 of the 100 rows, and the bar hangs from the top by about that much:
    // row 25 is lit and row 40 empty.
    const Image grows = paintSlider(hanging, juce::Slider::LinearBarVertical, "gr", 10, 100, 70.0f);
    EXPECT_GT(grows.getPixelAt(5, 25).getAlpha(), 0) << "hangs from the top edge";
    EXPECT_EQ(grows.getPixelAt(5, 40).getAlpha(), 0);

    juce::Slider meter;
    meter.setColour(juce::Slider::thumbColourId, Colour(0xFF00C000));
    // Position 5 fills nearly the whole meter. Row 6 lies in the top tenth, where the colour runs
    // to red, row 80 is still green, and row 2 is above the level and empty.
    const Image hot = paintSlider(meter, juce::Slider::LinearBarVertical, "m", 10, 100, 5.0f);
    const Colour top = hot.getPixelAt(5, 6);
    EXPECT_EQ(top.getRed(), 0xFF) << "yellow to red above the 90 % line";
    EXPECT_LT(top.getBlue(), 0x20);
    EXPECT_EQ(hot.getPixelAt(5, 2).getAlpha(), 0);
    EXPECT_GT(hot.getPixelAt(5, 80).getGreen(), 0xA0);
}

// The value 0.5 and the position 50 of 100 agree, so the track is accent at column 25 and black at
// column 75.
TEST(LookSliders, HorizontalTrackShowsTheNameInItsEndCap)
{
    juce::Slider s;
    s.setRange(0.0, 1.0);
    s.setValue(0.5, juce::dontSendNotification);
    s.setColour(juce::Slider::thumbColourId, Colour(0xFFFFFAF8));
    const Image image = paintSlider(s, juce::Slider::LinearHorizontal, "W", 100, 20, 50.0f);
    EXPECT_EQ(image.getPixelAt(25, 10), Colour(0xFF63A9FF));
    EXPECT_EQ(image.getPixelAt(75, 10), Colour(0xFF000000));
    // The shape of the letter depends on the font, so bright pixels are counted over the cap
    // instead of probing one. The thumb colour has a blue of 0xF8, well above the limit of 0xC0.
    int lit = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 4; y < 17; ++y)
            lit += image.getPixelAt(x, y).getBlue() > 0xC0 ? 1 : 0;
    EXPECT_GT(lit, 0) << "letter drawn in the end cap";
}

// The probe is 6 columns right of the centre of a 40 by 40 knob. With the mouse away its alpha is
// 0xB2, which is 0.7 as in the alpha test; a transparent thumb colour removes the knob entirely.
TEST(LookSliders, RotaryIsDimUntilTheMouseIsOverAndHiddenByATransparentThumb)
{
    juce::Slider s(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    s.setSize(40, 40);
    Image image = blank(40, 40);
    {
        juce::Graphics g(image);
        lookAndFeel().drawRotarySlider(g, 0, 0, 40, 40, 1.0f, 0.0f, 6.0f, s);
    }
    EXPECT_EQ(image.getPixelAt(26, 20).getAlpha(), 0xB2);
    s.setColour(juce::Slider::thumbColourId, Colour(0x00000000));
    Image hidden = blank(40, 40);
    {
        juce::Graphics g(hidden);
        lookAndFeel().drawRotarySlider(g, 0, 0, 40, 40, 1.0f, 0.0f, 6.0f, s);
    }
    EXPECT_EQ(hidden.getPixelAt(26, 20).getAlpha(), 0);
}

// The mouse is not over the slider, so column 3, beside the track in column 17, must be empty. The
// track changes colour at the value: row 80 lies below the middle and row 20 above it.
TEST(LookSliders, PlainVerticalSliderShowsOnlyItsTrackWhileTheMouseIsAway)
{
    juce::Slider s;
    s.setRange(0.0, 1.0);
    s.setValue(0.5, juce::dontSendNotification);
    const Image image = paintSlider(s, juce::Slider::LinearVertical, "send", 34, 100, 50.0f);
    EXPECT_EQ(image.getPixelAt(17, 80), Colour(0xFF63A9FF)) << "on part below the value";
    EXPECT_EQ(image.getPixelAt(17, 20), Colour(0xFF000000)) << "off part above";
    EXPECT_EQ(image.getPixelAt(3, 50).getAlpha(), 0) << "no cap beside the track";
}

// The middle tab is at the front, so a back tab stands at each end of the bar and is probed near
// its outer top corner, where the flat rectangle must reach.
TEST(LookTabs, BackTabsAreFlatAndTheFrontTabTextIsAccent)
{
    juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
    for (const char* name : { "Home", "Config", "Gate" })
        bar.addTab(name, Colour(0xFF3E3E3E), -1);
    bar.setCurrentTabIndex(1);
    bar.setSize(300, 30);
    const Image image = snapshot(bar);
    const auto first = bar.getTabButton(0)->getBounds();
    const auto last = bar.getTabButton(2)->getBounds();
    EXPECT_EQ(image.getPixelAt(first.getX() + 2, first.getY() + 4), Colour(0xFF2D2D2D));
    EXPECT_EQ(image.getPixelAt(last.getRight() - 3, last.getY() + 4), Colour(0xFF2D2D2D));
    const auto front = bar.getTabButton(1)->getBounds();
    // The edges of letters are blended with the background, so only pixels of the exact accent
    // colour count, and a handful of them is enough.
    int accentPixels = 0;
    for (int x = front.getX(); x < front.getRight(); ++x)
        for (int y = front.getY(); y < front.getBottom(); ++y)
            accentPixels += image.getPixelAt(x, y) == Colour(0xFF63A9FF) ? 1 : 0;
    EXPECT_GT(accentPixels, 10);
}

// The last constructor argument keeps the window off the desktop, so it cannot be the active one;
// the assertion makes sure of that before the bar is drawn.
TEST(LookWindows, InactiveTitleBarIsFlatWithADimTitle)
{
    juce::DocumentWindow window("Routing", Colour(0xFF2F2F2F), juce::DocumentWindow::closeButton, false);
    ASSERT_FALSE(window.isActiveWindow());
    Image image = blank(200, 20);
    {
        juce::Graphics g(image);
        lookAndFeel().drawDocumentWindowTitleBar(window, g, 200, 20, 0, 200, nullptr, false);
    }
    EXPECT_EQ(image.getPixelAt(2, 0), Colour(0xFF111111));
    const Colour bottom = image.getPixelAt(2, 19);
    const Colour flat = Colour(0xFF111111).contrasting(0.05f);
    // The gradient is 20 rows high and starts at row 0, so the last row, 19, has gone 19/20 of the
    // way to the second colour and not all of it.
    EXPECT_TRUE(near(bottom, Colour(0xFF111111).interpolatedWith(flat, 19.0f / 20.0f), 2));
    // The middle row is searched for its brightest pixel, which is one the title covers fully; its
    // colour is then that of the text, whatever the shapes of the letters.
    int brightest = 0;
    for (int x = 0; x < 200; ++x)
        brightest = std::max(brightest, static_cast<int>(image.getPixelAt(x, 10).getRed()));
    const int dimTitle = Colour(0xFF2F2F2F).contrasting(0.4f).getRed();
    EXPECT_NEAR(brightest, dimTitle, 3) << "title in the background contrasted by 0.4";
}

// The look hands out new buttons that the caller owns, hence the unique_ptr. The names are checked
// because the glyph test below finds its cases by them.
TEST(LookWindows, TitleBarButtonsAndTheirShapes)
{
    struct Case
    {
        int type;
        const char* name;
    };
    const Case cases[] = { { juce::DocumentWindow::minimiseButton, "minimise" },
                           { juce::DocumentWindow::maximiseButton, "maximise" },
                           { juce::DocumentWindow::closeButton, "close" } };
    for (const auto& c : cases)
    {
        std::unique_ptr<juce::Button> b(lookAndFeel().createDocumentWindowButton(c.type));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getName(), c.name);
    }
    // The button types are single bits, 1, 2 and 4, so 3 stands for no one button and must give
    // null.
    EXPECT_EQ(lookAndFeel().createDocumentWindowButton(3), nullptr);
    std::unique_ptr<juce::Button> pin(lookAndFeel().createDocumentWindowButton(juce::DocumentWindow::maximiseButton));
    auto* pinButton = dynamic_cast<myLookAndFeel_DocumentWindowButton*>(pin.get());
    ASSERT_NE(pinButton, nullptr);
    EXPECT_FALSE(pinButton->normalShape == pinButton->toggledShape) << "the pin stands up";
}

// The glyphs keep their own hue on the window's background: amber minimise,
// green pin, red close, each moved only as far as contrast needs. The centre
// of every glyph (the bar, the pin's head, the cross) lies on the middle
// pixel of its button.
TEST(LookWindows, TitleBarGlyphsKeepTheirColours)
{
    struct Case
    {
        const char* name;
        uint32_t argb;
        int strongest; // the glyph's strongest channel: 0 red, 1 green
    };
    const Case cases[] = { { "minimise", 0xFFAA8811, 0 }, { "maximise", 0xFF119911, 1 }, { "close", 0xFFDD1100, 0 } };
    // Two backgrounds are used because the ink depends on the background through the contrast
    // step.
    for (const uint32_t background : { 0xFF111111u, 0xFF2F2F2Fu })
    {
        juce::DocumentWindow window("Glyphs", Colour(background), juce::DocumentWindow::allButtons, false);
        // With a native title bar the system draws the buttons, and the window would have none of
        // its own to ask for.
        window.setUsingNativeTitleBar(false);
        // Large enough for the glyphs to have whole pixels at their centres.
        window.setTitleBarHeight(80);
        window.setSize(400, 200);
        for (juce::Button* b : { window.getMinimiseButton(), window.getMaximiseButton(), window.getCloseButton() })
        {
            ASSERT_NE(b, nullptr);
            ASSERT_GT(b->getWidth(), 10);
            const Case* c = nullptr;
            // The case is looked up by the button's name, and an unknown name leaves the pointer
            // null for the assertion below.
            for (const auto& entry : cases)
                c = b->getName() == entry.name ? &entry : c;
            ASSERT_NE(c, nullptr) << b->getName();
            // An inactive window disables its buttons: the glyph is drawn at
            // alpha 0x99 then.
            b->setEnabled(false);
            // The expected ink is worked out with the same contrast rule, so the glyph's base
            // colour may be shifted where it lies too close to the background.
            const Colour ink = Colour(background).contrasting(Colour(c->argb), 0.6f);
            // The disabled glyph is compared first: the ink at alpha 0x99, or 0.6, laid over the
            // window's background.
            const Colour dim = snapshot(*b).getPixelAt(b->getWidth() / 2, b->getHeight() / 2);
            EXPECT_TRUE(near(dim, Colour(background).overlaidWith(ink.withAlpha(static_cast<juce::uint8>(0x99)))))
                << b->getName() << " on " << std::hex << background;
            b->setEnabled(true);
            const Colour glyph = snapshot(*b).getPixelAt(b->getWidth() / 2, b->getHeight() / 2);
            EXPECT_TRUE(near(glyph, ink)) << b->getName() << " on " << std::hex << background;
            // The ink may have been moved for contrast, so the hue is tested apart from the exact
            // colour: the right channel must lead, and blue must lie more than 60 below it.
            const int strongest = glyph.getRed() >= glyph.getGreen() ? 0 : 1;
            EXPECT_EQ(strongest, c->strongest) << b->getName() << " " << glyph.toDisplayString(true);
            EXPECT_GT(std::max(glyph.getRed(), glyph.getGreen()) - glyph.getBlue(), 60)
                << b->getName() << " is not grey: " << glyph.toDisplayString(true);
        }
        // The background becomes part of the file name, so the second round does not overwrite the
        // picture of the first.
        const juce::String name = "title_bar_glyphs_" + juce::String::toHexString(static_cast<int>(background));
        EXPECT_TRUE(writePng(snapshot(window), name + ".png"));
    }
}

TEST(LookAlerts, FlagsFontsAndButtonHeight)
{
    EXPECT_EQ(lookAndFeel().getAlertBoxWindowFlags(), 0x101);
    EXPECT_EQ(lookAndFeel().getAlertWindowButtonHeight(), 28);
    EXPECT_FLOAT_EQ(lookAndFeel().getAlertWindowMessageFont().getHeight(), 15.0f);
    EXPECT_FLOAT_EQ(lookAndFeel().getAlertWindowFont().getHeight(), 12.0f);
}

// With one button the result is 0. With two, the first gives 1 and the second 0; with three, the
// first gives 1 and the last 0. Keys are used in place of clicks.
TEST(LookAlerts, ButtonCountsAndTheirResults)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    struct Case
    {
        int buttons;
        const char* labels[3];
        int key;
        int result;
    };
    // Cancel answers to its first letter as well as to escape. In the three-button case both Save
    // and Skip begin with s, and the key must choose Save.
    const Case cases[] = {
        { 1, { "Ok", "", "" }, juce::KeyPress::returnKey, 0 },
        { 2, { "Ok", "Cancel", "" }, juce::KeyPress::returnKey, 1 },
        { 2, { "Ok", "Cancel", "" }, juce::KeyPress::escapeKey, 0 },
        { 2, { "Ok", "Cancel", "" }, 'c', 0 },
        { 3, { "Save", "Skip", "Cancel" }, 's', 1 },
        { 3, { "Save", "Skip", "Cancel" }, juce::KeyPress::escapeKey, 0 },
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<juce::AlertWindow> w(lookAndFeel().createAlertWindow(
            "t", "m", c.labels[0], c.labels[1], c.labels[2], juce::MessageBoxIconType::QuestionIcon, c.buttons,
            nullptr));
        EXPECT_EQ(w->getNumButtons(), c.buttons);
        // No button gives -1, so this value remaining means that the window was never closed.
        int result = -1;
        w->addToDesktop();
        w->enterModalState(false, juce::ModalCallbackFunction::create([&result](int r) { result = r; }));
        // The key goes straight to the window through its base class, so the test needs neither
        // the keyboard focus nor a real key event.
        static_cast<juce::Component*>(w.get())->keyPressed(juce::KeyPress(c.key));
        // The callback for a closed modal window comes through the message loop, so the result can
        // be read only after messages have run.
        pumpMessages();
        EXPECT_EQ(result, c.result) << c.buttons << " buttons, key " << c.key;
    }
    // A count of 4 has no layout, so the window gets no buttons although three labels are passed.
    std::unique_ptr<juce::AlertWindow> many(
        lookAndFeel().createAlertWindow("t", "m", "a", "b", "c", juce::MessageBoxIconType::NoIcon, 4, nullptr));
    EXPECT_EQ(many->getNumButtons(), 0);
}

// The text layout is left empty, so that nothing is written over the probed points: one in the
// icon, one on the bare background and one on the outline at column 0.
TEST(LookAlerts, WarningIconIsYellowQuestionIconBlue)
{
    if (!haveDisplay())
        GTEST_SKIP() << "alert windows need a display (run under xvfb-run)";
    struct Case
    {
        juce::MessageBoxIconType type;
        Colour colour;
    };
    const Case cases[] = { { juce::MessageBoxIconType::WarningIcon, Colour(0xCCFED641) },
                           { juce::MessageBoxIconType::QuestionIcon, Colour(0xCC63A9FF) } };
    for (const auto& c : cases)
    {
        juce::AlertWindow w("t", "message", c.type);
        w.setSize(300, 150);
        Image image = blank(300, 150);
        juce::Graphics g(image);
        juce::TextLayout layout;
        lookAndFeel().drawAlertBox(g, w, { 20, 20, 260, 60 }, layout);
        // The icon colours have alpha 0xCC and are blended with the box, so the expected value is
        // made by the same overlay and compared with a tolerance.
        EXPECT_TRUE(near(image.getPixelAt(40, 70), Colour(0xFF212121).overlaidWith(c.colour)));
        EXPECT_EQ(image.getPixelAt(200, 100), Colour(0xFF212121));
        EXPECT_TRUE(near(image.getPixelAt(0, 100), Colour(0xFF212121).overlaidWith(Colour(0xCCBDBBBA))));
    }
}

// Row 66 is the telling one: it lies inside an icon of 95 pixels but outside one of 70. Row 40 is
// covered in both cases, which shows that the smaller icon is still drawn.
TEST(LookAlerts, ThreeButtonsLimitTheIconToTheTextHeight)
{
    if (!haveDisplay())
        GTEST_SKIP() << "alert windows need a display (run under xvfb-run)";
    const Colour icon = Colour(0xFF212121).overlaidWith(Colour(0xCC63A9FF));
    for (const int buttons : { 2, 3 })
    {
        juce::AlertWindow w("t", "one line", juce::MessageBoxIconType::QuestionIcon);
        for (int i = 0; i < buttons; ++i)
            w.addButton(juce::String(i), i);
        w.setSize(300, 150);
        Image image = blank(300, 150);
        juce::Graphics g(image);
        juce::TextLayout layout;
        lookAndFeel().drawAlertBox(g, w, { 20, 20, 260, 20 }, layout);
        // 95 pixels with two buttons; 20 + 50 with three.
        EXPECT_EQ(near(image.getPixelAt(6, 66), icon), buttons == 2) << buttons << " buttons";
        EXPECT_TRUE(near(image.getPixelAt(8, 40), icon)) << buttons << " buttons";
    }
}

// The list states sizes and frame counts, and the decoded pictures must agree with it, so changing
// a picture without its entry fails here.
TEST(Artwork, EveryListedPictureIsEmbeddedAtItsSize)
{
    int count = 0;
    const ArtworkEntry* entries = artwork_entries(count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i)
    {
        const ArtworkEntry& e = entries[i];
        const Image image = artwork_image(e.name);
        ASSERT_TRUE(image.isValid()) << e.name;
        EXPECT_EQ(image.getWidth(), e.width) << e.name;
        EXPECT_EQ(image.getHeight(), e.height) << e.name;
        // Frames count from 0, so this is the last one. A strip laid out across divides its width,
        // one laid out downwards its height: 120 wide with 4 frames across gives frames 30 wide at
        // full height.
        const Image last = artwork_frame(e.name, e.frames - 1);
        EXPECT_EQ(last.getWidth(), e.across ? e.width / e.frames : e.width) << e.name;
        EXPECT_EQ(last.getHeight(), e.across ? e.height : e.height / e.frames) << e.name;
        // An index equal to the number of frames is one past the end and must give an invalid
        // image, not the last frame or a slice outside the picture.
        EXPECT_FALSE(artwork_frame(e.name, e.frames).isValid()) << e.name;
    }
    EXPECT_FALSE(artwork_image("nothing").isValid());
}

// The sizes are written out here and not taken from the list, so altering picture and entry
// together still fails until the drawing of the slider caps has been looked at.
TEST(Artwork, CapsHaveTheSizesTheSlidersDrawThemAt)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = { { "capmain", 46, 80 }, { "capsmall", 56, 30 }, { "caphorz", 30, 48 } };
    for (const auto& c : cases)
    {
        const ArtworkEntry* e = artwork_find(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->height, c.height);
    }
}
} // namespace
