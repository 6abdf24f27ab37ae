#include "widgets/textbox.h"

#include "model/logic.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Message thread only.
kTextbox* entryBox = nullptr;
} // namespace

kTextbox::kTextbox() : juce::TextEditor("kBox")
{
    // Background, outline, highlight and caret are the look's own; a colour
    // set here would only cost each of the hundreds of boxes a string-pool
    // look-up at start and on every paint.
    look::setColours(*this, { { juce::TextEditor::textColourId, juce::Colour(0xffe0e0e0) } });
    setSelectAllWhenFocused(true);
    setIndents(4, 0);
    addListener(this);
}

kTextbox::~kTextbox()
{
    if (entryBox == this)
        entryBox = nullptr;
}

const kTextbox* kTextbox::openEntry() { return entryBox; }

void kTextbox::focusGained(FocusChangeType cause)
{
    const bool back = typing && entryBox == this;
    const auto selection = getHighlightedRegion();
    const int caret = getCaretPosition();
    entryBox = this;
    juce::TextEditor::focusGained(cause);
    if (!back)
        return;
    if (selection.isEmpty())
        setCaretPosition(caret);
    else
        setHighlightedRegion(selection);
}

void kTextbox::visibilityChanged()
{
    if (!isVisible() && entryBox == this)
        entryBox = nullptr;
    juce::TextEditor::visibilityChanged();
}

juce::String kTextbox::shownText() const
{
    // A text parameter holds up to max bytes; numbers need far less.
    std::vector<char> text(static_cast<size_t>(std::max(param->max, 0)) + 256, 0);
    param->getString(text.data());
    juce::String shown = latin1_toString(text.data());
    if (unitShown && param->unit > 0 && param->unit < static_cast<int>(std::size(unit)))
        shown += unit[param->unit];
    return shown;
}

void kTextbox::resized()
{
    keepLineOnWholePixels();
    juce::TextEditor::resized();
}

// setIndents lays the box out through resized() again, which then finds
// the indent it set and changes nothing.
void kTextbox::keepLineOnWholePixels()
{
    const int top = getTopIndent();
    const int base = top == indentSet ? top - indentAdded : top;
    const float free = static_cast<float>(getHeight() - getBorder().getTopAndBottom() - base) - getFont().getHeight();
    indentAdded = free > 0.0f && std::fmod(free, 2.0f) == 1.0f ? 1 : 0;
    indentSet = base + indentAdded;
    setIndents(getLeftIndent(), indentSet);
}

// Pages refresh what they show by binding their boxes again, most of them
// to the parameters they already edit: the console changing a value, a name
// or a colour, or the layout of a page, binds them anew. Only a binding to
// another parameter ends the user's entry.
void kTextbox::setParam(Cparam* p)
{
    const bool bindsAgain = p == param;
    param = p;
    if (p == nullptr)
        return;
    setVisible(true);
    setMultiLine(false);
    setReturnKeyStartsNewLine(false);
    setReadOnly(false);
    setScrollbarsShown(false);
    setCaretVisible(true);
    setPopupMenuEnabled(false);
    if (bindsAgain)
        resetValue();
    else
        showParam();
    commitsDisabled = false;
}

void kTextbox::showParam()
{
    typing = false;
    if (param != nullptr)
        setText(shownText(), juce::dontSendNotification);
}

void kTextbox::resetValue()
{
    if (!typing)
        showParam();
}

bool kTextbox::keyPressed(const juce::KeyPress& key)
{
    const juce::String before = getText();
    const bool used = juce::TextEditor::keyPressed(key);
    typing = typing || getText() != before;
    return used;
}

// The typed text goes in the tree's own encoding and on one line: a UTF-8
// byte sequence or a stray quote would corrupt the stored text line.
void kTextbox::textChanged()
{
    // The entry ends here, stored or not: the next refresh shows the stored
    // value again.
    typing = false;
    if (param == nullptr || commitsDisabled)
        return;
    const std::string bytes = latin1_fromTyped(getText());
    param->setString(bytes.c_str(), static_cast<int>(bytes.size()));
    setText(shownText(), juce::sendNotification);
}

void kTextbox::textEditorReturnKeyPressed(juce::TextEditor&)
{
    textChanged();
    if (hideAfterEdit)
        setVisible(false);
    else
        selectAll();
}

void kTextbox::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    showParam();
    if (hideAfterEdit)
        setVisible(false);
}

// The framework tells of a focus loss after it happened: where the focus
// has come back meanwhile, the window lost the display's focus only for a
// moment, and the user's entry goes on.
void kTextbox::textEditorFocusLost(juce::TextEditor&)
{
    if (hasKeyboardFocus(false))
        return;
    if (entryBox == this)
        entryBox = nullptr;
    textChanged();
    if (hideAfterEdit)
        setVisible(false);
    else
        setHighlightedRegion({});
}
