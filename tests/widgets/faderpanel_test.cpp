// Faders, knobs, meters and scales on one panel, painted into
// test-output/faders_panel.png for a person to look at.
#include "meter_link.h"
#include "widget_env.h"

#include "widgets/artwork.h"
#include "widgets/fadercontrol.h"
#include "widgets/faderscale.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/meterfadercontrol.h"
#include "widgets/rotarycontrol.h"

#include <cmath>

namespace
{
// Amplitude ratio for a level in dB: 0 dB gives 1, -20 dB gives 0.1 and -6 dB about 0.5.
float linear(float dB) { return std::pow(10.0f, dB / 20.0f); }

// The constructor does all the building. Each add method walks a table of cases, hands a new
// control to place() and, where the control shows a value, binds it to a parameter made by
// param(). Positions are written out by hand for a panel of 1000 by 560, so a new control needs a
// free spot found among the existing ones.
class FaderPanel : public juce::Component
{
public:
    FaderPanel()
    {
        // The node has to exist before the add methods run, because param() adds to it.
        node = std::make_unique<Cnode>("panel", NODE_FX, 1);
        addEffectFaders();
        addKnobs();
        addMeters();
        addMeterFaders();
        addScales();
        setSize(1000, 560);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff2f2f2f)); }

private:
    // Makes a parameter with a range given by steps and sets its value directly, marking it valid
    // by hand. The made object stays in owned for the life of the panel, while callers work with
    // the pointer that node->add() returns.
    Cparam* param(int steps, int value)
    {
        owned.emplace_back(Cparam::makeInt("par", 0, 0, steps));
        Cparam* p = node->add(owned.back().get());
        p->value = value;
        p->valid = true;
        return p;
    }

    // Shows the control, gives it its bounds and moves its ownership into children. The raw
    // pointer is taken before the move, since c is empty afterwards. It stays good as long as the
    // panel, because nothing is removed from children and growth of the vector moves the owners,
    // not the controls.
    template <class T> T* place(std::unique_ptr<T> c, juce::Rectangle<int> r)
    {
        addAndMakeVisible(*c);
        c->setBounds(r);
        T* raw = c.get();
        children.push_back(std::move(c));
        return raw;
    }

    void addEffectFaders()
    {
        struct Fx
        {
            FadType type;
            int value;
            juce::Rectangle<int> bounds;
        };
        const Fx faders[] = { { 3, 40, { 10, 10, 19, 126 } },   { 4, 100, { 40, 10, 19, 126 } },
                              { 5, 80, { 70, 10, 49, 114 } },   { 6, 160, { 125, 10, 49, 114 } },
                              { 7, 20, { 180, 10, 49, 114 } },  { 8, 120, { 240, 10, 41, 185 } },
                              { 9, 40, { 290, 10, 41, 157 } },  { 11, 110, { 340, 10, 20, 145 } } };
        for (const auto& f : faders)
            place(std::make_unique<FxFader>(f.type, 160, 0), f.bounds)->setParam(param(160, f.value));

        auto vertical = place(std::make_unique<kFader>(kFaderVertical), { 370, 10, 34, 180 });
        vertical->setParam(param(1023, 700));
        auto horizontal = place(std::make_unique<kFader>(kFaderHorizontal), { 410, 10, 160, 24 });
        horizontal->setParam(param(100, 30));
    }

    void addKnobs()
    {
        struct Knob
        {
            const char* strip;
            int frames;
            int steps;
            int value;
        };
        // The strips differ in how frames relate to steps: knob32, knob22 and selector6 have one
        // frame more than steps, knob65 and knob64 have fewer frames than their 100 steps, and
        // selector3 has 3 frames for 1 step.
        const Knob knobs[] = { { "knob65", 65, 100, 0 },    { "knob65", 65, 100, 50 }, { "knob64", 64, 100, 100 },
                               { "knob32", 32, 31, 12 },    { "knob22", 22, 21, 15 },  { "selector6", 6, 5, 2 },
                               { "selector3", 3, 1, 1 } };
        int x = 410;
        for (const auto& k : knobs)
        {
            // The size is known only once the knob exists, so it starts as 1 by 1 and is then set
            // from its frame. Moving x by the frame width plus 4 keeps knobs of different widths
            // from overlapping.
            auto knob = place(std::make_unique<FxRotary>(artwork_image(k.strip), k.frames), { x, 50, 1, 1 });
            knob->setParam(param(k.steps, k.value));
            knob->setSize(knob->frameWidth, knob->frameHeight);
            x += knob->frameWidth + 4;
        }
        auto offset = place(std::make_unique<FxRotary>(artwork_image("selector51"), 13, 0, 0), { x, 50, 1, 1 });
        offset->setParam(param(6, 3));
        offset->setSize(offset->frameWidth, offset->frameHeight);
    }

    void addMeters()
    {
        struct Meter
        {
            GradMeterType type;
            int bars;
            // Only the first bars entries are fed to the meter; for a one-bar meter the second is
            // filler.
            float dB[2];
            juce::Rectangle<int> bounds;
        };
        const Meter meters[] = {
            { 0, 2, { -3.0f, -12.0f }, { 410, 120, 40, 200 } }, { 1, 1, { -20.0f, 0.0f }, { 460, 120, 30, 200 } },
            { 2, 1, { -20.0f, 0.0f }, { 500, 120, 36, 140 } },  { 3, 1, { -6.0f, 0.0f }, { 545, 120, 36, 140 } },
            { 5, 1, { -4.0f, 0.0f }, { 590, 120, 5, 80 } },     { 6, 1, { -10.0f, 0.0f }, { 600, 120, 5, 80 } },
        };
        for (const auto& m : meters)
        {
            auto meter = std::make_unique<gMeter>(m.type);
            meter->barCount = m.bars;
            auto* shown = place(std::move(meter), m.bounds);
            for (int bar = 0; bar < m.bars; ++bar)
                shown->setMeter(bar, linear(m.dB[bar]));
        }
        // This type gets its value through setAmixMeter() instead of through bars, so it stands
        // outside the table.
        auto automix = place(std::make_unique<gMeter>(4), { 620, 120, 36, 140 });
        automix->setAmixMeter(-1536);

        for (int i = 0; i < 21; ++i)
        {
            // Covers types 4 to 24 once each: i of 0 to 4 gives 5 to 9, 5 to 18 gives 10 to 23, 19
            // gives 24 and 20 gives 4.
            const int type = i < 5 ? 5 + i : (i < 19 ? 10 + (i - 5) : (i == 19 ? 24 : 4));
            const int w = type <= 4 ? 8 : (type <= 9 ? 13 : (type == 24 ? 11 : 8));
            const int h = type <= 9 && type > 4 ? 5 : (type == 24 ? 6 : 8);
            // The lamps climb in a zigzag of two columns, 16 pixels apart. Neighbours in one
            // column are two steps of i, thus 18 pixels, apart.
            auto led = place(std::make_unique<gui_meter_led>(type), { 670 + (i % 2) * 16, 310 - i * 9, w, h });
            // Every third lamp stays dark, so 14 of the 21 are lit and both states are in the
            // picture.
            led->lit = i % 3 != 2;
        }
    }

    void addMeterFaders()
    {
        struct Fader
        {
            MeterFaderType type;
            int bars;
            float dB;
            juce::Rectangle<int> bounds;
        };
        const Fader faders[] = { { 0, 2, -3.0f, { 10, 250, 40, 218 } },  { 0, 1, -30.0f, { 60, 250, 40, 218 } },
                                 { 1, 1, -20.0f, { 110, 250, 40, 200 } }, { 2, 1, -20.0f, { 160, 250, 40, 200 } },
                                 { 3, 1, -10.0f, { 210, 250, 40, 200 } }, { 4, 1, -10.0f, { 260, 250, 24, 200 } } };
        for (const auto& f : faders)
        {
            auto fader = std::make_unique<mFader>(f.type);
            fader->barCount = f.bars;
            // True for the second entry alone, the one-bar fader of type 0.
            fader->amixShown = f.type == 0 && f.bars == 1;
            auto* shown = place(std::move(fader), f.bounds);
            // Type 4 gets 160 steps and stands at half of them; the other types use 1023 steps.
            shown->setParam(param(f.type == 4 ? 160 : 1023, f.type == 4 ? 80 : 700));
            shown->setAmixParam(param(100, 60));
            // A second bar reads 6 dB below the first: -3 and -9 dB for the two-bar fader.
            for (int bar = 0; bar < f.bars; ++bar)
                shown->setMeter(bar, linear(f.dB - 6.0f * bar));
            shown->setAmixMeter(-1024);
        }
    }

    void addScales()
    {
        // The scale is given a pointer to these texts and paints later, so they are static and
        // outlive this method.
        static const char* const times[] = { "16s", "8s", "4s", "2s", "1s", "0.5s" };
        for (int type = 0; type < 12; ++type)
        {
            if (type == 9)
                continue;
            // Types after the skipped 9 move one place to the left to close the gap. Type 11 lands
            // at 300 + 10 * 62 = 920 and ends at 976, within the panel.
            auto scale = place(std::make_unique<FaderScale>(type), { 300 + (type < 9 ? type : type - 1) * 62, 340, 56, 130 });
            if (type == 10)
            {
                scale->labelWidth = 24;
                scale->labels = times;
                scale->repaint();
            }
        }
    }

    // Members are destroyed in reverse order, so the controls in children go before the parameters
    // they are bound to. Keep children last.
    std::unique_ptr<Cnode> node;
    std::vector<std::unique_ptr<Cparam>> owned;
    std::vector<std::unique_ptr<juce::Component>> children;
};

// Checks no pixels: it passes when the picture can be written. Without a display the picture lacks
// the bubble but is still written.
TEST(FaderPanel, FadersKnobsAndMetersArePaintedForAPersonToLookAt)
{
    const LinkUp link;
    FaderPanel panel;
    juce::Image shot = snapshot(panel);
    if (haveDisplay())
    {
        // The value bubble of a bound fader, as the mouse over it shows it.
        kFader fader(kFaderVertical);
        std::unique_ptr<Cparam> level(Cparam::makeFader("fader", 0, 1023));
        level->value = 700;
        fader.setBounds(20, 20, 34, 180);
        fader.setParam(level.get());
        fader.addToDesktop(0);
        // The handler is called directly with a made-up event, so the bubble comes up without a
        // real mouse over the fader.
        fader.mouseEnter(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0,
                                          &fader, &fader, juce::Time(), {}, juce::Time(), 1, false));
        juce::Graphics g(shot);
        // Drawn into the same image, in the corner below the scales, which end at y = 470.
        g.drawImageAt(snapshot(*fader.bubble), 880, 470);
        fader.bubble->removeFromDesktop();
    }
    EXPECT_TRUE(writePng(shot.rescaled(shot.getWidth() * 2, shot.getHeight() * 2), "faders_panel.png"));
}
} // namespace
