/*
 * Builds and runs the two narrow panels beside a slot's editor: routing lines, a level meter and a
 * tap button on the left, preset, link, page and freeze buttons on the right. One class serves
 * both, and the side given at construction decides which children exist, so methods test it, or a
 * null child, before using them. Change and meter records come in through processMessage. A new
 * effect or page comes in through showEffect, which also stores the side and parameter count that
 * flipLink copies by. Clicks go through buttonClicked to the slot's parameters or to the preset
 * file code, where a file is checked in full before it is loaded.
 */
#include "effects/FxInfoBox.h"

#include "effects/ChannelFx.h"
#include "effects/fxcodes.h"
#include "model/application.h"
#include "model/fileio.h"
#include "model/fxunit.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/gradmetercontrol.h"
#include "widgets/textbox.h"

namespace
{
const juce::Colour panelButton(0xff111111);
const juce::Colour pageLit(0xff63a9ff);
const juce::Colour tapLit(0x6663a9ff);
const juce::Colour buttonText(0xffe0e0e0);
const juce::Colour freezeLit(0xffffff00);
const juce::Colour captionColour(0xffededed);
constexpr float pictureOpacity = 0.8f;
constexpr int slotPathLength = 6; // "/fx/N/": the slot's own path and the slash after it
constexpr int meterBatch = 9;
constexpr int valuesPerSlot = 4;
const char* const presetPattern = "*.efx";
const char* const presetExtension = "efx";
const char* const fileError = "FILE I/O ERROR!";
const char* const openFailedTitle = "Failed to open effects preset...";
const char* const openFailedText = "This wasn't a valid file...";

// Dual effects name their two pages by side; the others count them.
juce::String pageLabel(int code, int pages, int page)
{
    // A dual effect on page 1 gives "B"; another effect with four pages gives "2/4" there, since
    // pages count from 0.
    if (fx_isDual(code))
        return page == 0 ? "A" : "B";
    return juce::String(page + 1) + "/" + juce::String(pages);
}

void setPictures(iButton& button, const char* picture)
{
    const juce::Image normal = artwork_frame(picture, 0);
    const juce::Image lit = artwork_frame(picture, 1);
    // The lit frame is passed as the down image, which a JUCE image button also shows while it is
    // toggled on; the link button shows its state this way.
    button.setImages(false, true, true, normal, pictureOpacity, {}, normal, pictureOpacity, {}, lit, 1.0f, {});
}

// Reports on standard output, as every file warning is, and to the user.
void reportFailure(const char* printed, const char* title, const char* text)
{
    Preset::alert_show_warning(printed);
    alert_show_warning(title, text);
}

// The question the file dialog asks for the name typed, asked again for the
// name the extension made.
bool mayReplace(const juce::File& file)
{
    // The path goes in after translation, because the lookup needs the sentence with FLNM in it. A
    // translation must therefore keep that word.
    const juce::String text = TRANS("There's already a file called: FLNM").replace("FLNM", file.getFullPathName()) +
                              "\n\n" + TRANS("Are you sure you want to overwrite it?");
    return alert_confirm()->askOkCancel(TRANS("File already exists"), text, TRANS("Ok"), TRANS("Cancel"));
}

// Gives the application's file layer when there is a preset object, otherwise a temporary one. The
// caller owns the temporary through scratch and must keep scratch alive for as long as it uses the
// returned pointer.
Cfileio* fileLayer(std::unique_ptr<Cfileio>& scratch)
{
    if (preset != nullptr)
        return preset->fileio;
    scratch = std::make_unique<Cfileio>();
    return scratch.get();
}

// Whether name is one of the effect names the slot's type offers.
bool offersType(int fx, const juce::String& name)
{
    // The match is exact, including case. A type parameter without a name table offers nothing.
    const Cparam* type = root->fxunits[fx]->type;
    const auto* names = static_cast<const char* const*>(type->data);
    for (int i = 0; names != nullptr && i < type->count; ++i)
        if (name == names[i])
            return true;
    return false;
}
} // namespace

// Checks a whole preset text before any of it is applied. It needs exactly one type line, naming
// an effect this slot offers, and that line must come before the first par line; source lines may
// stand anywhere, and any other path fails the text. So "source", "type", "par" in that order can
// pass, while "par" before "type" fails, as does a text of comments alone.
bool fx_presetTextFits(int fx, const juce::String& text)
{
    if (fx < 0 || fx >= Cchanfx::slots)
        return false;
    bool typed = false;
    for (const juce::String& raw : juce::StringArray::fromLines(text))
    {
        const juce::String line = raw.trimStart();
        if (line.isEmpty() || line.startsWithChar('#'))
            continue;
        // Only a space ends the path: a line without one is all path and has empty values, and a
        // tab after "type" makes the path unknown.
        const juce::String path = line.upToFirstOccurrenceOf(" ", false, false);
        const juce::String values = line.fromFirstOccurrenceOf(" ", false, false).trim();
        if (path == "type")
        {
            if (typed || !offersType(fx, values))
                return false;
            typed = true;
        }
        else if (path == "par")
        {
            if (!typed)
                return false;
        }
        else if (path != "source")
            return false;
    }
    return typed;
}

// The children are built before setSize, because setSize calls resized, which uses them without a
// null test.
Cfxinfobox::Cfxinfobox(int fxSlot, int side) : slot(fxSlot), right(side != 0)
{
    if (right)
        buildRightPanel();
    else
        buildLeftPanel();
    setSize(right ? rightWidth : leftWidth, panelHeight);
}

void Cfxinfobox::buildLeftPanel()
{
    Cfxunitsrc* source = root->fxunits[slot]->source;
    for (auto* owner : { &lineA, &lineB })
    {
        *owner = std::make_unique<kTextbox>();
        kTextbox& box = **owner;
        box.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
        box.setIndents(3, 1);
        box.setColour(juce::TextEditor::textColourId, juce::Colour(brightLine));
        box.setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(0xff63a9ff));
        box.setColour(juce::TextEditor::highlightColourId, juce::Colours::transparentBlack);
        // Without a routing source the boxes stay unbound, and rereadLines passes over them.
        if (source != nullptr)
            box.setParam(owner == &lineA ? source->l : source->r);
        // Shows the routing; typing never reaches a parameter.
        box.commitsDisabled = true;
        box.setReadOnly(true);
        box.setCaretVisible(false);
        box.setPopupMenuEnabled(false);
        addAndMakeVisible(box);
    }
    meter = std::make_unique<gMeter>(0);
    meter->barCount = 2;
    meter->lightColours = true;
    addAndMakeVisible(*meter);
    tapButton = std::make_unique<kButton>("Tap", tapLit);
    setTextButtonColours(*tapButton, panelButton, tapLit, tapLit, buttonText);
    tapButton->addListener(this);
    addAndMakeVisible(*tapButton);
}

void Cfxinfobox::buildRightPanel()
{
    const struct
    {
        // A reference to the member, so that the loop below fills the panel's own buttons.
        std::unique_ptr<iButton>& button;
        const char* picture;
    } images[] = { { saveButton, "fxsave" }, { loadButton, "fxload" }, { linkButton, "fxlink" } };
    for (const auto& entry : images)
    {
        entry.button = std::make_unique<iButton>();
        setPictures(*entry.button, entry.picture);
        entry.button->addListener(this);
        addAndMakeVisible(*entry.button);
    }
    pageButton = std::make_unique<kButton>("Page", pageLit);
    setTextButtonColours(*pageButton, panelButton, pageLit, pageLit, buttonText);
    pageButton->addListener(this);
    addAndMakeVisible(*pageButton);
    freezeButton = std::make_unique<kButton>("Freeze", freezeLit);
    // Shown and bound only for the effect that freezes; it switches its
    // parameter itself.
    addChildComponent(*freezeButton);
}

Cfxinfobox::~Cfxinfobox() = default;

void Cfxinfobox::paint(juce::Graphics& g)
{
    if (!right)
        return;
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    g.setColour(captionColour);
    const auto caption = [&](const char* text, int y) {
        g.drawText(text, 0, y, getWidth(), 10, juce::Justification::centred, false);
    };
    caption("Save", 44);
    caption("Load", 94);
    // The captions of the two optional buttons are drawn only while their button is visible.
    if (linkButton->isVisible())
        caption("A/B-Link", 144);
    if (freezeButton->isVisible())
        caption("Decay", 176);
}

void Cfxinfobox::resized()
{
    if (!right)
    {
        lineA->setBounds(2, 6, getWidth() - 6, 18);
        lineB->setBounds(2, 24, getWidth() - 6, 18);
        meter->setBounds(4, 40, 41, 140);
        tapButton->setBounds(2, 188, 43, 24);
        return;
    }
    saveButton->setBounds(4, 6, 36, 36);
    loadButton->setBounds(4, 56, 36, 36);
    linkButton->setBounds(4, 106, 36, 36);
    pageButton->setBounds(4, 188, 36, 24);
    // Overlaps the page button's place. Being added later, it lies in front if both are shown.
    freezeButton->setBounds(0, 188, 42, 24);
}

void Cfxinfobox::processMessage(sMSG* record)
{
    if (!right)
    {
        if (record->kind == MSG_METERS && record->type == 1 && record->index == meterBatch &&
            record->payload != nullptr)
        {
            // The batch holds four values per slot, of which the first two drive the bars: slot 2
            // reads values 8 and 9.
            const auto* values = static_cast<const float*>(record->payload);
            meter->setMeter(0, values[valuesPerSlot * slot]);
            meter->setMeter(1, values[valuesPerSlot * slot + 1]);
        }
        return;
    }
    // A hidden freeze button keeps the parameter of an earlier effect, so visibility is tested as
    // well as the parameter's identity. The toggle is set without notification, since it only
    // shows a value that has already changed.
    if (record->kind == MSG_NOTIFY && freezeButton->isVisible() && freezeButton->param != nullptr &&
        record->payload == freezeButton->param)
        freezeButton->setToggleState(freezeButton->param->value == 1, juce::dontSendNotification);
}

// Fits the right panel to an effect code and page; on the left panel it does nothing.
// Cchanfx::setFx calls it after settling the page, even when the slot has no editor.
void Cfxinfobox::showEffect(int code, int page)
{
    if (!right)
        return;
    linkButton->setVisible(fx_hasLinkButton(code));
    // The link flag is a plain member of the unit and no record handled here reports it, so the
    // button is set from it directly.
    linkButton->setToggleState(root->fxunits[slot]->ablink != 0, juce::dontSendNotification);

    const int pages = fx_pageCount(code);
    if (pages > 1)
    {
        const juce::String label = pageLabel(code, pages, page);
        if (pageButton->getButtonText() != label)
            pageButton->setButtonText(label);
    }
    pageButton->setVisible(pages > 1);

    // Kept for flipLink: any page after the first counts as side B. If these were stale, linking
    // would copy in the wrong direction or over the wrong range.
    sideB = page > 0;
    paramCount = fx_paramCount(code);

    // The row's freeze field is the index of the parameter to switch, negative for an effect
    // without one. A code without a row does not freeze either.
    const FxCode* row = fx_codeRow(code);
    const bool freezes = row != nullptr && row->freeze >= 0;
    if (freezes)
        freezeButton->setParam(root->fxunits[slot]->pars[row->freeze]);
    freezeButton->setVisible(freezes);
    // The captions lie outside the buttons' bounds, so showing or hiding a button does not redraw
    // them by itself.
    repaint();
}

// Gives null on the right panel, which the callers test for. Any index other than 0 means the
// second line.
kTextbox* Cfxinfobox::line(int index) const
{
    if (right)
        return nullptr;
    return index == 0 ? lineA.get() : lineB.get();
}

// The rack refreshes the lines on every routing record: only a change is
// drawn again.
void Cfxinfobox::setLineBright(int index, bool bright)
{
    kTextbox* box = line(index);
    const juce::Colour colour(bright ? brightLine : dimLine);
    // Passing true also stores the colour as the box's text colour, which is what the comparison
    // above reads on the next call.
    if (box != nullptr && box->findColour(juce::TextEditor::textColourId) != colour)
        box->applyColourToAllText(colour, true);
}

void Cfxinfobox::setLineText(int index, const juce::String& text)
{
    kTextbox* box = line(index);
    if (box != nullptr && box->getText() != text)
        box->setText(text, juce::dontSendNotification);
}

void Cfxinfobox::rereadLines()
{
    for (int index : { 0, 1 })
        if (kTextbox* box = line(index); box != nullptr && box->param != nullptr)
            setLineText(index, box->shownText());
}

void Cfxinfobox::buttonClicked(juce::Button* b)
{
    // Buttons of the other panel are null here and so cannot match the clicked one. The page
    // button only steps the slot's page parameter; its label changes when showEffect runs.
    if (b == tapButton.get())
        tapButtonPressed(slot);
    else if (b == pageButton.get())
        local->effects[slot]->fxlayer->adjust(1);
    else if (b == saveButton.get())
        save();
    else if (b == loadButton.get())
        load();
    else if (b == linkButton.get())
        flipLink();
}

void Cfxinfobox::save()
{
    const juce::File chosen =
        alert_chooseFileToSave("Save as effects preset...", juce::File::getCurrentWorkingDirectory(), presetPattern);
    if (chosen == juce::File())
        return;
    // The extension is replaced, not added: "hall" and "hall.txt" both become "hall.efx". The
    // dialog asked only about the typed name, so a changed name that already exists needs its own
    // question.
    const juce::File file = chosen.withFileExtension(presetExtension);
    if (file != chosen && file.exists() && !mayReplace(file))
        return;
    if (file.existsAsFile())
        file.getParentDirectory().setAsCurrentWorkingDirectory();
    saveTo(file);
}

bool Cfxinfobox::saveTo(const juce::File& file)
{
    std::unique_ptr<Cfileio> scratch;
    // The six characters cover a prefix such as "/fx/3/", leaving relative names like "type", the
    // form that fx_presetTextFits looks for.
    if (fileLayer(scratch)->saveNode2File(file.getFullPathName().toRawUTF8(), root->fxunits[slot], slotPathLength))
        return true;
    reportFailure(fileError, fileError, "The effects preset could not be saved.");
    return false;
}

void Cfxinfobox::load()
{
    const juce::File chosen = alert_chooseFileToOpen("Please select effects preset...",
                                                     juce::File::getCurrentWorkingDirectory(), presetPattern);
    if (chosen == juce::File())
        return;
    // The extension is forced here too, so choosing "hall.txt" opens "hall.efx" or fails if there
    // is none.
    const juce::File file = chosen.withFileExtension(presetExtension);
    if (!file.exists())
    {
        alert_show_warning(openFailedTitle, openFailedText);
        return;
    }
    if (file.isDirectory())
        return;
    // Only a successful load moves the working directory, which is where the next file dialog
    // starts.
    if (loadFrom(file))
        file.getParentDirectory().setAsCurrentWorkingDirectory();
}

bool Cfxinfobox::loadFrom(const juce::File& file)
{
    // The file holds the tree's bytes: read as they are, one character each.
    juce::MemoryBlock content;
    const bool read = fileio_readWhole(file, Cfileio::workSize, content);
    content.append("", 1);
    const juce::String text = read ? latin1_toString(static_cast<const char*>(content.getData())) : juce::String();
    // A failed read and an empty file both end here.
    if (text.isEmpty())
    {
        reportFailure(fileError, openFailedTitle, openFailedText);
        return false;
    }
    // Checked before the file layer touches the unit, so a rejected preset leaves the slot as it
    // was.
    if (!fx_presetTextFits(slot, text))
    {
        reportFailure("Wrong effects preset!", openFailedTitle, openFailedText);
        return false;
    }
    std::unique_ptr<Cfileio> scratch;
    // The file is loaded again by its path, not from the text checked above. Lines left out are
    // passed on for reporting and do not turn the result into a failure.
    alert_linesLeftOut(
        fileLayer(scratch)->loadPresetFile(file.getFullPathName().toRawUTF8(), root->fxunits[slot], nullptr, true));
    return true;
}

// Unlinking only clears the flag and leaves both sides' values alone. Linking first makes the
// hidden side equal to the one shown, then sets the flag.
void Cfxinfobox::flipLink()
{
    Cfxunit* unit = root->fxunits[slot];
    if (unit->ablink != 0)
    {
        unit->ablink = 0;
        linkButton->setToggleState(false, juce::dontSendNotification);
        return;
    }
    // With 64 parameters half is 32: on side A, parameter 0 is copied to 32, and on side B, 32 is
    // copied to 0. An odd count leaves the last parameter out, and with fewer than two nothing is
    // copied, though the link is still set.
    if (paramCount >= 2)
    {
        const int half = paramCount / 2;
        for (int i = 0; i < half; ++i)
        {
            Cnode* from = unit->pars[sideB ? half + i : i];
            Cnode* to = unit->pars[sideB ? i : half + i];
            to->copy(from);
        }
    }
    unit->ablink = 1;
    linkButton->setToggleState(true, juce::dontSendNotification);
}
