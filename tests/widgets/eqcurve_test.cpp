// The equaliser graph: what it draws for given sections, how a crossover
// owns its neighbour's section, and what the band handles change in the tree.
#include "graph_env.h"

#include "widgets/eq_curve.h"

#include <cmath>

namespace
{
const juce::Colour red(0xffff0000);

// The tolerance is inclusive and alpha is ignored. The default suits antialiased curves; the grid
// tests pass 4, to tell similar greys apart.
bool near(juce::Colour a, juce::Colour b, int tolerance = 40)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

// Whether any pixel of column x is close to colour.
bool columnHas(const juce::Image& image, int x, juce::Colour colour)
{
    // For curves whose height in the column is not worked out by the test.
    for (int y = 0; y < image.getHeight(); ++y)
        if (near(image.getPixelAt(x, y), colour))
            return true;
    return false;
}

class EqGraph : public GraphTreeTest
{
protected:
    void SetUp() override
    {
        GraphTreeTest::SetUp();
        graph.setSize(600, 300);
        graph.background = juce::Colours::black;
        graph.curveStroke[1] = red;
        graph.curveFill[1] = red.withAlpha(0.5f);
        for (int i = 0; i < CeqCurve::handleCount; ++i)
            graph.bandColour[i] = juce::Colour(eqcol6[i]);
        graph.bandCount = 6;
        graph.mode = 1;
        // Starts all six sections flat, with 0 dB gain at 100 to 600 Hz, so that a test sees just
        // the sections it sets itself.
        for (int b = 0; b < 6; ++b)
            graph.setCoeffs(48, b, 2, 100.0f * static_cast<float>(b + 1), 0.0f, 1.0f);
    }

    // Selects the strip whose equaliser the handles act on.
    static void select(int strip) { root->stat->selidx->setInt(strip); }

    CeqCurve graph;
};
} // namespace

TEST_F(EqGraph, FlatEqualiserDrawsAtZeroDb)
{
    // levelAt takes the first section, the number of sections and a frequency; here it sums all
    // six.
    for (int u = 0; u < graph.getWidth(); ++u)
        ASSERT_NEAR(graph.levelAt(0, 6, graph_frequency(u, graph.getWidth())), 0.0, 1e-9) << u;
    graph.fillMode = 0;
    const auto image = snapshot(graph);
    const int middle = graph.getHeight() / 2;
    for (int x : { 5, 300, 590 })
    {
        EXPECT_TRUE(near(image.getPixelAt(x, middle), red)) << x;
        EXPECT_FALSE(near(image.getPixelAt(x, middle - 20), red)) << x;
        EXPECT_FALSE(near(image.getPixelAt(x, middle + 20), red)) << x;
    }
}

TEST_F(EqGraph, CurveHeightFollowsTheLevel)
{
    // The other five sections are flat, so at 1000 Hz the sum is this bell's full 10 dB.
    graph.setCoeffs(48, 2, 2, 1000.0f, 10.0f, 2.0f);
    graph.fillMode = 0;
    const auto image = snapshot(graph);
    const int x = static_cast<int>(std::lround(graph_column(1000.0f, graph.getWidth())));
    // +10 dB of a 40 dB span over 300 pixels: 75 pixels above the middle.
    EXPECT_TRUE(near(image.getPixelAt(x, 75), red));
    EXPECT_FALSE(near(image.getPixelAt(x, 150), red));
}

TEST_F(EqGraph, CrossoverInBandOneBlocksBandTwo)
{
    // The array counts from 0: bands[0] is band 1 of the test's name, and section 1 is its
    // neighbour, band 2.
    Cpeqband* const* bands = root->strips[64]->eq->bands;
    bands[0]->type->setInt(2);
    // Gives band 2 a gain of -4 while it is still its own. The crossover takes over its section
    // and its frequency, but this gain must survive.
    graph.setCoeffs(64, 1, 2, 3000.0f, -4.0f, 1.0f);
    bands[0]->type->setInt(13); // "LR24"
    graph.setCoeffs(64, 0, 13, 200.0f, 3.0f, 1.0f);
    // Must be refused: band 1 now owns this section, and accepting the call would overwrite half
    // of the crossover.
    graph.setCoeffs(64, 1, 2, 5000.0f, 9.0f, 2.0f);

    // Linkwitz-Riley filters are at half amplitude at the crossover frequency, which is -6.02 dB.
    // In band 1 the filter is a high-pass, so 5000 Hz passes at 0 dB.
    EXPECT_NEAR(graph.levelAt(0, 2, 200.0f), -6.02, 0.01);
    EXPECT_NEAR(graph.levelAt(0, 2, 5000.0f), 0.0, 0.01); // no 9 dB bell
    EXPECT_FLOAT_EQ(graph.bandFreq[1], 200.0f);
    EXPECT_FLOAT_EQ(graph.bandGain[1], -4.0f);
    EXPECT_FLOAT_EQ(graph.bandGain[0], 3.0f);
    EXPECT_EQ(graph.markerPosition(1).x, graph.markerPosition(0).x);

    // Back to a plain type, band 2 is its own again once recomputed.
    bands[0]->type->setInt(2);
    // Band 1 is set again first, with its plain type, and then band 2, whose 9 dB bell is now
    // accepted.
    graph.setCoeffs(64, 0, 2, 200.0f, 0.0f, 1.0f);
    graph.setCoeffs(64, 1, 2, 5000.0f, 9.0f, 2.0f);
    EXPECT_NEAR(graph.levelAt(0, 2, 5000.0f), 9.0, 0.01);
}

TEST_F(EqGraph, CrossoverInBandSixIsALowPassOwningBandFive)
{
    Cpeqband* const* bands = root->strips[65]->eq->bands;
    bands[5]->type->setInt(11); // "BU24"
    graph.setCoeffs(65, 5, 11, 2000.0f, 0.0f, 1.0f);
    // Refused like band 2 above; had it been taken, 500 Hz would show its 12 dB.
    graph.setCoeffs(65, 4, 2, 500.0f, 12.0f, 1.0f);
    // A Butterworth filter is 3.01 dB down at its corner. At 24 dB per octave, 16 kHz is three
    // octaves up and about 72 dB down, well past the -60 asked for.
    EXPECT_NEAR(graph.levelAt(4, 2, 2000.0f), -3.01, 0.01);
    EXPECT_LT(graph.levelAt(4, 2, 16000.0f), -60.0);
    EXPECT_NEAR(graph.levelAt(4, 2, 500.0f), 0.0, 0.01);
    EXPECT_FLOAT_EQ(graph.bandFreq[4], 2000.0f);
    // Puts the plain type back, so that the crossover does not stay in the tree.
    bands[5]->type->setInt(2);
}

TEST_F(EqGraph, InputChannelsIgnoreTheCrossoverCheck)
{
    graph.setCoeffs(3, 1, 2, 1000.0f, 6.0f, 1.0f);
    EXPECT_NEAR(graph.levelAt(1, 1, 1000.0f), 6.0, 1e-3);
    // Section 6 and type 14 are out of range. Both calls must leave the coefficients alone, so the
    // 6 dB set before still stand.
    graph.setCoeffs(3, 6, 2, 1000.0f, 6.0f, 1.0f);  // no such band
    graph.setCoeffs(3, 1, 14, 1000.0f, 6.0f, 1.0f); // no such type
    EXPECT_NEAR(graph.levelAt(1, 1, 1000.0f), 6.0, 1e-3);
}

TEST_F(EqGraph, HighPassIsAFourthOrderButterworth)
{
    // The high-pass is stored in sections 4 and 5, two second-order filters in a row, which is why
    // the levels below are read from section 4 over two sections.
    graph.setHpfCoeffs(0, 0, 100.0f);
    EXPECT_NEAR(graph.levelAt(4, 2, 100.0f), -3.01, 0.01);
    // From 50 down to 25 Hz is one octave, and a fourth-order filter loses 24 dB in it.
    EXPECT_NEAR(graph.levelAt(4, 2, 50.0f) - graph.levelAt(4, 2, 25.0f), 24.0, 0.5);
    EXPECT_FLOAT_EQ(graph.bandFreq[4], 100.0f);
    EXPECT_FLOAT_EQ(graph.bandGain[4], 0.0f);
}

TEST_F(EqGraph, EqualiserOffWithHighPassOnShowsTheHighPassInColour)
{
    // With four bands in use, sections 4 and 5 are free for the high-pass.
    graph.bandCount = 4;
    graph.setHpfCoeffs(0, 0, 400.0f);
    graph.fillMode = 0;
    const juce::Colour hpfColour = graph.curveStroke[0];
    // 300 Hz lies under the 400 Hz corner, where the filter is about 10.4 dB down. At 7.5 pixels
    // per dB that is some 78 pixels below the middle, far enough to tell the curve from the zero
    // line.
    const int x = static_cast<int>(graph_column(300.0f, graph.getWidth()));

    graph.setCoeffs(2, 0, 2, 1000.0f, 0.0f, 1.0f);
    graph.mode = 2; // equaliser off, high-pass on
    auto image = snapshot(graph);
    EXPECT_TRUE(columnHas(image, x, hpfColour));
    // The equaliser that is off still shows as a flat grey line at 0 dB.
    EXPECT_TRUE(near(image.getPixelAt(x, 150), juce::Colour(0xff808080), 10));

    graph.mode = 3; // both on: the bands' curve carries the high-pass
    image = snapshot(graph);
    EXPECT_FALSE(columnHas(image, x, hpfColour));
    EXPECT_FALSE(near(image.getPixelAt(x, 150), red));
    EXPECT_TRUE(columnHas(image, x, red));

    graph.mode = 1; // high-pass off: the four bands alone
    image = snapshot(graph);
    EXPECT_TRUE(near(image.getPixelAt(x, 150), red));
}

TEST_F(EqGraph, GridBorderAndZeroLineBySize)
{
    struct
    {
        int width;
        bool grid;
        // The widths sit on both sides of the two limits: 201 has the grid and 200 has not, 43 has
        // the border and 44 has not. Between them neither is drawn.
        bool border;
    } const sizes[] = { { 600, true, false }, { 201, true, false }, { 200, false, false }, { 44, false, false },
                        { 43, false, true } };
    // Made transparent, because the flat curve would otherwise cover the zero line in row 50.
    graph.curveStroke[1] = juce::Colours::transparentBlack;
    graph.curveFill[1] = juce::Colours::transparentBlack;
    const juce::Colour gridColour = graph.grid;
    for (const auto& s : sizes)
    {
        graph.setSize(s.width, 100);
        const auto image = snapshot(graph);
        // The 20 kHz line at the right edge belongs to the grid only.
        const int x100 = static_cast<int>(graph_column(100.0f, s.width));
        // Row 20 is away from the zero line, so a match at 100 Hz can only be the vertical grid
        // line.
        EXPECT_EQ(near(image.getPixelAt(x100, 20), gridColour, 4), s.grid) << s.width;
        EXPECT_EQ(near(image.getPixelAt(0, 20), juce::Colour(0xff4b4b4b), 4), s.border) << s.width;
        EXPECT_EQ(near(image.getPixelAt(s.width / 2, 50), gridColour, 4), s.grid || s.border) << s.width;
    }
}

TEST_F(EqGraph, HandlesFollowTheirMarkers)
{
    // The first five handles show and the rest stay hidden.
    graph.setFreqlines(5);
    for (int k = 0; k < CeqCurve::handleCount; ++k)
        EXPECT_EQ(graph.handles[static_cast<size_t>(k)]->isVisible(), k < 5) << k;
    graph.setCoeffs(48, 2, 2, 1000.0f, 10.0f, 2.0f);
    snapshot(graph);
    const auto m = graph.markerPosition(2);
    // 300 pixels for 40 dB make 7.5 per dB, so +10 dB puts the marker 75 pixels above the middle.
    EXPECT_EQ(m.y, 150 - 75);
    // The handle is a 40 x 40 square centred on its marker, hence the 20 off each coordinate.
    EXPECT_EQ(graph.handles[2]->getBounds(), juce::Rectangle<int>(m.x - 20, m.y - 20, 40, 40));

    graph.setFreqlines(0);
    for (const auto& h : graph.handles)
        EXPECT_FALSE(h->isVisible());
    graph.fillMode = 0;
    graph.curveStroke[1] = juce::Colours::transparentBlack;
    // Grid and curve are now invisible on the black background, so any other pixel found below
    // would be a marker still drawn with no handles showing. Rows are all checked, columns every
    // seventh.
    graph.grid = juce::Colours::black;
    const auto image = snapshot(graph);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ(image.getPixelAt(x, y).getARGB(), 0xff000000u) << x << "," << y;
}

// ---- Gestures on the handles ----

class EqHandles : public EqGraph
{
protected:
    void SetUp() override
    {
        EqGraph::SetUp();
        graph.setFreqlines(6);
        select(48);
        for (int b = 0; b < 6; ++b)
        {
            Cpeqband* band = root->strips[48]->eq->bands[b];
            band->g->setFloat(0.0f);
            band->q->setInt(30);
            band->f->setInt(100);
            // ddelta is global and keeps the unused part of a step between drags, so it must be
            // cleared or an earlier test's remainder would shift the frequency steps.
            ddelta[b] = 0.0f;
        }
        root->guiprefs->mousewheeloff->setInt(0);
        // Throws away what the settings above posted.
        records();
    }

    // Presses handle b at the origin and drags it by (dx, dy) in one move.
    void drag(int b, int dx, int dy, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        FilterDrag& h = *graph.handles[static_cast<size_t>(b)];
        // The last position given is that of the press. The whole distance comes as one move, so
        // the amount is turned into steps once and not pixel by pixel.
        h.mouseDown(mouseEvent(h, { 20.0f, 20.0f }, mods, { 20.0f, 20.0f }));
        h.mouseDrag(mouseEvent(h, { 20.0f + static_cast<float>(dx), 20.0f + static_cast<float>(dy) }, mods,
                               { 20.0f, 20.0f }));
        h.mouseUp(mouseEvent(h, { 20.0f + static_cast<float>(dx), 20.0f + static_cast<float>(dy) }, mods,
                             { 20.0f, 20.0f }));
    }

    Cpeqband* band(int b) const { return root->strips[48]->eq->bands[b]; }
};

TEST_F(EqHandles, VerticalDragsChangeGainInHalfDecibelSteps)
{
    struct
    {
        int dy;
        // Two pixels make one 0.5 dB step, rounded towards zero, and dragging down lowers the
        // gain. So 3 pixels give one step, -0.5, and -9 give four steps up, +2.0.
        float gain;
    } const cases[] = { { 1, 0.0f }, { -1, 0.0f }, { 2, -0.5f }, { 3, -0.5f }, { -3, 0.5f }, { 4, -1.0f },
                        { -9, 2.0f } };
    for (const auto& c : cases)
    {
        band(1)->g->setFloat(0.0f);
        drag(1, 0, c.dy);
        EXPECT_FLOAT_EQ(band(1)->g->getFloat(), c.gain) << c.dy;
        EXPECT_EQ(band(1)->q->value, 30) << c.dy;
        EXPECT_EQ(band(1)->f->value, 100) << c.dy;
    }
}

TEST_F(EqHandles, CommandOrRightButtonDragsChangeQ)
{
    // Q moves one step per two pixels as well, but downwards raises it: 6 pixels take 30 to 33,
    // then 4 up with the right button take it to 31.
    drag(2, 0, 6, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));
    EXPECT_EQ(band(2)->q->value, 33);
    drag(2, 0, -4, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(band(2)->q->value, 31);
    EXPECT_FLOAT_EQ(band(2)->g->getFloat(), 0.0f);
}

TEST_F(EqHandles, PressSelectsTheBandAndPostsIt)
{
    // Set to another band first, so that the press on handle 3 is a real change, and the queue is
    // emptied of this one.
    local->chan->eqband->setInt(0);
    records();
    FilterDrag& h = *graph.handles[3];
    h.mouseDown(mouseEvent(h, { 20.0f, 20.0f }));
    EXPECT_EQ(local->chan->eqband->value, 3);
    const auto posted = records();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].payload, local->chan->eqband);
}

TEST_F(EqHandles, SlowHorizontalDragsAccumulatePerBand)
{
    // 201 frequency steps over 600 pixels: three pixels make one step.
    ASSERT_NEAR(graph.pixelStep, 0.335f, 1e-6f);
    drag(0, 1, 0);
    drag(0, 1, 0);
    // Two drags of one pixel make 0.67 of a step, so nothing moves yet. The third reaches 1.005:
    // one step is applied and 0.005 kept.
    EXPECT_EQ(band(0)->f->value, 100);
    drag(5, 2, 0); // another band's drag in between
    drag(0, 1, 0);
    EXPECT_EQ(band(0)->f->value, 101);
    EXPECT_NEAR(ddelta[0], 0.005f, 1e-4f);
    EXPECT_EQ(band(5)->f->value, 100);
    EXPECT_NEAR(ddelta[5], 0.67f, 1e-4f);
    // -30 x 0.335 is -10.05; with the 0.67 kept from before that makes -9.38, so nine steps down
    // to 91.
    drag(5, -30, 0);
    EXPECT_EQ(band(5)->f->value, 91);
    EXPECT_EQ(graph.selectedBand, 5);
    EXPECT_EQ(local->chan->eqband->value, 5);
}

TEST_F(EqHandles, WheelChangesQUnlessSwitchedOff)
{
    FilterDrag& h = *graph.handles[1];
    const auto e = mouseEvent(h, { 20.0f, 20.0f }, juce::ModifierKeys());
    // A wheel event with no movement counts as upwards and raises Q by one.
    h.mouseWheelMove(e, wheelDelta(0.0f, 0.0f));
    EXPECT_EQ(band(1)->q->value, 31);
    // The size of the movement does not scale the step: -0.2 takes off one whole step each time,
    // 31 to 29.
    h.mouseWheelMove(e, wheelDelta(0.0f, -0.2f));
    h.mouseWheelMove(e, wheelDelta(0.0f, -0.2f));
    EXPECT_EQ(band(1)->q->value, 29);
    root->guiprefs->mousewheeloff->setInt(1);
    // Empties the queue after the preference change, so that the check below sees the wheel event
    // alone.
    records();
    h.mouseWheelMove(e, wheelDelta(0.0f, 1.0f));
    EXPECT_EQ(band(1)->q->value, 29);
    EXPECT_TRUE(records().empty());
}

TEST_F(EqHandles, HighPassHandleMovesOnlyTheFrequency)
{
    select(7);
    // With four bands, handle 4 belongs to the high-pass and not to an equaliser band.
    graph.bandCount = 4;
    Cparam* hpf = root->strips[7]->preamp->hpf;
    hpf->setInt(50);
    // The frequency of the last real band is watched too, in case a drag on handle 4 reached it
    // instead.
    Cparam* lastBandF = root->strips[7]->eq->bands[3]->f;
    lastBandF->setInt(100);
    local->chan->eqband->setInt(0);
    // A plain drag down, a right-button drag and the wheel would change gain or Q on a band. The
    // high-pass has neither, so they select the handle and change nothing else.
    drag(4, 0, 8);
    drag(4, 0, -8, juce::ModifierKeys::rightButtonModifier);
    FilterDrag& h = *graph.handles[4];
    h.mouseWheelMove(mouseEvent(h, { 20.0f, 20.0f }, juce::ModifierKeys()), wheelDelta(0.0f, 1.0f));
    EXPECT_EQ(hpf->value, 50);
    EXPECT_EQ(local->chan->eqband->value, 4);
    // 1.15 x 0.335 steps per pixel: 13 pixels make 5 steps.
    drag(4, 13, 0);
    // 13 x 0.38525 is 5.008, just enough for the fifth step.
    EXPECT_EQ(hpf->value, 55);
    EXPECT_EQ(lastBandF->value, 100);
}

TEST_F(EqHandles, BandBeyondTheStripsEqualiserChangesNothing)
{
    select(35); // an auxiliary input: four bands, no high-pass
    root->strips[35]->eq->bands[3]->g->setFloat(0.0f);
    graph.changeMouseValue(5, CeqCurve::DRAG_GAIN, 4);
    graph.changeMouseValue(4, CeqCurve::DRAG_GAIN, 4);
    graph.changeMouseValue(9, CeqCurve::DRAG_GAIN, 4);
    EXPECT_FLOAT_EQ(root->strips[35]->eq->bands[3]->g->getFloat(), 0.0f);
    // The call for band 4 selected it although it had nothing to change, and the later call for 9
    // left that selection as it was.
    EXPECT_EQ(local->chan->eqband->value, 4);
}

// ---- Pictures to look at ----

TEST_F(EqGraph, PicturesForThePage)
{
    graph.grid = juce::Colour(0xff555555);
    graph.curveStroke[1] = juce::Colour(0xff63a9ff);
    graph.curveFill[1] = juce::Colour(0x8063a9ff);
    graph.bandCount = 6;
    graph.setCoeffs(48, 0, 1, 80.0f, 6.0f, 1.0f);
    graph.setCoeffs(48, 1, 2, 250.0f, -4.5f, 2.0f);
    graph.setCoeffs(48, 2, 3, 1200.0f, 5.0f, 1.5f);
    graph.setCoeffs(48, 3, 2, 3500.0f, -8.0f, 4.0f);
    graph.setCoeffs(48, 4, 4, 9000.0f, 3.0f, 1.0f);
    graph.setCoeffs(48, 5, 5, 16000.0f, 0.0f, 1.0f);
    graph.setFreqlines(6);
    graph.selectedBand = 2;

    // The graph is painted as the child of a page, the way a parent component would show it.
    juce::Component page;
    page.setSize(600, 300);
    page.addAndMakeVisible(graph);
    graph.setBounds(page.getLocalBounds());
    const auto folder = testOutputFolder();
    EXPECT_TRUE(snapshot(page).isValid());
    juce::PNGImageFormat png;
    {
        // The inner block closes this file before the next picture is made.
        juce::FileOutputStream out(folder.getChildFile("eq_page.png"));
        out.setPosition(0);
        out.truncate();
        png.writeImageToStream(snapshot(page), out);
    }

    CeqCurve strip;
    // At 36 pixels the graph is below the 44-pixel limit tested above, so this picture shows the
    // border and no grid.
    strip.setSize(36, 36);
    strip.fillMode = 1;
    strip.curveStroke[1] = strip.curveFill[1] = juce::Colour(0xff63a9ff);
    strip.mode = 1;
    strip.setCoeffs(2, 1, 2, 400.0f, -9.0f, 2.0f);
    strip.setCoeffs(2, 3, 4, 6000.0f, 6.0f, 1.0f);
    juce::FileOutputStream out(folder.getChildFile("eq_strip.png"));
    out.setPosition(0);
    out.truncate();
    // Enlarged four times without smoothing, so that single pixels can be seen.
    png.writeImageToStream(snapshot(strip).rescaled(144, 144, juce::Graphics::lowResamplingQuality), out);
}
