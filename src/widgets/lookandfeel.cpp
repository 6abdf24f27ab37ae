/*
 * Draws the program's standard controls in its dark colours and supplies their fonts, text caret,
 * alert windows and title-bar buttons. A look starts from one colour table; a component's own
 * colours, kept among its properties, come before it, and on buttons some of those colours also
 * choose the drawing style. Typefaces are looked up once per face and kept in the look. Tab
 * shadows are kept with each tab as a blurred mask, which another thread may prepare and the paint
 * then collects. Frames are mostly filled as plain rectangles, since these are painted very often.
 */
#include "widgets/lookandfeel.h"

#include "widgets/facetypeface.h"
#include "widgets/scaledpicture.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <mutex>

using juce::Colour;
using juce::Graphics;

namespace look
{
// Scales the alpha the colour already has and clamps the result, so a factor above 1 cannot wrap
// round: alpha 200 at 0.5 becomes 100, while at 2.0 the 400 is cut to 255.
Colour multipliedAlpha(Colour c, double f)
{
    const double a = std::nearbyint(c.getAlpha() * f);
    return c.withAlpha(static_cast<juce::uint8>(std::clamp(a, 0.0, 255.0)));
}

// Unlike multipliedAlpha this ignores the alpha the colour had: 0.8 gives 204 whatever it was
// before. Factors below 0 give 0 and those of 1 or more give 255.
Colour replacedAlpha(Colour c, double f)
{
    const double a = f < 1.0 ? std::nearbyint(255.0 * std::max(f, 0.0)) : 255.0;
    return c.withAlpha(static_cast<juce::uint8>(a));
}

juce::Font arial(float height, int styleFlags) { return juce::Font("Arial", height, styleFlags); }

// Draws a frame inside r. Because each side is cut off before the next is taken, no pixel is
// filled twice, which would show at the corners with a see-through colour. A 10 by 10 area at
// thickness 1 gives two rows of 10 by 1 and two columns of 1 by 8.
void outline(Graphics& g, juce::Rectangle<int> r, int thickness)
{
    // The sides in drawRect's order, each cut from what is left.
    const juce::Rectangle<int> top = r.removeFromTop(thickness);
    const juce::Rectangle<int> bottom = r.removeFromBottom(thickness);
    const juce::Rectangle<int> left = r.removeFromLeft(thickness);
    const juce::Rectangle<int> right = r.removeFromRight(thickness);
    for (const juce::Rectangle<int>& side : { top, bottom, left, right })
        g.fillRect(side);
}

// The look is never deleted, so components, which do not own their look, can refer to it until the
// program ends. Each call makes another one: call it once for a set of colours and keep the
// reference.
juce::LookAndFeel& lastingLook(std::initializer_list<ColourOf> colours)
{
    auto* made = new DefaultLookAndFeel();
    for (const ColourOf& c : colours)
        made->setColour(c.id, Colour(c.argb));
    return *made;
}
} // namespace look

namespace
{
struct ColourEntry
{
    int id;
    uint32_t argb;
};

// Every look copies these rows when it is constructed. Colours handed to lastingLook are set after
// that, so they replace the row with the same id.
const ColourEntry colourTable[] = {
    { juce::Slider::backgroundColourId, 0xFF000000 },
    { juce::Slider::thumbColourId, 0xFFFFFAF8 },
    { juce::Slider::trackColourId, 0xFF000000 },
    { juce::Slider::rotarySliderFillColourId, 0xFF63A9FF },
    { juce::Slider::rotarySliderOutlineColourId, 0xFF8A8A8A },
    { juce::Slider::textBoxOutlineColourId, 0x00FFFFFF },
    { juce::TextButton::buttonColourId, 0xFF8A8A8A },
    { juce::TextButton::buttonOnColourId, 0xFF63A9FF },
    { juce::TextButton::textColourOffId, 0xFF63A9FF },
    { juce::TextButton::textColourOnId, 0xFFE0E0E0 },
    { juce::TextEditor::backgroundColourId, 0xFF000000 },
    { juce::TextEditor::textColourId, 0xFFEDEDED },
    { juce::TextEditor::highlightColourId, 0xFF63A9FF },
    { juce::TextEditor::highlightedTextColourId, 0xFFEDEDED },
    { juce::CaretComponent::caretColourId, 0xFF63A9FF },
    { juce::TextEditor::outlineColourId, 0xFF4B4B4B },
    { juce::TextEditor::focusedOutlineColourId, 0xFF63A9FF },
    { juce::ListBox::backgroundColourId, 0xFF2A2A2A },
    { juce::ListBox::outlineColourId, 0xFF4B4B4B },
    { juce::ListBox::textColourId, 0xFFEDEDED },
    { juce::AlertWindow::backgroundColourId, 0xFF111111 },
    { juce::AlertWindow::textColourId, 0xFFEDEDED },
    { juce::AlertWindow::outlineColourId, 0xFF63A9FF },
    // The file dialogs lie on the alert background, their entries on the
    // list background: the framework's black text would vanish on both.
    // Their "file:" label takes the look's label colour; the program's own
    // labels set theirs.
    { juce::FileChooserDialogBox::titleTextColourId, 0xFFEDEDED },
    { juce::Label::textColourId, 0xFFEDEDED },
    { juce::DirectoryContentsDisplayComponent::textColourId, 0xFFEDEDED },
    { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, 0xFFEDEDED },
    { juce::TabbedComponent::backgroundColourId, 0xFF3E3E3E },
    { juce::TabbedComponent::outlineColourId, 0xFF2D2D2D },
};

bool isArgb(Colour c, uint32_t argb) { return c.getARGB() == argb; }

// The property name the framework keeps a component's own colour under.
juce::Identifier colourPropertyName(int colourId) { return "jcclr_" + juce::String::toHexString(colourId); }

// The property name of a colour, made once for each colour and kept for the
// whole run; painting may ask from any thread.
const juce::Identifier& colourName(int colourId)
{
    static std::mutex guard;
    static std::map<int, juce::Identifier> names;
    // The lock covers both the search and the insertion. The reference returned outlives it
    // without harm, because a map never moves its entries when others are added and none is
    // removed here.
    const std::lock_guard<std::mutex> hold(guard);
    auto named = names.find(colourId);
    if (named == names.end())
        named = names.emplace(colourId, colourPropertyName(colourId)).first;
    return named->second;
}

// Only a component may tell itself of a colour change; this lets the
// colour setter do it as the component's own setColour would.
struct ColourChange : juce::Component
{
    // The protected method is reachable by naming it through this derived type, yet the resulting
    // pointer belongs to juce::Component and so fits any component. The call stays virtual and
    // reaches the component's own override.
    static void tell(juce::Component& c) { (c.*&ColourChange::colourChanged)(); }
};
} // namespace

// Reads a colour set on this very component and asks neither its parents nor a look; an empty
// result means that none was set, which is different from a transparent colour.
std::optional<Colour> look::setColour(const juce::Component& c, int colourId)
{
    const juce::var* value = c.getProperties().getVarPointer(colourName(colourId));
    if (value == nullptr)
        return std::nullopt;
    // Colours are stored as signed integers, so an opaque one is negative: 0xFF63A9FF is kept as
    // -10245633. The two casts bring the same 32 bits back.
    return Colour(static_cast<juce::uint32>(static_cast<int>(*value)));
}

// Sets several colours with a single notification at the end, and with none if every value was
// already there, which spares the component needless repaints.
void look::setColours(juce::Component& c, std::initializer_list<Colouring> colours)
{
    bool changed = false;
    // The call to set stands left of the || on purpose: the other way round, the first change
    // would short-circuit the rest and the later colours would not be stored.
    for (const Colouring& colouring : colours)
        changed = c.getProperties().set(colourName(colouring.id), static_cast<int>(colouring.colour.getARGB()))
                  || changed;
    if (changed)
        ColourChange::tell(c);
}

namespace
{

// A one-pixel frame on whole pixels as four rectangles that do not overlap,
// the pieces an outline is made of: drawn as an outline it builds an edge
// table on every paint of every button.
void frame(Graphics& g, int x, int y, int w, int h, Colour c)
{
    g.setColour(c);
    if (w <= 0 || h <= 0)
        return;
    g.fillRect(x, y, w, 1);
    // At a height of 1 the top row is the whole frame, and a bottom row would cover it a second
    // time. The sides below leave out both rows for the same reason: a 5 by 4 frame fills 5 + 5 +
    // 2 + 2 = 14 pixels, each once. The width test does the same for a single column.
    if (h < 2)
        return;
    g.fillRect(x, y + h - 1, w, 1);
    g.fillRect(x, y + 1, 1, h - 2);
    if (w > 1)
        g.fillRect(x + w - 1, y + 1, 1, h - 2);
}

juce::Path triangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
    juce::Path p;
    p.addTriangle(x1, y1, x2, y2, x3, y3);
    return p;
}

// The marker colours on a text button that select its background style.
enum class ButtonStyle
{
    framed,
    cornerFlagOff,
    cornerFlagOn,
    plain
};

// The colours are compared exactly, alpha included, so a shade that is off by one falls through to
// the plain style. The order counts as well: a transparent "on" text colour means framed even if
// the "off" colour is the red of cornerFlagOff.
ButtonStyle buttonStyle(Colour textOn, Colour textOff)
{
    if (isArgb(textOn, 0x00000000))
        return ButtonStyle::framed;
    if (isArgb(textOff, 0xFFFF4242))
        return ButtonStyle::cornerFlagOff;
    if (isArgb(textOn, 0xFFFED641) || isArgb(textOn, 0xFF22FF22))
        return ButtonStyle::cornerFlagOn;
    return ButtonStyle::plain;
}

bool arialInstalled()
{
    // Asked once and kept for the run, since fonts are requested constantly; an Arial installed
    // while the program runs is noticed at the next start.
    static const bool installed = look::isInstalled("Arial");
    return installed;
}

// A text caret that blinks only while its editor has the keyboard focus.
// The framework's own keeps a blink timer running in every text box of the
// surface, focused or not, which wakes the idle program hundreds of times a
// second.
class FocusCaret : public juce::CaretComponent
{
public:
    explicit FocusCaret(juce::Component* keyFocusOwner) : CaretComponent(keyFocusOwner), owner(keyFocusOwner) {}

    // The editor calls this on every move of the caret and on focus gained
    // and lost.
    void setCaretPosition(const juce::Rectangle<int>& characterArea) override
    {
        // Starting a running timer begins its interval anew, so while the user types or moves
        // about the caret stays solid and the first blink comes 380 ms after the last move.
        // Without focus the timer stops and the caret is hidden.
        const bool shown = focused();
        shown ? blink.startTimer(blinkMs) : blink.stopTimer();
        setVisible(shown);
        setBounds(characterArea.withWidth(2));
    }

private:
    static constexpr int blinkMs = 380;

    // A separate timer for the blinking. The framework starts the one inside its caret from its
    // own setCaretPosition, which the override above replaces without calling.
    struct Blink : juce::Timer
    {
        explicit Blink(FocusCaret& c) : caret(c) {}
        void timerCallback() override { caret.toggle(); }
        FocusCaret& caret;
    };

    // A caret without an owner counts as focused and so keeps blinking. An owner that has the
    // keyboard but lies behind a modal window does not count, since typing cannot reach it.
    bool focused() const
    {
        return owner == nullptr || (owner->hasKeyboardFocus(false) && !owner->isCurrentlyBlockedByAnotherModalComponent());
    }

    // Catches a loss of focus that setCaretPosition was not told of: the timer stops itself and
    // the caret is hidden. Behind a modal window the timer goes on running with the caret hidden,
    // so the blinking resumes by itself once that window closes.
    void toggle()
    {
        if (owner != nullptr && !owner->hasKeyboardFocus(false))
            blink.stopTimer();
        setVisible(focused() && !isVisible());
    }

    juce::Component* const owner;
    Blink blink{ *this };
};
} // namespace

DefaultLookAndFeel::DefaultLookAndFeel()
{
    for (const auto& c : colourTable)
        setColour(c.id, Colour(c.argb));
}

// The order of lookup is the component's own colour, then this look's. Parents are not asked, so a
// button does not inherit a marker colour from the panel it lies on.
Colour DefaultLookAndFeel::ownColour(const juce::Component& c, int colourId) const
{
    return look::setColour(c, colourId).value_or(findColour(colourId));
}

juce::CaretComponent* DefaultLookAndFeel::createCaretComponent(juce::Component* keyFocusOwner)
{
    return new FocusCaret(keyFocusOwner);
}

// Returns a typeface for the font, sharing one object between all requests that lead to the same
// face, whatever their heights. The search runs first and the kept list is consulted with its
// result, so a fresh object for a known face is dropped in favour of the first one. Null comes
// back if no face could be made.
juce::Typeface::Ptr DefaultLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    juce::Typeface::Ptr made;
    if (font.getTypefaceName() == "Arial" && !arialInstalled())
    {
        juce::Font standIn(font);
        standIn.setTypefaceName("Liberation Sans");
        made = look::installedFace(standIn);
        if (made == nullptr)
            made = juce::Typeface::createSystemTypefaceFor(standIn);
    }
    else
    {
        // This look sets no default typeface of its own, so the framework
        // would make the default font's typeface as defaultFace does.
        made = look::defaultFace(font);
        if (made == nullptr)
            made = LookAndFeel_V3::getTypefaceForFont(font);
    }
    // Has to come before the loop, which reads the names of the new face, and it keeps null out of
    // the list.
    if (made == nullptr)
        return made;
    // A face is found by its family and style names, so equal names are the
    // same face of the same file. The framework asks under the lock of its
    // typeface cache.
    for (const auto& t : typefaces)
        if (t->getName() == made->getName() && t->getStyle() == made->getStyle())
            return t;
    typefaces.push_back(made);
    return made;
}

void DefaultLookAndFeel::drawScrollbar(Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                       bool vertical, int thumbStart, int thumbSize, bool isMouseOver,
                                       bool isMouseDown)
{
    if (thumbSize <= 0)
        return;
    // The inset on each side is 15% of the bar's thickness. A vertical bar 16 pixels wide gives t
    // = 2.4, a thumb 11.2 wide and corners of 5.6, half the width, so the ends are fully round. A
    // horizontal thumb is inset by a fixed 2 pixels at its ends instead.
    const float t = 0.15f * static_cast<float>(vertical ? width : height);
    juce::Path thumb;
    if (vertical)
        thumb.addRoundedRectangle(x + t, thumbStart + t, width - 2 * t, thumbSize - 2 * t, (width - 2 * t) / 2);
    else
        thumb.addRoundedRectangle(thumbStart + 2.0f, y + t, thumbSize - 4.0f, height - 2 * t, (height - 2 * t) / 2);
    const bool hot = isMouseOver || isMouseDown;
    // Parents are asked too here, so a list or panel can colour the scroll bars inside it. Under
    // the mouse or held, the alpha doubles up to fully opaque.
    Colour c = bar.findColour(juce::ScrollBar::thumbColourId, true);
    if (hot)
        c = look::multipliedAlpha(c, 2.0);
    g.setColour(c);
    g.fillPath(thumb);
    g.setColour(c.contrasting(hot ? 0.2f : 0.1f));
    g.strokePath(thumb, juce::PathStrokeType(1.0f));
}

namespace
{
// The fill of the plain style: dark when toggled, tinted by keyboard focus,
// fainter when toggled or disabled, lighter under the mouse.
Colour plainBaseColour(const juce::Button& button, bool over, bool down)
{
    const bool toggled = button.getToggleState();
    Colour base(toggled ? 0xFF111111 : 0xFF515050);
    // The untoggled grey is very slightly red, a saturation of about 0.012, which times 20 becomes
    // a visible tint of about 0.25. The toggled grey has equal channels and thus no saturation, so
    // keyboard focus leaves it unchanged.
    base = base.withMultipliedSaturation(button.hasKeyboardFocus(true) ? 20.0f : 0.9f);
    // The alpha is halved once, also for a button that is both toggled and disabled.
    if (toggled || !button.isEnabled())
        base = look::multipliedAlpha(base, 0.5);
    if (down)
        return base.contrasting(0.2f);
    return over ? base.contrasting(0.05f) : base;
}

// The framed and corner-flag styles, chosen by marker colours.
void drawMarkedStyle(Graphics& g, ButtonStyle style, int w, int h, bool toggled, Colour background, Colour onColour)
{
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // Whole-number division: a button 21 pixels high gets a flag with legs of 10. At 40 by 20 the
    // upper right flag has its corners at (30, 0), (40, 0) and (40, 10); the other flag sits at
    // the lower left.
    const float half = static_cast<float>(h / 2);
    g.setColour(background);
    switch (style)
    {
    case ButtonStyle::framed:
        if (!toggled)
        {
            g.fillRect(juce::Rectangle<float>(1, 1, fw - 2, fh - 2));
            frame(g, 0, 0, w, h, Colour(0xFF8A8A8A));
        }
        return;
    case ButtonStyle::cornerFlagOff:
        if (!toggled)
            g.fillPath(triangle(fw - half, 0, fw, 0, fw, half));
        frame(g, 0, 0, w, h, Colour(toggled ? 0xFF606060 : 0xFFFF4242));
        return;
    case ButtonStyle::cornerFlagOn:
        if (toggled)
            g.fillPath(triangle(0, fh - half, 0, fh, half, fh));
        frame(g, 0, 0, w, h, toggled ? onColour : Colour(0xFF606060));
        return;
    // Not reached from drawButtonBackground, which sends this style to drawPlainStyle; it
    // completes the switch.
    case ButtonStyle::plain:
        return;
    }
}

// Paints body, sheen and border in that order, so the border lies on top. background serves as the
// frame colour of very low buttons and as the test for a body; the body itself is filled with
// base, which already carries the toggle, focus and mouse states.
void drawPlainStyle(Graphics& g, int w, int h, bool toggled, Colour background, Colour base, Colour textOn,
                    Colour textOff)
{
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // Too low for a body and rounded corners: just a frame, one pixel shorter than the button.
    if (h < 10)
    {
        frame(g, 0, 0, w, h - 1, background);
        return;
    }
    // A see-through button's body would be drawn in no colour at all.
    if (w >= 11 && !isArgb(background, 0x00000000))
    {
        g.setColour(base);
        g.fillRoundedRectangle(1, 1, fw - 2, fh - 2, 3.0f);
    }
    g.setColour(Colour(0x08FFFFFF));
    // A faint sheen over the upper half, inside the border: at a height of 28 it covers rows 1 to
    // 13.
    g.fillRect(1, 1, w - 2, h / 2 - 1);
    // A transparent "off" text colour picks a square frame with colours of its own. Otherwise the
    // border is square below a width of 11, where the body is left out as well, and rounded from
    // there on.
    if (isArgb(textOff, 0x00000000))
        frame(g, 0, 0, w, h, Colour(toggled ? 0xB263A9FF : 0xFF4B4B4B));
    else if (w < 11)
        frame(g, 0, 0, w, h, toggled ? textOn : Colour(0xFF8A8A8A));
    else
    {
        g.setColour(toggled ? textOn : Colour(0xFF8A8A8A));
        g.drawRoundedRectangle(1, 1, fw - 2, fh - 2, 3.0f, 2.0f);
    }
}
} // namespace

// Works out the style from the button's two text colours and passes the painting on. The mouse
// states matter to the plain style alone, as the marked ones take no notice of them.
void DefaultLookAndFeel::drawButtonBackground(Graphics& g, juce::Button& button, const Colour& background,
                                              bool over, bool down)
{
    const int w = button.getWidth();
    const int h = button.getHeight();
    if (w <= 0 || h <= 0)
        return;
    const bool toggled = button.getToggleState();
    const Colour textOn = ownColour(button, juce::TextButton::textColourOnId);
    const Colour textOff = ownColour(button, juce::TextButton::textColourOffId);
    const ButtonStyle style = buttonStyle(textOn, textOff);
    if (style == ButtonStyle::plain)
        drawPlainStyle(g, w, h, toggled, background, plainBaseColour(button, over, down), textOn, textOff);
    else
        drawMarkedStyle(g, style, w, h, toggled, background, ownColour(button, juce::TextButton::buttonOnColourId));
}

// The text takes 90% of the height up to a cap: 12 pixels give 10.8, 28 give 14 rather than 25.2,
// and the one height of 54 gives 20.
juce::Font DefaultLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    const float cap = buttonHeight == 54 ? 20.0f : 14.0f;
    return look::arial(std::min(0.9f * static_cast<float>(buttonHeight), cap), juce::Font::bold);
}

void DefaultLookAndFeel::drawButtonText(Graphics& g, juce::TextButton& button, bool, bool)
{
    const int w = button.getWidth();
    const int h = button.getHeight();
    g.setFont(getTextButtonFont(button, h));
    Colour c = ownColour(button, button.getToggleState() ? juce::TextButton::textColourOnId
                                                         : juce::TextButton::textColourOffId);
    if (!button.isEnabled())
        c = look::multipliedAlpha(c, 0.5);
    g.setColour(c);
    // The margins shrink with small buttons. For 80 by 28: yIndent is min(3, 8) = 3 and corner is
    // 7, so a free side gets 2 + 3 = 5 pixels and a side joined to a neighbour 2 + 1 = 3. With
    // both sides free the text has 80 - 10 = 70 pixels.
    const int yIndent = std::min(3, juce::roundToInt(0.3 * h));
    const int corner = std::min(w, h) / 4;
    const int left = 2 + std::min(3, button.isConnectedOnLeft() ? corner / 4 : corner / 2);
    const int right = 2 + std::min(3, button.isConnectedOnRight() ? corner / 4 : corner / 2);
    g.drawFittedText(button.getButtonText(), left, yIndent, w - left - right, h - 2 * yIndent,
                     juce::Justification::centred, 2);
}

namespace
{
// The box of a toggle button: s pixels square at (1, y0); its outline is
// lit in the accent when toggled, else drawn in the label colour.
struct ToggleBox
{
    float s;
    float y0;
    bool toggled;
    bool enabled;
    Colour outline;
};

// Outline first, then, if toggled, a translucent fill over the whole box and the tick on top. The
// sides are cut to whole pixels to keep the frame sharp: a size of 11.25 draws a box of 11.
void drawCheckBox(Graphics& g, const ToggleBox& b)
{
    const int si = static_cast<int>(b.s);
    const juce::Rectangle<int> box(1, static_cast<int>(b.y0), si, si);
    frame(g, 1, box.getY(), si, si, b.outline);
    if (!b.toggled)
        return;
    g.setColour(Colour(0x4063A9FF));
    g.fillRect(box);
    juce::Path tick;
    // The tick is laid out on a grid of 9 units and scaled to the box. At a size of 15 the factor
    // is 1.67, which puts its lowest point (4, 6) at about x 7.7 and 10 pixels below the top of
    // the box.
    tick.startNewSubPath(2.5f, 3.0f);
    tick.lineTo(4.0f, 6.0f);
    tick.lineTo(7.0f, 0.0f);
    g.setColour(Colour(b.enabled ? 0xFF63A9FF : 0x4063A9FF));
    g.strokePath(tick, juce::PathStrokeType(2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                 juce::AffineTransform::scale(b.s / 9.0f).translated(1.0f, b.y0));
}

void drawRadioBox(Graphics& g, const ToggleBox& b)
{
    g.setColour(b.outline);
    g.drawEllipse(1.0f, b.y0, b.s, b.s, 1.0f);
    if (!b.toggled)
        return;
    g.setColour(Colour(0x4C63A9FF));
    g.fillEllipse(1.0f, b.y0, b.s, b.s);
    g.setColour(Colour(b.enabled ? 0xFF63A9FF : 0x4C63A9FF));
    // The dot keeps 3 pixels from the ring all round, so a ring of 15 holds a dot of 9.
    g.fillEllipse(4.0f, b.y0 + 3.0f, b.s - 6.0f, b.s - 6.0f);
}
} // namespace

// Pictures without an overlay are drawn from a copy already scaled to the target size. An overlay
// colour, or a scaled copy that comes back invalid, leaves the drawing to the framework.
void DefaultLookAndFeel::drawImageButton(Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                                         int imageH, const Colour& overlayColour, float imageOpacity,
                                         juce::ImageButton& button)
{
    if (overlayColour.isTransparent())
    {
        // The opacity, cut to 30% for a disabled button, goes into the making of the scaled
        // picture. It is therefore drawn at full opacity below; otherwise it would be dimmed
        // twice.
        const float opacity = button.isEnabled() ? imageOpacity : imageOpacity * 0.3f;
        const juce::Image scaled = scaledPicture(g, button, *image, imageW, imageH, opacity);
        if (scaled.isValid())
        {
            g.setOpacity(1.0f);
            g.drawImageAt(scaled, imageX, imageY);
            return;
        }
    }
    LookAndFeel_V3::drawImageButton(g, image, imageX, imageY, imageW, imageH, overlayColour, imageOpacity, button);
}

void DefaultLookAndFeel::drawToggleButton(Graphics& g, juce::ToggleButton& button, bool over, bool down)
{
    const int w = button.getWidth();
    const float h = static_cast<float>(button.getHeight());
    const bool enabled = button.isEnabled();
    const bool toggled = button.getToggleState();
    // The box is three quarters of the height but at most 15: a button 16 high gets a box of 12 at
    // y 2, one 24 high gets 15 at y 4.5.
    const float s = std::min(0.75f * h, 15.0f);
    const double f = !enabled ? 0.3 : (over || down ? 1.0 : 0.8);
    const Colour textColour = button.findColour(juce::ToggleButton::textColourId);
    const Colour outline = look::replacedAlpha(toggled ? Colour(look::accent) : textColour, f);
    const ToggleBox box{ s, (h - s) / 2, toggled, enabled, outline };
    // Membership of a radio group decides the shape: a button in no group has the id 0 and gets a
    // check box.
    if (button.getRadioGroupId() == 0)
        drawCheckBox(g, box);
    else
        drawRadioBox(g, box);

    const int si = static_cast<int>(s);
    // The label starts 5 pixels after the box and ends 2 before the right edge. Next to a box of
    // 15 a width of 23 leaves it one pixel; anything narrower shows the box alone.
    if (w - (si + 5) < 3)
        return;
    g.setColour(textColour);
    g.setFont(g.getCurrentFont().withHeight(s));
    // After setColour, because setting a colour would undo the opacity.
    if (!enabled)
        g.setOpacity(0.5f);
    g.drawFittedText(button.getButtonText(), si + 5, 0, w - si - 7, button.getHeight(),
                     juce::Justification::centredLeft, 10);
}

// Builds the window with its buttons, return values and keys; the caller becomes its owner. The
// last button returns 0 and answers to Escape, so leaving by that key counts as the last choice. A
// count outside 1 to 3 adds no buttons.
juce::AlertWindow* DefaultLookAndFeel::createAlertWindow(const juce::String& title, const juce::String& message,
                                                         const juce::String& button1, const juce::String& button2,
                                                         const juce::String& button3,
                                                         juce::MessageBoxIconType iconType, int numButtons,
                                                         juce::Component* associatedComponent)
{
    auto* window = new juce::AlertWindow(title, message, iconType, associatedComponent);
    window->setColour(juce::AlertWindow::textColourId, Colour(look::text));
    const auto shortcut = [](const juce::String& text) {
        return juce::KeyPress(juce::CharacterFunctions::toLowerCase(text[0]), 0, 0);
    };
    const juce::KeyPress escape(juce::KeyPress::escapeKey);
    const juce::KeyPress enter(juce::KeyPress::returnKey);
    const juce::KeyPress key1 = shortcut(button1);
    // Two labels that begin alike, such as "Save" and "Skip", would compete for one key: the first
    // button keeps it and the second gets an empty key press. Case makes no difference, as the
    // letters are lowered first.
    const juce::KeyPress key2 = shortcut(button2) == key1 ? juce::KeyPress() : shortcut(button2);
    switch (numButtons)
    {
    case 1:
        window->addButton(button1, 0, escape, enter);
        break;
    case 2:
        window->addButton(button1, 1, enter, key1);
        window->addButton(button2, 0, escape, key2);
        break;
    case 3:
        // With three choices no button takes Return, so a hasty press of it picks nothing. The
        // third has no letter of its own either, just Escape.
        window->addButton(button1, 1, key1);
        window->addButton(button2, 2, key2);
        window->addButton(button3, 0, escape);
        break;
    default:
        break;
    }
    return window;
}

void DefaultLookAndFeel::drawAlertBox(Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                      juce::TextLayout& layout)
{
    g.fillAll(Colour(0xFF212121));
    int iconSize = std::min(95, alert.getHeight());
    // Extra fields or a third button leave less room, so the icon may then be at most 50 pixels
    // higher than the text: 30 pixels of text bring it from 95 down to 80.
    if (alert.containsAnyExtraComponents() || alert.getNumButtons() >= 3)
        iconSize = std::min(iconSize, textArea.getHeight() + 50);

    int textShift = 0;
    const auto type = alert.getAlertType();
    if (type != juce::MessageBoxIconType::NoIcon)
    {
        // The icon starts a tenth of its size outside the window: at 95 it begins at -9 in both
        // directions, and its upper left part is cut off.
        const juce::Rectangle<float> square(static_cast<float>(-iconSize / 10), static_cast<float>(-iconSize / 10),
                                            static_cast<float>(iconSize), static_cast<float>(iconSize));
        juce::Path icon;
        juce::String character;
        Colour colour(0xCC63A9FF);
        if (type == juce::MessageBoxIconType::WarningIcon)
        {
            icon = triangle(square.getCentreX(), square.getY(), square.getRight(), square.getBottom(), square.getX(),
                            square.getBottom())
                       .createPathWithRoundedCorners(5.0f);
            colour = Colour(0xCCFED641);
            character = "!";
        }
        else
        {
            icon.addEllipse(square);
            character = type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
        }
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText(juce::Font(0.9f * square.getHeight(), juce::Font::bold), character, square.getX(),
                             square.getY(), square.getWidth(), square.getHeight(),
                             juce::Justification::horizontallyCentred | juce::Justification::bottom, 1);
        glyphs.createPath(icon);
        // Shape and character form one path. With even-odd filling the character, lying inside the
        // shape, becomes a hole that shows the background; the usual winding rule could fill it
        // in.
        icon.setUsingNonZeroWinding(false);
        g.setColour(colour);
        g.fillPath(icon);
        textShift = 80;
    }

    g.setColour(Colour(look::text));
    layout.draw(g, textArea.withTrimmedLeft(textShift).toFloat());
    // Drawn last, so that the border runs over the icon, which reaches past the window's edge.
    frame(g, 0, 0, alert.getWidth(), alert.getHeight(), Colour(0xCCBDBBBA));
}

int DefaultLookAndFeel::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int DefaultLookAndFeel::getAlertWindowButtonHeight() { return 28; }

juce::Font DefaultLookAndFeel::getAlertWindowMessageFont() { return juce::Font(15.0f); }

juce::Font DefaultLookAndFeel::getAlertWindowFont() { return juce::Font(12.0f); }

void DefaultLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, Graphics& g, int w, int h,
                                                    int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                    bool drawTitleTextOnLeft)
{
    const bool active = window.isActiveWindow();
    const Colour top(0xFF111111);
    g.setGradientFill(juce::ColourGradient(top, 0.0f, 0.0f, top.contrasting(active ? 0.15f : 0.05f), 0.0f,
                                           static_cast<float>(h), false));
    g.fillAll();

    const juce::Font font(0.65f * static_cast<float>(h), juce::Font::bold);
    g.setFont(font);
    // Rounded up, so that a fraction of a pixel does not make the title end in an ellipsis.
    const int titleW = static_cast<int>(std::ceil(font.getStringWidthFloat(window.getName())));
    int iconW = 0;
    int iconH = 0;
    // The height is a divisor below, so an empty icon is treated like none. For a bar 30 high the
    // font is 19.5 and iconH 19; a 32 by 32 icon then takes 19 + 4 = 23 pixels, the 4 being the
    // gap.
    if (icon != nullptr && icon->getHeight() > 0)
    {
        iconH = static_cast<int>(font.getHeight());
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }
    int textW = std::min(titleSpaceW, titleW + iconW);
    // Centred on the whole bar, then moved back into the space the buttons leave. In a bar of 300
    // with title space from 10 to 200, a text of 150 would start at 75 and end at 225, so it moves
    // to 50.
    int textX = drawTitleTextOnLeft ? titleSpaceX : std::max(titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;
    if (iconW > 0)
    {
        g.setOpacity(active ? 1.0f : 0.6f);
        g.drawImageWithin(*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }
    // A text colour set on the window or on this look wins. Without one the title is derived from
    // the window's background, weaker while the window is inactive, and so stays readable on any
    // background.
    if (window.isColourSpecified(juce::DocumentWindow::textColourId)
        || isColourSpecified(juce::DocumentWindow::textColourId))
        g.setColour(window.findColour(juce::DocumentWindow::textColourId));
    else
        g.setColour(window.getBackgroundColour().contrasting(active ? 0.7f : 0.4f));
    g.drawText(window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}

// The shapes are drawn in a square of side 1, and the button scales them to its own size when
// painting, so their numbers are proportions. Minimise and close pass one shape for both toggle
// states. The caller takes over the button, and an unknown type gives null.
juce::Button* DefaultLookAndFeel::createDocumentWindowButton(int buttonType)
{
    juce::Path normal;
    juce::Path toggled;
    switch (buttonType)
    {
    case juce::DocumentWindow::minimiseButton:
        normal.addLineSegment({ 0.0f, 0.5f, 1.0f, 0.5f }, 0.25f);
        return new myLookAndFeel_DocumentWindowButton("minimise", Colour(0xFFAA8811), normal, normal);
    case juce::DocumentWindow::maximiseButton:
        // A push pin lying on its side; toggled, standing upright.
        normal.addLineSegment({ 0.0f, 0.5f, 0.4f, 0.5f }, 0.12f);
        normal.addLineSegment({ 0.4f, 0.0f, 0.4f, 1.0f }, 0.1f);
        normal.addRectangle(0.4f, 0.2f, 0.6f, 0.6f);
        toggled.addLineSegment({ 0.5f, 0.6f, 0.5f, 1.0f }, 0.1f);
        toggled.addLineSegment({ 0.0f, 0.6f, 1.0f, 0.6f }, 0.12f);
        toggled.addRectangle(0.25f, 0.0f, 0.5f, 0.6f);
        return new myLookAndFeel_DocumentWindowButton("maximise", Colour(0xFF119911), normal, toggled);
    case juce::DocumentWindow::closeButton:
        normal.addLineSegment({ 0.0f, 0.0f, 1.0f, 1.0f }, 0.35f);
        normal.addLineSegment({ 1.0f, 0.0f, 0.0f, 1.0f }, 0.35f);
        return new myLookAndFeel_DocumentWindowButton("close", Colour(0xFFDD1100), normal, normal);
    default:
        return nullptr;
    }
}

namespace
{
const juce::DropShadow tabShadow{ Colour(0x80000000), 2, { 0, 1 } };

// The space a shape's shadow needs: its bounds moved by the offset and widened by the radius plus
// a spare pixel. A tab of 80 by 24 at (0, 0) gives an area of 86 by 30 starting at (-3, -2).
juce::Rectangle<int> tabShadowArea(const juce::Path& shape)
{
    return (shape.getBounds().getSmallestIntegerContainer() + tabShadow.offset).expanded(tabShadow.radius + 1);
}

// The framework's own drawing of the shadow in opaque white takes its
// blurred alpha levels into the mask unchanged. It touches nothing shared,
// so any thread may make it.
juce::Image tabShadowMask(const juce::Path& shape)
{
    const auto area = tabShadowArea(shape);
    juce::Image mask(juce::Image::SingleChannel, std::max(1, area.getWidth()), std::max(1, area.getHeight()), true);
    Graphics m(mask);
    // Moves the top left of the area to the mask's (0, 0). draw puts the mask back at the area's
    // position, which cancels the shift.
    m.setOrigin(-area.getPosition());
    juce::DropShadow(juce::Colours::white, tabShadow.radius, tabShadow.offset).drawForPath(m, shape);
    return mask;
}

// A tab's shadow, blurred once for each shape the tab takes rather than at
// every paint of every tab. The kept blur is the shadow's whole alpha mask,
// whatever part of the tab the paint that made it covered. The mask may be
// made ahead on another thread (the tabs' shadows were a sizeable part of
// the main window's first paint); the paint then waits for it.
class TabShadow : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<TabShadow>;

    // The shadow is stored among the tab's properties, which hold a counted reference: it goes
    // with the tab unless someone still has a Ptr. The first call for a tab creates it.
    static Ptr of(juce::Component& tab)
    {
        static const juce::Identifier key("tabShadow");
        auto& properties = tab.getProperties();
        Ptr shadow = dynamic_cast<TabShadow*>(properties[key].getObject());
        if (shadow == nullptr)
        {
            shadow = new TabShadow();
            properties.set(key, shadow.get());
        }
        return shadow;
    }

    void draw(Graphics& g, const juce::Path& shape)
    {
        // A shape other than the expected one, after a resize for example, is blurred right here,
        // and the new future takes the place of a pending one. The promise has its value before
        // the future is read, so this path does not wait.
        if (!(shape == madeFor))
            expect(shape).set_value(tabShadowMask(shape));
        if (coming.valid())
        {
            // Waits here if the other thread is not done yet. A future gives its value once, so
            // the mask is moved into the member and the future cleared; later paints of the same
            // shape go straight to the drawing.
            mask = coming.get();
            coming = {};
        }
        g.setColour(tabShadow.colour);
        // The last argument uses the mask as a stencil for the current colour, so the
        // half-transparent black is applied here and the mask can stay neutral.
        g.drawImageAt(mask, area.getX(), area.getY(), true);
    }

    // The mask for shape, promised by whoever makes it.
    std::promise<juce::Image> expect(const juce::Path& shape)
    {
        madeFor = shape;
        area = tabShadowArea(shape);
        std::promise<juce::Image> promise;
        // Replacing the future abandons an earlier one. Its maker may still deliver its mask,
        // which nobody then reads.
        coming = promise.get_future();
        return promise;
    }

private:
    juce::Path madeFor;
    juce::Rectangle<int> area;
    juce::Image mask;
    std::future<juce::Image> coming;
};

juce::Path tabShape(juce::TabBarButton& button, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getActiveArea();
    juce::Path shape;
    button.getLookAndFeel().createTabButtonShape(button, shape, isMouseOver, isMouseDown);
    // The look makes the shape at the origin; this moves it to the tab's active area.
    // drawTabButton takes the same steps, and they must stay alike, or a mask made ahead would
    // never match the painted shape.
    shape.applyTransform(juce::AffineTransform::translation(static_cast<float>(area.getX()),
                                                            static_cast<float>(area.getY())));
    return shape;
}
} // namespace

// The shape, the tab's properties and the expectation are dealt with on the calling thread; the
// returned function does the blur alone and does not touch the tab. Run it exactly once: until
// then a paint of this shape waits, and a second run would throw. The shape is that of a tab
// neither hovered nor pressed.
std::function<void()> look::tabShadowAhead(juce::TabBarButton& tab)
{
    const juce::Path shape = tabShape(tab, false, false);
    // Shared, because a std::function must be copyable and a promise is not.
    auto promise = std::make_shared<std::promise<juce::Image>>(TabShadow::of(tab)->expect(shape));
    return [shape, promise] { promise->set_value(tabShadowMask(shape)); };
}

void DefaultLookAndFeel::drawTabButton(juce::TabBarButton& button, Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getActiveArea();
    juce::Path shape;
    createTabButtonShape(button, shape, isMouseOver, isMouseDown);
    shape.applyTransform(juce::AffineTransform::translation(static_cast<float>(area.getX()),
                                                            static_cast<float>(area.getY())));
    // The order is back to front: shadow, tab, the opaque dark cover of an unselected tab, then
    // the title. Moved any earlier, the title would vanish under the cover.
    TabShadow::of(button)->draw(g, shape);
    fillTabButtonShape(button, g, shape, isMouseOver, isMouseDown);
    if (!button.getToggleState())
    {
        g.setColour(Colour(0xFF2D2D2D));
        g.fillRect(area);
    }
    drawTabButtonText(button, g, isMouseOver, isMouseDown);
}

namespace
{
// Both the measuring of a tab's width and the painting of its title use this font; if they
// differed, titles would be squeezed or leave gaps.
juce::Font tabTitleFont(float depth) { return look::arial(std::min(0.9f * depth, 14.0f), juce::Font::bold); }
} // namespace

void DefaultLookAndFeel::drawTabButtonText(juce::TabBarButton& button, Graphics& g, bool, bool)
{
    const auto area = button.getTextArea().toFloat();
    // depth is the size across the bar and length the size along it, so the text is laid out as if
    // horizontal and then turned as a whole.
    const bool vertical = button.getTabbedButtonBar().isVertical();
    const float depth = vertical ? area.getWidth() : area.getHeight();
    const float length = vertical ? area.getHeight() : area.getWidth();

    juce::Font font = tabTitleFont(depth);
    font.setUnderline(button.hasKeyboardFocus(false));
    juce::AffineTransform t;
    switch (button.getTabbedButtonBar().getOrientation())
    {
    case juce::TabbedButtonBar::TabsAtLeft:
        // The title reads upwards: turned a quarter to the left, it has to start from the area's
        // lower left corner to land inside it. At the right the turn is the opposite one and
        // starts from the upper right corner.
        t = t.rotated(-juce::MathConstants<float>::halfPi).translated(area.getX(), area.getBottom());
        break;
    case juce::TabbedButtonBar::TabsAtRight:
        t = t.rotated(juce::MathConstants<float>::halfPi).translated(area.getRight(), area.getY());
        break;
    case juce::TabbedButtonBar::TabsAtTop:
    case juce::TabbedButtonBar::TabsAtBottom:
        t = t.translated(area.getX(), area.getY());
        break;
    }
    g.setColour(Colour(button.getToggleState() ? look::accent : look::text));
    g.setFont(font);
    g.addTransform(t);
    // One line for each full 12 pixels of depth and at least one: a depth of 30 allows two.
    g.drawFittedText(button.getButtonText().trim(), 0, 0, static_cast<int>(length), static_cast<int>(depth),
                     juce::Justification::centredLeft, std::max(1, static_cast<int>(depth) / 12));
}

int FittedTabsLookAndFeel::getTabButtonBestWidth(juce::TabBarButton& button, int tabDepth)
{
    // Two pixels of air either side of the title.
    int width = tabTitleFont(static_cast<float>(tabDepth)).getStringWidth(button.getButtonText().trim()) + 4
                + getTabButtonOverlap(tabDepth) * 2;
    // The extra component adds its size along the bar, which is its height when the bar is
    // vertical.
    if (const auto* extra = button.getExtraComponent())
        width += button.getTabbedButtonBar().isVertical() ? extra->getHeight() : extra->getWidth();
    // Keeps tabs between two and eight times their depth: 60 to 240 pixels at a depth of 30,
    // however short or long the title.
    return juce::jlimit(tabDepth * 2, tabDepth * 8, width);
}

void DefaultLookAndFeel::drawTableHeaderBackground(Graphics& g, juce::TableHeaderComponent& header)
{
    g.setColour(juce::Colours::black);
    g.fillAll();
    for (int i = header.getNumColumns(true) - 1; i >= 0; --i)
        g.fillRect(header.getColumnPosition(i).removeFromRight(1).withHeight(header.getHeight()));
}

// The framework draws a file's size and date in a fixed dark grey, which
// hardly shows on the list's dark background: they take the entry's own
// text colour here, at the framework's places and size.
void DefaultLookAndFeel::drawFileBrowserRow(Graphics& g, int width, int height, const juce::File& file,
                                            const juce::String& filename, juce::Image* icon,
                                            const juce::String& fileSizeDescription,
                                            const juce::String& fileTimeDescription, bool isDirectory,
                                            bool isItemSelected, int itemIndex,
                                            juce::DirectoryContentsDisplayComponent& list)
{
    // The empty size and date make the framework draw just the icon and the name; the code below
    // adds the two texts itself.
    LookAndFeel_V3::drawFileBrowserRow(g, width, height, file, filename, icon, {}, {}, isDirectory, isItemSelected,
                                       itemIndex, list);
    if (width <= 450 || isDirectory)
        return;
    using Display = juce::DirectoryContentsDisplayComponent;
    const int colourId = isItemSelected ? Display::highlightedTextColourId : Display::textColourId;
    // The list's interface is not a component, though the object behind it normally is. If the
    // cast fails, the look's colour is used.
    const auto* component = dynamic_cast<const juce::Component*>(&list);
    g.setColour(component != nullptr ? component->findColour(colourId) : findColour(colourId));
    g.setFont(static_cast<float>(height) * 0.5f);
    // At a width of 600 the size lies between 420 and 472 and the date between 480 and 592, both
    // right-aligned with 8 pixels free after them.
    const int sizeX = juce::roundToInt(static_cast<float>(width) * 0.7f);
    const int dateX = juce::roundToInt(static_cast<float>(width) * 0.8f);
    g.drawFittedText(fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
    g.drawFittedText(fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
}

// The framework's arrow, in the light text instead of a dim black.
juce::Button* DefaultLookAndFeel::createFileBrowserGoUpButton()
{
    auto* up = new juce::DrawableButton("up", juce::DrawableButton::ImageOnButtonBackground);
    juce::Path arrow;
    arrow.addArrow({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);
    juce::DrawablePath picture;
    picture.setFill(Colour(look::text));
    picture.setPath(arrow);
    // The button makes its own copy of the picture, so the local one may go out of scope.
    up->setImages(&picture);
    return up;
}

// ------------------------------------------------------------ title-bar button

myLookAndFeel_DocumentWindowButton::myLookAndFeel_DocumentWindowButton(const juce::String& name, Colour c,
                                                                       const juce::Path& normal,
                                                                       const juce::Path& toggled)
    : juce::Button(name), colour(c), normalShape(normal), toggledShape(toggled)
{
}

void myLookAndFeel_DocumentWindowButton::paintButton(Graphics& g, bool over, bool down)
{
    Colour background = juce::Colours::grey;
    // The disc takes the colour of the window it sits in, and plain grey if the button is in none.
    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        background = window->getBackgroundColour();

    const float cx = static_cast<float>(getWidth()) / 2;
    const float cy = static_cast<float>(getHeight()) / 2;
    // A pressed button shrinks a little: at 30 by 30 the radius goes from 9.75 to 9. Ring and
    // glyph are measured from r and shrink with it.
    const float r = std::min(cx, cy) * (down ? 0.6f : 0.65f);
    g.setColour(background);
    g.fillEllipse(cx - r, cy - r, 2 * r, 2 * r);

    // Stays as near to the button's colour as it can while still standing out from the background.
    Colour glyph = background.contrasting(colour, 0.6f);
    if (!isEnabled())
        glyph = glyph.withAlpha(static_cast<juce::uint8>(0x99));
    else if (over)
    {
        // Takes away two sevenths of the distance to white: 17 becomes 85 and 255 stays. A
        // disabled button does not get here, so it does not light up under the mouse.
        const auto towardsWhite = [](juce::uint8 c) {
            return static_cast<juce::uint8>(255 - static_cast<int>((255 - c) * 0.714286));
        };
        glyph = Colour(towardsWhite(glyph.getRed()), towardsWhite(glyph.getGreen()), towardsWhite(glyph.getBlue()),
                       glyph.getAlpha());
    }
    g.setColour(glyph);
    g.drawEllipse(cx - r, cy - r, 2 * r, 2 * r, 0.2f * r);
    const juce::Path& shape = getToggleState() ? toggledShape : normalShape;
    // Fits the shape, proportions kept, into a square of 1.1 r around the centre, which leaves it
    // clear of the ring.
    g.fillPath(shape, shape.getTransformToScaleToFit(cx - 0.55f * r, cy - 0.55f * r, 1.1f * r, 1.1f * r, true));
}
