// One of each control on a panel, painted into PNG files under test-output/
// so that a person can look at the program's look after a test run.
#include "widget_env.h"

#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"
#include "widgets/textbox.h"
#include "widgets/table.h"

namespace
{
// Labels of the mode parameter and of the combo box. Their number, 4, is written out again at
// makeEnum and in the addItem loop, so a fifth label needs all three places changed.
const char* const modes[] = { "Off", "Gate", "Duck", "Exp" };
// Labels of the radio control. The const_cast in the constructor only fits the argument type: the
// pointers themselves are const, so writing through it would be undefined behaviour.
const char* const sources[] = { "In", "Pre", "Post", "Grp" };

// One row of the layout table. The pointer does not own: it refers to a member of the panel being
// built.
struct Slot
{
    juce::Component* control;
    juce::Rectangle<int> bounds;
};

// Holds the parameters and the controls bound to them. params is declared ahead of the controls,
// so it is destroyed after them and no control outlives the parameter it was given.
class WidgetPanel : public juce::Component
{
public:
    WidgetPanel()
        : radio(false, const_cast<const char**>(sources), 4, 52, juce::Colour(0xffededed)),
          fx(artwork_image("switch2")), hold(artwork_frame("switch2", 0), artwork_frame("switch2", 1)),
          talk("Talk A", juce::Colour(0xFFFED641)), flagged("Solo", juce::Colour(0xFFFED641)),
          tabs(juce::TabbedButtonBar::TabsAtTop)
    {
        // The node has to exist before the first add, which dereferences it.
        params.node = std::make_unique<Cnode>("panel", NODE_CH, 0);
        Cparam* on = add(Cparam::makeInt("on", 0, 0, 1));
        Cparam* off = add(Cparam::makeInt("off", 0, 0, 1));
        Cparam* mode = add(Cparam::makeEnum("mode", 0, modes, 4));
        Cparam* delay = add(Cparam::makeLin("delay", 0, 500, 0.0f, 500.0f, "%.1f", UNIT_MS));
        Cparam* name = add(Cparam::makeString("name", 0, 12));
        Cparam* rows = add(Cparam::makeInt("rows", 0, 0, 50));
        Cparam* pos = add(Cparam::makeInt("pos", 0, 0, 50));
        set(on, 1);
        set(off, 0);
        set(mode, 2);
        set(delay, 125);
        name->setString("Kick In", 7);
        set(rows, 6);
        set(pos, 2);

        // Every parameter has its value by now, so whatever a control reads while being bound is
        // already what the picture should show.
        tick.setParam(on);
        disabledTick.setParam(on);
        disabledTick.setEnabled(false);
        disabledLit.setParam(on);
        disabledLit.setButtonText("Off");
        disabledLit.setEnabled(false);
        disabledPan.setEnabled(false);
        unticked.setParam(off);
        lit.setParam(on);
        lit.setButtonText("Mute");
        unlit.setParam(off);
        unlit.setButtonText("Solo");
        flagged.setParam(on);
        // The second frame goes in as the down picture, which juce::ImageButton also shows while
        // toggled on. The over picture is left invalid, so the normal one is used under the
        // pointer.
        image.setImages(false, false, false, artwork_frame("switch2", 0), 1.0f, {}, {}, 1.0f, {},
                        artwork_frame("switch2", 1), 1.0f, {});
        image.setParam(on);
        fx.setParam(off);
        radio.setParam(mode);
        round.setButtonText("A");
        round.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xff63a9ff));
        round.setColour(juce::TextButton::textColourOnId, juce::Colour(0xff111111));
        // Toggled by hand, since this button has no parameter to take its state from.
        round.setToggleState(true, juce::dontSendNotification);
        for (int i = 0; i < 4; ++i)
            combo.addItem(modes[i], i + 1);
        // Item ids start at 1 because JUCE keeps 0 for "nothing selected". Mode value 2 is
        // therefore "Duck", the item with id 3.
        combo.setParam(mode);
        text.setParam(delay);
        nameBox.setParam(name);
        table.rowCount = rows;
        table.positionParam = pos;
        // Rows count from 0 and the text from 1: row 4 gives "5" in column 1 and "Session 5" in
        // the other column. The numbers tested here have to agree with the column ids given to the
        // header below.
        table.cellText = [](int row, int column) {
            return column == 1 ? juce::String(row + 1) : juce::String("Session ") + juce::String(row + 1);
        };
        // A maximum width of -1 means no limit. The two columns take 44 + 124 = 168 of the table's
        // 180 pixels.
        table.table.getHeader().addColumn("#", 1, 44, 30, -1, juce::TableHeaderComponent::visible);
        table.table.getHeader().addColumn("Name", 2, 124, 30, -1, juce::TableHeaderComponent::visible);
        table.selectPos(4);
        for (const char* t : { "Home", "Config", "Gate", "Dyn" })
            tabs.addTab(t, juce::Colour(0xff3e3e3e), nullptr, false);
        // Index 1 is "Config". The tabs have no content component, so the tab bar is all there is
        // to see.
        tabs.setCurrentTabIndex(1);
        setUpSliders();

        // Bounds are x, y, width and height in the panel. The tallest controls end at 204 + 218 =
        // 422, which leaves a bare strip of 10 pixels along the bottom; the test reads a
        // background pixel there, so keep new controls out of it.
        const Slot slots[] = {
            { &tick, { 10, 10, 110, 22 } },     { &unticked, { 10, 36, 110, 22 } }, { &lit, { 130, 10, 70, 26 } },
            { &unlit, { 210, 10, 70, 26 } },    { &flagged, { 290, 10, 70, 26 } }, { &talk, { 370, 10, 80, 26 } },
            { &round, { 460, 8, 30, 30 } },     { &image, { 500, 10, 40, 22 } },   { &fx, { 550, 10, 40, 22 } },
            { &hold, { 600, 10, 40, 22 } },     { &radio, { 130, 46, 208, 22 } },  { &combo, { 350, 46, 120, 24 } },
            { &text, { 480, 46, 90, 22 } },     { &nameBox, { 580, 46, 90, 22 } }, { &table, { 10, 84, 180, 110 } },
            { &tabs, { 200, 84, 290, 36 } },    { &main, { 10, 204, 40, 218 } },   { &knob, { 60, 204, 34, 218 } },
            { &lcr, { 104, 204, 20, 218 } },    { &plain, { 134, 204, 34, 218 } }, { &pan, { 200, 130, 101, 16 } },
            { &level, { 200, 156, 101, 12 } },  { &track, { 320, 130, 140, 20 } }, { &meter, { 190, 204, 10, 218 } },
            { &hanging, { 210, 204, 10, 218 } }, { &automix, { 230, 204, 16, 218 } }, { &rotary, { 260, 204, 44, 44 } },
            { &scroll, { 500, 84, 16, 160 } },  { &disabledTick, { 530, 84, 110, 22 } },
            { &disabledLit, { 530, 112, 70, 26 } }, { &disabledPan, { 530, 146, 101, 16 } },
        };
        for (const auto& s : slots)
        {
            // Adding by pointer passes no ownership. The controls are members, and each one leaves
            // its parent when it is destroyed.
            addAndMakeVisible(s.control);
            s.control->setBounds(s.bounds);
        }
        // The test asserts this width and picks its background pixel by this size, so a change
        // here has to be made there too.
        setSize(690, 432);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff2f2f2f)); }

private:
    // Members are destroyed in reverse order, so the parameters go before the node they were added
    // to.
    struct Params
    {
        std::unique_ptr<Cnode> node;
        std::vector<std::unique_ptr<Cparam>> owned;
    } params;

    // Takes ownership of p in owned and hands the node the plain pointer. The result is whatever
    // the node's add returns, and the constructor keeps using that.
    Cparam* add(Cparam* p)
    {
        params.owned.emplace_back(p);
        return params.node->add(p);
    }
    // Writes the fields directly, with no range check, so the caller has to pass a value inside
    // the parameter's range.
    static void set(Cparam* p, int v)
    {
        p->value = v;
        p->valid = true;
    }

    // Gives each slider its style, range and value without notifying listeners. The range always
    // comes before the value, because a slider limits its value to the range it has at that
    // moment.
    void setUpSliders()
    {
        const auto vertical = [](juce::Slider& s, const char* name, double value) {
            s.setSliderStyle(juce::Slider::LinearVertical);
            s.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
            s.setName(name);
            s.setRange(0.0, 1.0);
            s.setValue(value, juce::dontSendNotification);
        };
        vertical(main, "main", 0.75);
        main.setColour(juce::Slider::thumbColourId, juce::Colour(0xffd89a2a));
        vertical(knob, "knob", 0.4);
        vertical(lcr, "lcr", 0.6);
        vertical(plain, "send", 0.3);
        // The range is symmetric, so 0 lies in the middle, and a width of 101 has a true middle
        // pixel with 50 on either side. A value of -0.4 sits at (-0.4 + 1) / 2 = 30 % of the
        // width, the level's 0.2 at 60 %.
        for (auto* s : { &pan, &level, &disabledPan })
        {
            s->setSliderStyle(juce::Slider::LinearBar);
            s->setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
            s->setRange(-1.0, 1.0);
        }
        for (auto* s : { &pan, &disabledPan })
        {
            s->setColour(juce::Slider::backgroundColourId, juce::Colour(0x00000000));
            // With JUCE's default range, which starts at 0, this negative value would have been
            // raised to 0; the range set above lets it stand.
            s->setValue(-0.4, juce::dontSendNotification);
        }
        level.setValue(0.2, juce::dontSendNotification);
        track.setSliderStyle(juce::Slider::LinearHorizontal);
        track.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        track.setName("W");
        track.setRange(0.0, 1.0);
        track.setValue(0.6, juce::dontSendNotification);
        for (auto* s : { &meter, &hanging })
        {
            s->setSliderStyle(juce::Slider::LinearBarVertical);
            s->setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
            s->setRange(0.0, 1.0);
        }
        meter.setColour(juce::Slider::thumbColourId, juce::Colour(0xff20c020));
        meter.setValue(0.95, juce::dontSendNotification);
        hanging.setColour(juce::Slider::thumbColourId, juce::Colour(0xffff0000));
        hanging.setValue(0.7, juce::dontSendNotification);
        automix.setSliderStyle(juce::Slider::ThreeValueVertical);
        automix.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        automix.setName("auto");
        automix.setRange(0.0, 1.0);
        // A three-value slider keeps its value between its minimum and maximum, which both start
        // at 0. Opening them to the full range first is what lets the 0.5 below stand.
        automix.setMinAndMaxValues(0.0, 1.0, juce::dontSendNotification);
        automix.setValue(0.5, juce::dontSendNotification);
        automix.setColour(juce::Slider::thumbColourId, juce::Colour(0xff63a9ff));
        rotary.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
        rotary.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        rotary.setRange(0.0, 1.0);
        rotary.setValue(0.65, juce::dontSendNotification);
        scroll.setColour(juce::ScrollBar::thumbColourId, juce::Colour(0x3363a9ff));
        // Limits first, since the current range is cut to fit them. The second argument of
        // setCurrentRange is a size, not an end: the thumb covers 20 to 50 of 100.
        scroll.setRangeLimits(0.0, 100.0);
        scroll.setCurrentRange(20.0, 30.0);
    }

    // The space ends the hex escape; a hex digit straight after E9 would be read as part of it.
    // The byte is not valid UTF-8 here, so the label also exercises text in a single-byte
    // encoding.
    tButton tick{ "Caf\xE9 On", 0 };
    tButton unticked{ "Phase", 0 };
    tButton disabledTick{ "Locked", 0 };
    kButton disabledLit;
    kButton lit;
    kButton unlit;
    rButton radio;
    iButton image;
    FxButton fx;
    holdButton hold;
    talkButton talk;
    kButton flagged;
    gButton round;
    kCombobox combo;
    kTextbox text;
    kTextbox nameBox;
    kTable table;
    juce::TabbedComponent tabs;
    juce::Slider main, knob, lcr, plain, pan, disabledPan, level, track, meter, hanging, automix, rotary;
    juce::ScrollBar scroll{ true };
};

TEST(Panel, OneOfEachControlIsPaintedForAPersonToLookAt)
{
    WidgetPanel panel;
    const juce::Image shot = snapshot(panel);
    ASSERT_EQ(shot.getWidth(), 690);
    EXPECT_TRUE(writePng(shot.rescaled(shot.getWidth() * 2, shot.getHeight() * 2), "widgets_panel.png"));
    // Four pixels in from the right and bottom edges, clear of every control, so only the panel's
    // own fill can have coloured it.
    EXPECT_EQ(shot.getPixelAt(686, 428), juce::Colour(0xff2f2f2f));
}

// Goes over the entries twice: once to add up the height, because an image cannot grow, and once
// to draw one row per entry.
TEST(Panel, ArtworkSheetShowsEveryPicture)
{
    int count = 0;
    const ArtworkEntry* entries = artwork_entries(count);
    // The top margin of 4 and the gap of 6 have to match the steps of y in the drawing loop.
    int height = 4;
    for (int i = 0; i < count; ++i)
        height += entries[i].height + 6;
    juce::Image sheet(juce::Image::ARGB, 900, height, true);
    {
        juce::Graphics g(sheet);
        g.fillAll(juce::Colour(0xff3e3e3e));
        int y = 4;
        for (int i = 0; i < count; ++i)
        {
            const juce::Image picture = artwork_image(entries[i].name);
            // A strip laid out across shows at most 17 frames; other entries show their first
            // frame only.
            const int frames = entries[i].across ? std::min(entries[i].frames, 17) : 1;
            const int frameW = entries[i].across ? entries[i].width / entries[i].frames : entries[i].width;
            for (int f = 0; f < frames; ++f)
            {
                // Spreads the samples evenly from the first frame to the last: 65 frames give f *
                // 64 / 16, so 0, 4, 8 up to 64. Strips of up to 17 frames show each one. The max
                // keeps the divisor from being 0 when one sample is drawn.
                const int frame = entries[i].frames > 1 ? f * (entries[i].frames - 1) / std::max(frames - 1, 1) : 0;
                g.drawImageAt(artwork_frame(entries[i].name, frame), 4 + f * (frameW + 4), y);
            }
            y += (entries[i].across ? entries[i].height : picture.getHeight()) + 6;
        }
    }
    EXPECT_TRUE(writePng(sheet.rescaled(1800, 2 * height), "artwork_sheet.png"));
}
TEST(Panel, WindowsInTheProgramsLook)
{
    juce::Image sheet(juce::Image::ARGB, 420, 330, true);
    juce::Graphics g(sheet);
    g.fillAll(juce::Colour(0xff2f2f2f));

    // The last argument keeps the window off the desktop, so this part works without a display.
    juce::DocumentWindow window("Routing", juce::Colour(0xff2f2f2f), juce::DocumentWindow::allButtons, false);
    // A native title bar would be drawn by the system and be absent from the snapshot.
    window.setUsingNativeTitleBar(false);
    window.setTitleBarHeight(26);
    window.setSize(400, 100);
    g.drawImageAt(snapshot(window), 10, 10);

    if (haveDisplay())
    {
        // Passing a callback makes the call return at once instead of waiting for an answer. It
        // gives back no pointer to the box, hence the search through the desktop's components
        // below.
        juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::QuestionIcon, "Overwrite",
                                           "Overwrite the scene file?", "Ok", "Cancel", nullptr,
                                           juce::ModalCallbackFunction::create([](int) {}));
        pumpMessages();
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* alert = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)))
            {
                g.drawImageAt(snapshot(*alert), 10, 120);
                alert->exitModalState(0);
            }
        // exitModalState only ends the modal state; the box is deleted by a later message, which
        // has to run before the test ends.
        pumpMessages();
    }
    EXPECT_TRUE(writePng(sheet.rescaled(840, 660), "windows.png"));
}
} // namespace
