// The program's one look-and-feel: a dark surface with a light-blue accent.
// It is installed as the process default before any page exists, so every
// framework component draws through its colour table and overrides.
// Several drawings are chosen by exact marker colours and by slider names
// ("main", "knob", "lcr"), so a colour set on such a component can change
// its shape, not only its tint.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace look
{
constexpr uint32_t accent = 0xFF63A9FF;
constexpr uint32_t text = 0xFFEDEDED;

// Alpha arithmetic used throughout the drawing: a multiplied alpha is
// rounded to nearest (ties to even) and capped at 255; a replaced alpha is
// round(255 f) below 1 and opaque otherwise.
juce::Colour multipliedAlpha(juce::Colour c, double f);
juce::Colour replacedAlpha(juce::Colour c, double f);

// The work of blurring tab's shadow as the look draws it at rest, for any
// thread to do ahead of the tab's paint, which then waits for it. Call on
// the message thread.
std::function<void()> tabShadowAhead(juce::TabBarButton& tab);

// "Arial" when it is installed, else the metric-compatible face that
// stands in for it.
juce::Font arial(float height, int styleFlags = juce::Font::plain);

struct ColourOf
{
    int id;
    uint32_t argb;
};
// The program's look with the colours of one kind of widget, for the
// widgets of that kind to share: a combo box builds its label again for
// every colour set on it, a look set once builds it once. It lives as long
// as the process, like the default look, since widgets may still point at
// it while windows close at exit.
juce::LookAndFeel& lastingLook(std::initializer_list<ColourOf> colours);

// The colour set on the component itself for colourId, as the framework's
// findColour finds it without asking parents; nothing when none is set. It
// finds it without a trip through the framework's global string pool, which
// costs a lock and a search each time: buttons lying over meters are
// painted hundreds of times a second and ask for several colours each time.
std::optional<juce::Colour> setColour(const juce::Component& c, int colourId);

// The outline the framework's drawRect draws for a whole-pixel rectangle,
// in the current colour, as four plain rectangles: drawRect builds an edge
// table of the whole rectangle first, tens of thousands of instructions for
// a large one, and the owners of see-through meters paint theirs at meter
// rate.
void outline(juce::Graphics& g, juce::Rectangle<int> r, int thickness = 1);

struct Colouring
{
    int id;
    juce::Colour colour;
};
// Sets colours on the component itself, as its own setColour does, and tells
// the component once when any of them changed. The framework's setColour
// looks each colour's name up in its global string pool, a lock and a
// search, and thousands are set while the window is built; a slider or a
// combo box also builds its parts again at every change it is told of.
void setColours(juce::Component& c, std::initializer_list<Colouring> colours);
} // namespace look

class DefaultLookAndFeel : public juce::LookAndFeel_V3
{
public:
    DefaultLookAndFeel();
    ~DefaultLookAndFeel() override = default;

    void drawScrollbar(juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                       int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    // A picture shown at another size than its own is drawn from a copy
    // resampled once where that gives the same pixels (see scaledpicture.h).
    void drawImageButton(juce::Graphics&, juce::Image*, int imageX, int imageY, int imageW, int imageH,
                         const juce::Colour& overlayColour, float imageOpacity, juce::ImageButton&) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
    void drawToggleButton(juce::Graphics&, juce::ToggleButton&, bool isMouseOverButton, bool isButtonDown) override;
    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message,
                                         const juce::String& button1, const juce::String& button2,
                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                         int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox(juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                      juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    juce::CaretComponent* createCaretComponent(juce::Component* keyFocusOwner) override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Slider drawing (sliderdrawing.cpp).
    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;
    void drawLinearSliderThumb(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;
    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    void drawDocumentWindowTitleBar(juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;
    void drawTabButton(juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText(juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTableHeaderBackground(juce::Graphics&, juce::TableHeaderComponent&) override;
    // A file dialog's "up" button: its arrow in the light text, which shows on
    // the dark dialog whether or not the button has a body.
    juce::Button* createFileBrowserGoUpButton() override;
    // A file dialog's entry: its size and date in the entry's text colour.
    void drawFileBrowserRow(juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename,
                            juce::Image* icon, const juce::String& fileSizeDescription,
                            const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                            int itemIndex, juce::DirectoryContentsDisplayComponent&) override;

    // Resolves "Arial" to its stand-in when the face is not installed. Fonts
    // that resolve to the same face share one typeface, read from the font
    // file by the look itself (facetypeface.h).
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font&) override;

private:
    // Each typeface loads every glyph it draws or measures: the default
    // sans-serif font and "Arial" (both the same installed face here) would
    // load each glyph twice.
    std::vector<juce::Typeface::Ptr> typefaces;

    // A colour set on the component itself, else the look's; never one
    // inherited from a parent component.
    juce::Colour ownColour(const juce::Component&, int colourId) const;
    void drawPanBar(juce::Graphics&, int y, int width, int height, float pos, juce::Colour wedge,
                    const juce::Slider&);
    void drawVerticalBar(juce::Graphics&, int x, int width, int height, float pos, juce::Colour thumb);
    void drawAutomixPointer(juce::Graphics&, int x, int width, float pos, juce::Colour knob);
};

// The look of a tab bar whose titled tabs must all fit its window: a tab is
// measured in the font its title is drawn in, not in the framework's larger
// plain font, which made the tabs too long and squeezed them into the bar.
class FittedTabsLookAndFeel : public DefaultLookAndFeel
{
public:
    int getTabButtonBestWidth(juce::TabBarButton&, int tabDepth) override;
};


// A title-bar button of a document window: a round button drawn in the
// window's background with a glyph that contrasts with it.
class myLookAndFeel_DocumentWindowButton : public juce::Button
{
public:
    myLookAndFeel_DocumentWindowButton(const juce::String& name, juce::Colour colour, const juce::Path& normal,
                                       const juce::Path& toggled);
    ~myLookAndFeel_DocumentWindowButton() override = default;

    void paintButton(juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

    const juce::Colour colour;
    const juce::Path normalShape;
    const juce::Path toggledShape;
};
