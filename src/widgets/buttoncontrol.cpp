/*
 * Binds buttons to parameters: setParam stores the pointer and shows the value as the lit state
 * without notifying, and the button, registered as its own listener, gets its click back in
 * buttonClicked, which writes through Cparam::setInt. A null parameter unbinds and leaves the look
 * as it was. Effect-page edits also run inside a LinkedEdit, which leaves its result in the
 * globals linkFlag and linkParam. The unbound buttons at the end only paint themselves or turn a
 * press into a click.
 */
#include "widgets/buttoncontrol.h"

#include "model/logic.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

bool linkFlag = false;
const Cparam* linkParam = nullptr;

// Takes the value and its validity before the edit, so the object must be created ahead of the
// setter call. A null p leaves harmless defaults that the destructor never compares.
LinkedEdit::LinkedEdit(const Cparam* p)
    : param(p), before(p != nullptr ? p->value : 0), wasValid(p != nullptr && p->valid)
{
}

LinkedEdit::~LinkedEdit()
{
    // The setters store and post exactly when the value changed or was not
    // yet valid.
    if (param == nullptr || (wasValid && param->value == before))
        return;
    // With a valid 0 that becomes 1 the mark is set; with a valid 1 set to 1 again the destructor
    // has already returned. A value not yet valid is marked even when the number stays the same.
    // Only the latest marked edit is held, since a further one overwrites linkParam.
    linkFlag = true;
    linkParam = param;
}

namespace
{
using juce::Colour;

// Any value other than 0 becomes 0, so a toggle always lands on 0 or 1.
void toggleValue(Cparam* p) { p->setInt(p->value == 0 ? 1 : 0); }

// Shows the value through the lit state and starts listening; never posts.
void bindButton(juce::Button& button, juce::Button::Listener* listener, bool lit)
{
    // Without notification, because a click sent from here would come back through buttonClicked
    // and write the parameter while it is only being shown.
    button.setToggleState(lit, juce::dontSendNotification);
    button.addListener(listener); // the framework never registers a listener twice
    button.setVisible(true);
}

const Colour buttonGrey(0xff8a8a8a);
const Colour textOffGrey(0xffe0e0e0);
} // namespace

void setTextButtonColours(juce::Button& b, Colour button, Colour on, Colour textOn, Colour textOff)
{
    look::setColours(b, { { juce::TextButton::buttonColourId, button },
                          { juce::TextButton::buttonOnColourId, on },
                          { juce::TextButton::textColourOnId, textOn },
                          { juce::TextButton::textColourOffId, textOff } });
}

// ---------------------------------------------------------------- tButton

tButton::tButton(const char* label, int) : juce::ToggleButton(latin1_toString(label))
{
    look::setColours(*this, { { juce::ToggleButton::textColourId, Colour(0xffededed) } });
    addListener(this);
}

void tButton::setParam(Cparam* p)
{
    // Stored before the null test, so that unbinding stops later clicks from reaching the old
    // parameter. Lit means exactly 1: a stored 2 shows unlit, and the next click takes it to 0.
    param = p;
    if (p != nullptr)
        bindButton(*this, this, p->value == 1);
}

void tButton::buttonClicked(juce::Button*)
{
    if (param != nullptr)
        toggleValue(param);
}

// ---------------------------------------------------------------- iButton

iButton::iButton() : juce::ImageButton("iButton") { setTriggeredOnMouseDown(true); }

void iButton::setParam(Cparam* p)
{
    param = p;
    if (p == nullptr)
        return;
    // Repeating this call with the same parameter is how the lit state is refreshed; it adds no
    // second listener.
    bindButton(*this, this, p->value == 1);
    setTriggeredOnMouseDown(true);
}

void iButton::buttonClicked(juce::Button*)
{
    if (param != nullptr)
        toggleValue(param);
}

// ---------------------------------------------------------------- kButton

kButton::kButton() : kButton("kButton", Colour(look::accent)) {}

kButton::kButton(const juce::String& label, Colour onColour) : juce::TextButton(label)
{
    // The grey face, and the blue lit face unless another is given, are the
    // look's own: a colour set on each of the thousands of buttons costs a
    // string-pool look-up at start and on every paint.
    if (onColour != getLookAndFeel().findColour(juce::TextButton::buttonOnColourId))
        look::setColours(*this, { { juce::TextButton::buttonOnColourId, onColour } });
    look::setColours(*this, { { juce::TextButton::textColourOnId, onColour },
                              { juce::TextButton::textColourOffId, textOffGrey } });
    setTriggeredOnMouseDown(true);
}

void kButton::setParam(Cparam* p)
{
    param = p;
    if (p != nullptr)
        bindButton(*this, this, p->value == 1);
}

void kButton::buttonClicked(juce::Button*)
{
    // A toggle knows only 0 and 1: on a parameter with five values a click at 3 would throw the
    // choice away and store 0. Such a click is left to other listeners.
    if (param != nullptr && param->valueCount() <= 2)
        toggleValue(param);
}

void kButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    juce::LookAndFeel& lf = getLookAndFeel();
    // The button's own colour for this state wins, and the look's colour fills in where none was
    // set.
    const int id = getToggleState() ? buttonOnColourId : buttonColourId;
    lf.drawButtonBackground(g, *this, look::setColour(*this, id).value_or(lf.findColour(id)), isMouseOverButton,
                            isButtonDown);
    // The see-through switches over graphs and meters have no text, and
    // they are painted again at meter rate.
    if (getButtonText().isNotEmpty())
        lf.drawButtonText(g, *this, isMouseOverButton, isButtonDown);
}

// ---------------------------------------------------------------- FxButton

FxButton::FxButton(juce::Image off, juce::Image on) { setStateImages(off, on); }

FxButton::FxButton(juce::Image strip)
{
    // A strip of 40 by 60 gives two cells of 40 by 30, off at y 0 and on at y 30. With an odd
    // height the last row belongs to neither cell.
    const int w = strip.getWidth();
    const int h = strip.getHeight() / 2;
    setStateImages(strip.getClippedImage({ 0, 0, w, h }), strip.getClippedImage({ 0, h, w, h }));
}

// The bool only selects this overload; its value is not read.
FxButton::FxButton(juce::Image strip, bool)
{
    const int w = strip.getWidth() / 2;
    const int h = strip.getHeight();
    setStateImages(strip.getClippedImage({ 0, 0, w, h }), strip.getClippedImage({ w, 0, w, h }));
}

void FxButton::setStateImages(const juce::Image& off, const juce::Image& on)
{
    cellWidth = off.getWidth();
    cellHeight = off.getHeight();
    const Colour none;
    // The framework draws the third image both while the button is held and while its toggle state
    // is on, so the on image goes there. The first two are the same, so hovering changes nothing,
    // and the transparent overlay colour leaves the images untinted.
    setImages(false, false, false, off, 1.0f, none, off, 1.0f, none, on, 1.0f, none);
}

void FxButton::setParam(Cparam* p)
{
    param = p;
    if (p != nullptr)
        bindButton(*this, this, p->value > 0);
}

void FxButton::buttonClicked(juce::Button*)
{
    if (param == nullptr)
        return;
    // Must be declared before the toggle and live past it: its destructor compares the value after
    // setInt has run.
    const LinkedEdit mark(param);
    toggleValue(param);
}

// ---------------------------------------------------------------- rButton

rButton::rButton(bool column, const char** labels, int n, int buttonPitch, Colour labelColour)
    : vertical(column), count(std::clamp(n, 0, maxButtons)), pitch(buttonPitch)
{
    // The count was clamped to 0 to 16 above, so a non-null labels array needs at least that many
    // entries.
    for (int i = 0; i < count; ++i)
    {
        const char* label = labels != nullptr ? labels[i] : nullptr;
        auto* b = buttons.add(new juce::ToggleButton(latin1_toString(label)));
        // The framework applies a radio group among children of one parent, so the same id in
        // another rButton does not interfere.
        b->setRadioGroupId(1);
        look::setColours(*b, { { juce::ToggleButton::textColourId, labelColour } });
        b->addListener(this);
        addAndMakeVisible(b);
    }
}

void rButton::setParam(Cparam* p)
{
    param = p;
    if (p == nullptr || !isButtonIndex(p->value))
        return;
    // Lighting one button releases the others of its group, so only the new choice has to be set.
    // An index outside the group returns earlier and keeps the previous choice.
    buttons[p->value]->setToggleState(true, juce::dontSendNotification);
    setVisible(true);
}

void rButton::setValue()
{
    if (param != nullptr && isButtonIndex(param->value))
        buttons[param->value]->setToggleState(true, juce::dontSendNotification);
}

// The framework first reports the release of the previous choice: its index
// is the stored value, so that edit changes nothing and posts nothing, and
// the owner hears only about the button that is now pressed.
void rButton::buttonClicked(juce::Button* clicked)
{
    int index = buttons.indexOf(static_cast<juce::ToggleButton*>(clicked));
    if (index < 0)
        index = count;
    if (param != nullptr)
        param->setInt(index);
    // Going from button 2 to 5, the report for 2 arrives with its state off and stops here; the
    // one for 5 passes.
    if (owner && clicked->getToggleState())
        owner(index);
}

void rButton::resized()
{
    int shift = 0;
    int column = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!vertical)
        {
            buttons[i]->setBounds(i * pitch, 0, pitch, getHeight());
            continue;
        }
        // With pitch 20, a break at 4 and column width 100, button 3 sits at (0, 60); button 4
        // sets column to 100 and shift to -80, so it lands at (100, 0) and button 5 at (100, 20).
        // The default breaks of -1 match no index. The breaks are read only here, so they must be
        // set before the layout runs.
        if (i == columnBreak1 || i == columnBreak2)
        {
            column += columnWidth;
            shift = -(i * pitch);
        }
        // Buttons take the full width even with several columns; later ones lie in front, so the
        // next column wins where they overlap.
        buttons[i]->setBounds(column, i * pitch + shift, getWidth(), 18);
    }
}

// ---------------------------------------------------------------- gButton

gButton::gButton() : juce::Button("gButton") { setTriggeredOnMouseDown(true); }

void gButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool on = getToggleState();
    // The diameter follows the height alone, less one pixel on each side for the outline: a height
    // of 20 gives 18. Extra width stays unpainted.
    const float d = static_cast<float>(getHeight() - 2);
    const juce::Rectangle<float> circle(1.0f, 1.0f, d, d);
    g.setColour(findColour(on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillEllipse(circle);
    const Colour line = findColour(on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    g.setColour(line);
    g.drawEllipse(circle, 1.0f);
    // The font shrinks with the button but stops at 14: a height of 14 gives 11.2, a height of 20
    // gives 14.
    g.setFont(look::arial(std::min(static_cast<float>(getHeight()) - 2.8f, 14.0f), juce::Font::bold));
    g.drawText(getButtonText(), circle, juce::Justification::centred, false);
}

// ---------------------------------------------------------------- jButton

jButton::jButton(const juce::String& name) : juce::Button(name) { setTriggeredOnMouseDown(true); }

// ---------------------------------------------------------------- talkButton

talkButton::talkButton(const juce::String& label, Colour onColour) : juce::TextButton(label)
{
    setTextButtonColours(*this, buttonGrey, onColour, onColour, textOffGrey);
}

// triggerClick posts the click as a message, so listeners run after this handler has returned.
void talkButton::mouseDown(const juce::MouseEvent&) { triggerClick(); }

// ---------------------------------------------------------------- holdButton

holdButton::holdButton(const juce::Image& normal, const juce::Image& down)
    : imageWidth(normal.getWidth()), imageHeight(normal.getHeight())
{
    const Colour none;
    // Unlike FxButton, the button takes the size of the normal image at once and scales its images
    // when resized later. Hovering shows the normal image at 0.8 opacity.
    setImages(true, true, true, normal, 1.0f, none, normal, 0.8f, none, down, 1.0f, none);
}

void holdButton::mouseDown(const juce::MouseEvent&) { triggerClick(); }
