/*
 * Prepares, places and paints the parts the list pages have in common. A name box is set up once,
 * hidden, and later bound to a parameter and laid over one cell of a table. The question answers
 * through a callback that sets a flag private to this file, which askOk turns into its return
 * value.
 */
#include "listpage.h"

#include "widgets/alertbox.h"
#include "widgets/artwork.h"

namespace listpage
{
using juce::Colour;

void setupIcon(iButton& b, Icon icon, juce::Button::Listener* owner)
{
    const juce::Image normal = artwork_frame("sceneicons", icon);
    // The button keeps its bounds and the picture is fitted into them. Under the mouse the normal
    // picture returns with a faint white overlay; the pressed state has a frame of its own.
    b.setImages(false, true, true, normal, 1.0f, {}, normal, 1.0f, Colour(0x28ffffff),
                artwork_frame("sceneiconslit", icon), 1.0f, {});
    b.setClickingTogglesState(false);
    b.addListener(owner);
}

void setupNameBox(kTextbox& box, int maxLength)
{
    box.setInputRestrictions(maxLength, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz\n1234567890.:_-,!#$%&'()*+[]?");
    box.setFont(juce::Font("Arial", 16.0f, juce::Font::plain));
    box.setColour(juce::TextEditor::backgroundColourId, Colour(0xff111111));
    box.setColour(juce::TextEditor::outlineColourId, Colour(0xff4b4b4b));
    box.setIndents(4, 4);
    // The box opens over its cell for one entry: Return stores it, Escape
    // drops it, a click elsewhere stores it, and each closes the box.
    box.hideAfterEdit = true;
    box.setVisible(false);
}

void showOverCell(kTextbox& box, Cparam* p, juce::TableListBox& table, int row, int column)
{
    box.setParam(p);
    auto& header = table.getHeader();
    const int left = header.getColumnPosition(header.getIndexOfColumnId(column, true)).getX();
    const int rowHeight = table.getRowHeight();
    // In the coordinates of the table's parent: row 3 of 20 pixels under a 24-pixel header,
    // scrolled by 10, in a table at y 100, gives 60 + 24 - 10 + 100 = 174.
    const int top = row * rowHeight + table.getHeaderHeight() - table.getViewport()->getViewPositionY() + table.getY();
    box.setBounds(left + table.getX(), top, header.getColumnWidth(column), rowHeight);
    box.setVisible(true);
    box.toFront(true);
}

namespace
{
bool answeredOk = false;
void takeOk(int) { answeredOk = true; }
} // namespace

bool askOk(const juce::String& title, const juce::String& text)
{
    // The callback can only set the flag, so an earlier yes is cleared before each question.
    answeredOk = false;
    alert_show_question(takeOk, 0, title.toRawUTF8(), text.toRawUTF8());
    return answeredOk;
}

void paintCellText(juce::Graphics& g, const juce::String& text, int width, int height, juce::Justification where,
                   bool current, bool selected)
{
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.setColour(selected ? (current ? Colour(0xff111111) : Colour(0xff63a9ff)) : Colour(0xffededed));
    g.drawText(text, 2, 0, width - 4, height, where, true);
    g.setColour(Colour(0xff8a8a8a));
    g.drawVerticalLine(width - 1, 0.0f, static_cast<float>(height));
    g.drawHorizontalLine(height - 1, 0.0f, static_cast<float>(width));
}
} // namespace listpage
