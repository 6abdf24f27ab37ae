// A text box bound to one parameter: it shows the parameter's text (with
// its unit) and hands what the user typed to the parameter's own parser, so
// a refused entry springs back to the stored value.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

class kTextbox : public juce::TextEditor, public juce::TextEditor::Listener
{
public:
    kTextbox();
    ~kTextbox() override;
    kTextbox(const kTextbox&) = delete;
    kTextbox& operator=(const kTextbox&) = delete;

    // The box the user's entry is open in, or nullptr: the box that took the
    // keyboard focus last, until its entry ends (Return or Escape where the
    // box closes after an edit, its focus loss handled while the focus is
    // elsewhere, the box hidden or gone). It outlasts a moment in which its
    // window loses the display's focus and the framework's focus reads as
    // nowhere.
    static const kTextbox* openEntry();
    // Binds the box to a parameter: it shows the parameter's text in place
    // of anything typed for the one before. Bound again to the parameter it
    // has, it is refreshed as by resetValue.
    void setParam(Cparam* p);
    // Shows the stored value again; nothing is stored. A refresh leaves
    // alone what the user is typing: Return stores it, Escape drops it.
    void resetValue();
    // Commits the typed text; owners may call it themselves.
    void textChanged();

    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    // A key of the user's that changes the text starts an entry.
    bool keyPressed(const juce::KeyPress& key) override;
    // The focus coming back to a box the user is typing in (its window had
    // lost the display's focus for a moment) leaves the caret and selection
    // where they were: selecting all, as a box newly focused does, would
    // have the next key replace the keys typed so far.
    void focusGained(FocusChangeType cause) override;
    void visibilityChanged() override;
    // Keeps the line on whole pixels (see keepLineOnWholePixels) in the
    // font set before the bounds, as every owner sets it.
    void resized() override;

    Cparam* param = nullptr;
    // Set until the first binding; an owner may set it again to make a
    // display-only box.
    bool commitsDisabled = true;
    bool unitShown = true;
    bool hideAfterEdit = false;

    // The text shown for the bound parameter.
    juce::String shownText() const;

private:
    // The framework centres the line in the height left free, which puts it
    // on a half pixel where that height is odd. The renderer rounds a glyph
    // standing on a half pixel to the even row of the picture it paints
    // into, and that picture starts where the area being painted starts: a
    // box repainted where a closed window uncovered it showed its text a row
    // off from a whole repaint, or a row of it twice where the area's edge
    // crossed it. A pixel more of top indent centres the line on a whole
    // pixel instead.
    void keepLineOnWholePixels();

    // Shows the bound parameter's text in place of any entry.
    void showParam();

    // The user changed the text since it last showed the stored value: the
    // console changing the value, or a page shown again, would otherwise
    // put the stored text in place of the keys typed so far.
    bool typing = false;

    // The pixel added to the owner's top indent, and the top indent that
    // made: an indent found otherwise is the owner's own.
    int indentAdded = 0;
    int indentSet = -1;
};
