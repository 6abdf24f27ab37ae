/*
 * Builds and lays out the connection page and passes what the user does on to osc::ConnectLogic.
 * Clicks, row picks and typed addresses go down to the logic or the OSC link; the logic calls back
 * through the ConnectView methods near the end to ask questions, select rows and refresh the
 * table. Changes of the stored state come in through processMessage(), and statusChanged() decides
 * from the link status which controls are usable. The controls bound to preferences get their
 * parameters in resized(), which needs root to exist, so a layout must follow once the tree is
 * there.
 */
#include "ConnectPage.h"

#include "link/OscCom.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"
#include "widgets/latin1.h"

#include <algorithm>
#include <cmath>

ConnectPageBase* connectpage_create() { return new ConnectPage(); }

namespace
{
const juce::Colour textColour(0xffededed);
const juce::Colour accent(0xff63a9ff);
const juce::Colour boxBackground(0xff111111);
const juce::Colour outline(0xff4b4b4b);
// The rename box drops any character outside this set, whether typed or pasted.
constexpr const char* renameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz \n0123456789.:_-,!#$%&'()*+[]?";
constexpr int maxNameLength = 24;
constexpr int maxAddressLength = 15;
constexpr int modelPictureWidth = 300;

// The id, not the position, is what the table hands to paintCell() and getColumnAutoSizeWidth() as
// the column. The user may drag columns into another order, and each cell still asks the logic for
// the right text. JUCE reserves id 0, so ids start at 1.
struct Column
{
    const char* title;
    int id, width, minimum, maximum;
};
constexpr Column columns[] = {
    { "No", 1, 25, 15, 30 },   { "Model", 2, 50, 30, 70 }, { "IP", 3, 100, 50, 120 },
    { "Name", 4, 110, 70, 160 }, { "FW", 5, 50, 80, 180 },
};

// Sets the justification and text colour as well as the font, so a label that wants others must
// change them after this call.
void styleLabel(juce::Label& label, const juce::Font& font)
{
    label.setFont(font);
    label.setJustificationType(juce::Justification::centredLeft);
    label.setEditable(false);
    label.setColour(juce::Label::textColourId, textColour);
}

const juce::Font boldArial() { return juce::Font("Arial", 16.0f, juce::Font::bold); }

// The console pictures, one frame per model that has one (Z5 has none).
int modelFrame(int model) { return model < 5 ? model : model - 1; }
} // namespace

// The page starts as if unconnected: Connect waits for a selected row, Synchronize and Rename for
// a connection. statusChanged() switches them on. The controls must be built before
// showLocalAddresses(), because building writes a placeholder text into the address labels.
ConnectPage::ConnectPage()
{
    setName("ConnectPage");
    buildControls();
    buildTable();
    connectButton.setEnabled(false);
    syncButton.setEnabled(false);
    renameButton.setEnabled(false);
    renameBox.setVisible(false);
    showLocalAddresses();
}

// The page is the table's own model. pageFont and modelPicture are declared after the table and so
// are destroyed before it; detaching the model here keeps the table from calling back into a
// half-destroyed page.
ConnectPage::~ConnectPage() { table.setModel(nullptr); }

void ConnectPage::buildControls()
{
    addressBox.setFont(juce::Font("Arial", 16.0f, juce::Font::plain));
    addressBox.setTooltip("\"xxx.xxx.xxx.xxx\"");
    addressBox.setColour(juce::TextEditor::textColourId, textColour);
    addressBox.setColour(juce::TextEditor::backgroundColourId, boxBackground);
    addressBox.setColour(juce::TextEditor::outlineColourId, outline);
    addressBox.setColour(juce::TextEditor::highlightColourId, outline);
    addressBox.setColour(juce::TextEditor::highlightedTextColourId, accent);
    addressBox.setColour(juce::CaretComponent::caretColourId, accent);
    addressBox.setSelectAllWhenFocused(true);
    // Lets through digits and dots up to the length of the longest dotted address,
    // 255.255.255.255. This does not make the text a valid address ("1..2" passes), so
    // validAddress() is still asked before it is used.
    addressBox.setInputRestrictions(maxAddressLength, "0123456789.");
    addressBox.addListener(this);

    renameBox.setFont(juce::Font("Arial", 16.0f, juce::Font::plain));
    renameBox.setColour(juce::TextEditor::backgroundColourId, boxBackground);
    renameBox.setColour(juce::TextEditor::outlineColourId, outline);
    renameBox.setIndents(4, 4);
    renameBox.setInputRestrictions(maxNameLength, renameCharacters);

    const std::pair<kButton*, juce::String> buttons[] = {
        { &manualIpButton, TRANS("Manual IP") }, { &rescanButton, TRANS("Rescan") },
        { &connectButton, "Connect" },           { &syncButton, "Synchronize" },
        { &renameButton, TRANS("Rename Mixer") },
    };
    for (const auto& [button, text] : buttons)
    {
        button->setButtonText(text);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    // The shared radio group makes the two directions exclusive. JUCE applies a group among
    // children of one parent, so both toggles must stay direct children of the same component.
    for (juce::ToggleButton* toggle : { &mixerToPcButton, &pcToMixerButton })
    {
        toggle->setRadioGroupId(1);
        toggle->setColour(juce::ToggleButton::textColourId, textColour);
        toggle->addListener(this);
        addAndMakeVisible(*toggle);
    }
    // Changes the component names only; the texts on the toggles remain those given at
    // construction.
    mixerToPcButton.setName("sync to pc");
    pcToMixerButton.setName("sync to dc");
    // Sets a default without notification, so that building the page does not run buttonClicked()
    // and overwrite the stored sync direction.
    mixerToPcButton.setToggleState(true, juce::dontSendNotification);
    // These two get no listener here: resized() binds them to their preferences instead.
    for (tButton* option : { &autoConnectButton, &autoSyncButton })
    {
        option->setColour(juce::ToggleButton::textColourId, textColour);
        addAndMakeVisible(*option);
    }

    const juce::Font small(14.0f);
    styleLabel(statusLabel, small);
    // Must follow styleLabel(), which would set the label back to left-justified and the plain
    // text colour.
    statusLabel.setJustificationType(juce::Justification::centredRight);
    statusLabel.setColour(juce::Label::textColourId, accent);
    styleLabel(syncDirectionLabel, boldArial());
    styleLabel(macLabel, boldArial());
    styleLabel(ipAddressesLabel, small);
    for (juce::Label* label : { &statusLabel, &syncDirectionLabel, &macLabel, &ipAddressesLabel })
        addAndMakeVisible(*label);
    // Added hidden; showLocalAddresses() shows as many as there are addresses.
    for (juce::Label& label : addressLabels)
    {
        label.setName("local ip address");
        label.setText("0.0.0.0", juce::dontSendNotification);
        styleLabel(label, small);
        addChildComponent(label);
    }
    addAndMakeVisible(addressBox);
    // Hidden until statusChanged() reports a connection, since the name belongs to the connected
    // console.
    addChildComponent(renameBox);
}

void ConnectPage::buildTable()
{
    auto& header = table.getHeader();
    // The sortable flag is left out, so a click on a header does not reorder the list; rows stay
    // in the order the logic keeps them, and a row number means the same to both.
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable |
                      juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    for (const Column& c : columns)
        header.addColumn(c.title, c.id, c.width, c.minimum, c.maximum, flags);
    table.setHeaderHeight(24);
    header.setColour(juce::TableHeaderComponent::textColourId, textColour);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colour(0xff2a2a2a));
    table.setColour(juce::ListBox::outlineColourId, outline);
    table.setColour(juce::ListBox::textColourId, textColour);
    table.setOutlineThickness(1);
    addAndMakeVisible(table);
}

// Reads the computer's interfaces afresh on each call, so a network change shows after the next
// layout or rescan. Addresses beyond the number of labels are not shown, and labels without an
// address are hidden.
void ConnectPage::showLocalAddresses()
{
    const std::vector<juce::String> addresses =
        osc::ConnectLogic::localAddresses(osc::ConnectLogic::localInterfaces());
    for (size_t i = 0; i < addressLabels.size(); ++i)
    {
        juce::Label& label = addressLabels[i];
        const bool used = i < addresses.size();
        // The labels stack 15 pixels apart: the first sits at y 230, the third at 260. They are
        // placed here and not in the table of resized().
        label.setBounds(474, 230 + 15 * static_cast<int>(i), 100, 30);
        if (used)
            label.setText(addresses[i], juce::dontSendNotification);
        label.setVisible(used);
    }
}

// Places the controls at fixed coordinates, whatever the page's size, and also binds the
// preference controls and refreshes the local addresses. rescan_devices() calls it for those two
// effects.
void ConnectPage::resized()
{
    struct Place
    {
        juce::Component* control;
        int x, y, w, h;
    };
    const Place places[] = {
        { &addressBox, 15, 15, 160, 25 },         { &manualIpButton, 204, 15, 100, 25 },
        { &rescanButton, 204, 50, 100, 25 },      { &table, 15, 86, 290, 178 },
        { &renameButton, 15, 272, 100, 25 },      { &renameBox, 144, 272, 160, 25 },
        { &connectButton, 486, 10, 100, 25 },     { &autoConnectButton, 485, 38, 106, 25 },
        { &autoSyncButton, 485, 60, 100, 25 },    { &statusLabel, 386, 112, 200, 30 },
        { &syncDirectionLabel, 320, 140, 120, 30 }, { &mixerToPcButton, 336, 168, 120, 18 },
        { &pcToMixerButton, 336, 186, 120, 18 },  { &syncButton, 486, 173, 100, 25 },
        { &macLabel, 320, 210, 200, 30 },         { &ipAddressesLabel, 330, 230, 100, 30 },
    };
    for (const Place& p : places)
        p.control->setBounds(p.x, p.y, p.w, p.h);
    // The page can be laid out before the parameter tree exists. Binding is then skipped and
    // happens on the first layout after root is set.
    if (root != nullptr)
    {
        autoConnectButton.setParam(root->guiprefs->autoconnect);
        autoSyncButton.setParam(root->guiprefs->autosync);
        // Binding shows the box; it is offered only while connected.
        const bool visible = renameBox.isVisible();
        renameBox.setParam(root->prefs->nameText);
        renameBox.setVisible(visible);
    }
    showLocalAddresses();
}

// Starts the device search over and withdraws the controls that depend on a chosen or connected
// console. The user reaches it by the Rescan button, and statusChanged() calls it when the status
// falls to 0.
void ConnectPage::rescan_devices()
{
    resized();
    logic.rescan_devices();
    // With the list started over there is no confirmed choice to connect to; statusChanged()
    // enables the button again once a row is active.
    connectButton.setEnabled(false);
    renameButton.setEnabled(false);
    renameBox.setVisible(false);
}

// Records are matched by the address of the parameter they carry, not by its value, so a record of
// any other parameter falls through without effect.
void ConnectPage::processMessage(const sMSG* record)
{
    // The kind is checked before the payload is cast, since the cast to Cparam is valid for change
    // records only. Both trees must exist because the comparisons below read through them.
    if (record == nullptr || record->kind != 'N' || local == nullptr || root == nullptr)
        return;
    const Cparam* p = static_cast<const Cparam*>(record->payload);
    const Csetnetwork* network = local->setup->network;
    // The button states below are set without notification: they mirror a value that has already
    // changed, and a notification would run buttonClicked() and start a sync or write the
    // direction back. For the direction, 1 means PC -> Mixer and any other value Mixer -> PC.
    if (p == network->status)
        statusChanged(p->value);
    else if (p == network->sync)
        syncButton.setToggleState(p->value > 0, juce::dontSendNotification);
    else if (p == network->console || p == network->ipaddr)
        repaint();
    else if (p == root->prefs->nameText)
        renameBox.resetValue();
    else if (p == root->guiprefs->syncdir)
        (p->value == 1 ? pcToMixerButton : mixerToPcButton).setToggleState(true, juce::dontSendNotification);
}

// The status numbers are the indices of statusTexts: 0 searching, 1 disconnected, 2 connected, 3
// error. At 1 with a row active, Connect and Rescan are usable and the sync and rename controls
// are not; at 2 Rescan goes off and the others come on.
void ConnectPage::statusChanged(int status)
{
    Csetnetwork* network = local->setup->network;
    if (status != 0)
    {
        devicesChanged();
        // A listed console is not enough: without an active row there is nothing to connect to.
        connectButton.setEnabled(status >= 1 && logic.getActiveRow() >= 0);
    }
    else
    {
        // Blanks what the last console reported before the new search, so that its version and
        // model do not linger.
        network->version->setString("-", 1);
        network->console->setString("-", 1);
        rescan_devices();
        connectButton.setEnabled(false);
    }
    const bool connected = status == 2;
    syncButton.setEnabled(connected);
    renameButton.setEnabled(connected);
    renameBox.setVisible(connected);
    // Rescan is offered at 0 and 1 only, so that a search cannot replace the device list under a
    // live connection.
    rescanButton.setEnabled(status < 2);
    connectButton.setToggleState(connected, juce::dontSendNotification);
    // Announces the sync value again although it has not changed; the record of it makes
    // processMessage() set the toggle of the sync button.
    network->sync->notify(network->sync);
    repaint();
}

// Receives the clicks of all buttons and of the two direction toggles. A radio switch can call it
// for the toggle going off as well, so only the toggle that is on writes the direction: 1 for PC
// -> Mixer, 0 for Mixer -> PC.
void ConnectPage::buttonClicked(juce::Button* button)
{
    if (button == &rescanButton)
        rescan_devices();
    else if (button == &connectButton)
    {
        // The link's own state decides between connecting and disconnecting. The button's toggle
        // is only a display set from elsewhere and may lag behind.
        if (osc_comm != nullptr && osc_comm->connected)
            logic.disconnect_device();
        else
            logic.connect_device();
    }
    else if (button == &syncButton)
        logic.synchronize();
    else if (button == &mixerToPcButton || button == &pcToMixerButton)
    {
        // The radio group also switches the other toggle off.
        if (button->getToggleState() && root != nullptr)
            root->guiprefs->syncdir->setInt(button == &pcToMixerButton ? 1 : 0);
    }
    else if (button == &manualIpButton)
    {
        // An address that is not valid is ignored without a message, and the text stays in the box
        // for correction.
        const juce::String address = addressBox.getText();
        if (osc_comm != nullptr && osc::ConnectLogic::validAddress(address))
            osc_comm->findDevice(address.toRawUTF8());
    }
    else if (button == &renameButton)
    {
        renameBox.textChanged();
        logic.renameMixer();
    }
}

// Return in the address box does the same as the Manual IP button.
void ConnectPage::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor != &addressBox)
        return;
    const juce::String address = addressBox.getText();
    if (osc_comm != nullptr && osc::ConnectLogic::validAddress(address))
        osc_comm->findDevice(address.toRawUTF8());
    // Done for a rejected address too, so the next key typed replaces the whole text.
    addressBox.selectAll();
}

// Undoes the select-all that gaining focus causes, and moves the caret back so the address shows
// from its start.
void ConnectPage::textEditorFocusLost(juce::TextEditor& editor)
{
    if (&editor != &addressBox)
        return;
    addressBox.setHighlightedRegion({});
    addressBox.setCaretPosition(0);
}

void ConnectPage::paint(juce::Graphics& g)
{
    g.setColour(boxBackground);
    g.fillRect(5, 5, 310, getHeight() - 10);
    g.setColour(juce::Colour(0xff808080));
    g.fillRoundedRectangle(320.0f, 10.0f, 160.0f, 105.0f, 6.0f);

    g.setColour(textColour);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.drawText("Select Mixer from list", 15, 60, 200, 30, juce::Justification::centredLeft);
    g.drawText("Status:", 336, 114, 90, 30, juce::Justification::centredLeft);
    // The version is read from the active row of the list; without one, blanks stand in its place.
    const juce::String firmware = logic.getActiveRow() >= 0 ? logic.selectedVersion() : juce::String("  ");
    g.drawText(TRANS("Current FW Version: ") + firmware, 144, 304, 200, 25, juce::Justification::centredLeft);
    g.drawText(juce::String("Version ") + JUCE_APPLICATION_VERSION_STRING, 486, 304, 120, 25,
               juce::Justification::centredLeft);
    // The network state lives in the local tree; until that exists only the fixed texts are drawn
    // and the status label keeps its text.
    if (local == nullptr)
        return;
    const Csetnetwork* network = local->setup->network;
    const int status = network->status->value;
    if (status != 0)
        paintModel(g);
    // The clamp keeps the index inside the four texts: a status of 7 would read "connection
    // error", and -1 "searching devices".
    const juce::String text = status == 2 ? "connected [" + latin1_toString(network->ipaddr->getStringRef()) + "]"
                                          : juce::String(statusTexts[juce::jlimit(0, 3, status)]);
    // Setting the text while painting does not cause endless repaints, because a JUCE label
    // repaints itself only when its text differs from the one it has.
    statusLabel.setText(text, juce::dontSendNotification);
}

// A "Z5" shows the picture drawn last; other unknown words show none.
void ConnectPage::paintModel(juce::Graphics& g)
{
    const juce::String& model = logic.selectedModel();
    if (model != "Z5")
    {
        // An unknown model or a word shorter than two characters yields a null image, which also
        // clears the picture drawn before. The pictures skip one model, so index 4 uses frame 4
        // but index 6 uses frame 5.
        const int index = osc::ConnectLogic::modelIndex(model);
        modelPicture = index >= 0 && model.length() >= 2 ? artwork_frame("consoles", modelFrame(index))
                                                                : juce::Image();
    }
    // Drawn at half size, which fits the grey panel behind it: a picture 300 pixels wide takes 150
    // of the panel's 160.
    if (modelPicture.isValid())
        g.drawImage(modelPicture, 325, 15, modelPicture.getWidth() / 2, modelPicture.getHeight() / 2, 0, 0,
                    modelPicture.getWidth(), modelPicture.getHeight());
}

// Highlights the row the logic holds as active, which need not be the row the table has selected;
// paintCell() colours its text by the table's selection instead.
void ConnectPage::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool)
{
    if (row != logic.getActiveRow())
        return;
    g.fillAll(juce::Colour(0xff3e3e3e));
    g.setColour(accent);
    g.drawLine(0.0f, 1.0f, static_cast<float>(width), 1.0f);
    g.drawLine(0.0f, static_cast<float>(height - 1), static_cast<float>(width), static_cast<float>(height - 1));
}

void ConnectPage::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    // JUCE may ask for rows past the end of the list while it is being updated, and the logic has
    // no text for them.
    if (row < 0 || row >= logic.getNumRows())
        return;
    g.setColour(selected ? accent : textColour);
    g.setFont(pageFont);
    g.drawText(logic.cellText(row, column), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(0xff8a8a8a));
    g.drawLine(static_cast<float>(width), 0.0f, static_cast<float>(width), static_cast<float>(height));
    g.drawLine(0.0f, static_cast<float>(height), static_cast<float>(width), static_cast<float>(height));
}

// Measures with the font paintCell() draws with. The widest text is rounded up and given 8 pixels
// of margin, and 40 is the least result, the same as for an empty list: a text 57.3 wide gives 58
// + 8 = 66, one of 20 gives 32 + 8 = 40.
int ConnectPage::getColumnAutoSizeWidth(int column)
{
    const int rows = logic.getNumRows();
    if (rows == 0)
        return 40;
    int widest = 0;
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest,
                          static_cast<int>(std::ceil(pageFont.getStringWidthFloat(logic.cellText(row, column)))));
    return std::max(widest, 32) + 8;
}

void ConnectPage::sortOrderChanged(int, bool) { table.updateContent(); }

// A press that turned into a drag does not count as picking a console.
void ConnectPage::cellClicked(int row, int, const juce::MouseEvent& e)
{
    if (!e.mouseWasDraggedSinceMouseDown())
        logic.cellClicked(row);
}

void ConnectPage::cellDoubleClicked(int row, int, const juce::MouseEvent& e)
{
    if (!e.mouseWasDraggedSinceMouseDown())
        logic.cellDoubleClicked(row);
}

void ConnectPage::showIncompatibleFirmware()
{
    alert_show_warning("Incompatible Mixer Firmware!", "Please update to latest version");
}

void ConnectPage::showStatusUnanswered() { alert_show_warning(unansweredTitle, unansweredText); }

osc::ConnectView::SyncAnswer ConnectPage::askSyncDirection()
{
    // The answer is the index of the pressed button in the list given, so the cases must keep the
    // order of the texts. Anything but the first two counts as cancel.
    switch (alert_show_choice("Synchronize (recommended)", "Do you want to transfer current settings?",
                              { "Mixer -> PC", "PC -> Mixer", "Cancel" }))
    {
    case 0: return SyncAnswer::mixerToPc;
    case 1: return SyncAnswer::pcToMixer;
    default: return SyncAnswer::cancel;
    }
}

// Only the first button, index 0, confirms; any other result leaves the mixer's parameters alone.
bool ConnectPage::confirmPcToMixer()
{
    return alert_show_choice("Synchronize from PC", "Mixer parameters will be set to current Edit settings!",
                             { "Continue", "Cancel" }) == 0;
}

bool ConnectPage::confirmNewDevice()
{
    return alert_show_choice("Select new device", "Disconnect active device?", { "Disconnect", "Cancel" }) == 0;
}

// Without notification, because a notified change would reach buttonClicked() and connect or
// disconnect again.
void ConnectPage::setConnectToggle(bool on) { connectButton.setToggleState(on, juce::dontSendNotification); }

// updateContent() picks up a changed number of rows; the repaint is needed for rows whose text
// changed while their number did not.
void ConnectPage::devicesChanged()
{
    table.updateContent();
    table.repaint();
}

// A negative row means no selection.
void ConnectPage::selectRow(int row)
{
    if (row >= 0)
        table.selectRow(row);
    else
        table.deselectAllRows();
}
