/*
 * Serves scribble pictures by number and a grid of them for choosing the selected strip's icon.
 * The constructor adds the buttons before it sets the size, because setSize runs resized, which
 * places them and marks the current one. A click writes the parameter, refreshes both markings and
 * then closes the popup. The parameter is looked up at each use, so root and its strips must exist
 * before a chooser is built.
 */
#include "widgets/scribbles.h"

#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/popup.h"

namespace
{
constexpr int pictureCount = 73;

juce::Image picture(const char* strip, int n)
{
    if (n < 1 || n > pictureCount)
        return {};
    return artwork_frame(strip, n - 1);
}
} // namespace

juce::Image scribbles_getIcon(int n) { return picture("scribbles", n); }

juce::Image scribbles_getIconInverted(int n) { return picture("scribblesinv", n); }

ScribblesSelect::ScribblesSelect()
{
    const juce::Colour none;
    for (int k = 0; k < buttonCount; ++k)
    {
        auto* b = buttons.add(new iButton());
        const juce::Image image = scribbles_getIconInverted(k);
        b->setImages(false, true, true, image, 0.8f, none, image, 1.0f, none, image, 1.0f, none);
        b->addListener(this);
        addAndMakeVisible(b);
    }
    setSize(642, 408);
    setAlwaysOnTop(true);
}

Cparam* ScribblesSelect::selectedIcon()
{
    return root->strips[root->stat->selidx->value]->config->icon;
}

void ScribblesSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff111111));
    const int v = selectedIcon()->value;
    if (v < 1 || v > 77)
        return;
    g.setColour(juce::Colour(0xff63a9ff));
    // Value 13 lies in column 1, row 1, so its frame starts at 60, 60.
    g.drawRect(2 + pitch * ((v - 1) % columns), 2 + pitch * ((v - 1) / columns), pitch, pitch, 2);
}

void ScribblesSelect::resized()
{
    const int v = selectedIcon()->value;
    for (int k = 0; k < buttons.size(); ++k)
    {
        buttons[k]->setBounds(14 + pitch * (k % columns), 13 + pitch * (k / columns), 36, 36);
        buttons[k]->setToggleState(v == k + 1, juce::dontSendNotification);
    }
}

void ScribblesSelect::buttonClicked(juce::Button* clicked)
{
    const int k = buttons.indexOf(static_cast<iButton*>(clicked));
    if (k >= 0)
    {
        selectedIcon()->setInt(k + 1);
        // Run for its toggle states; the bounds stay the same.
        resized();
        repaint();
    }
    popup_close(*this);
}
