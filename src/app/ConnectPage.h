// The "Connection" tab: the consoles that answered, the address box, the
// connect and sync controls and the console's name. What it decides lives
// in osc::ConnectLogic; this component shows it and asks the user.
#pragma once

#include "ConnectPageBase.h"

#include "link/ConnectLogic.h"
#include "model/os_msg.h"
#include "widgets/buttoncontrol.h"
#include "widgets/hovertips.h"
#include "widgets/textbox.h"

#include <array>
#include <memory>

// The page plays several parts: the table's model, the listener of its own controls, and the view
// the connection logic talks to. The last is inherited privately, so that only the page itself can
// hand it out, as it does when it builds the logic.
class ConnectPage : public ConnectPageBase,
                    public juce::TextEditor::Listener,
                    public juce::TableListBoxModel,
                    public juce::Button::Listener,
                    private osc::ConnectView
{
public:
    // Indexed by the network status value, so the order is fixed. paint() clamps the index to
    // 0..3, which must follow any change in the number of texts.
    static constexpr const char* statusTexts[] = { "searching devices", "disconnected", "connected",
                                                   "connection error" };
    static constexpr int addressLabelCount = osc::ConnectLogic::maxInterfaces;

    ConnectPage();
    ~ConnectPage() override;

    // Points into the page, so the link must not use it after the page is deleted.
    osc::ConnectionLogic* connectionLogic() override { return &logic; }
    void findDevices() override { osc::ConnectLogic::findDevices(); }

    void rescan_devices();
    // The reaction to a change record ('N') of the tree.
    void processMessage(const sMSG* record) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override { return logic.getNumRows(); }
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    int getColumnAutoSizeWidth(int column) override;
    void sortOrderChanged(int, bool) override;
    void cellClicked(int row, int column, const juce::MouseEvent& e) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;
    // Null tells the table that no cell has a component of its own, so paintCell() draws them all
    // and there is nothing to reuse or delete.
    juce::Component* refreshComponentForCell(int, int, bool, juce::Component*) override { return nullptr; }

    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    // Declared before the controls, so it is built before them and destroyed after them. It must
    // therefore not call the view from its constructor or destructor.
    osc::ConnectLogic logic{ *this };

    kTextbox addressBox;
    // The address box has the program's one tooltip.
    HoverTips addressTips{ addressBox };
    kTextbox renameBox;
    kButton manualIpButton;
    kButton rescanButton;
    kButton connectButton;
    kButton syncButton;
    kButton renameButton;
    tButton autoConnectButton{ "Auto Connect", 0 };
    tButton autoSyncButton{ "Auto Sync", 0 };
    juce::ToggleButton mixerToPcButton{ "Mixer -> PC" };
    juce::ToggleButton pcToMixerButton{ "PC -> Mixer" };
    // Takes the page as its model at construction; the destructor takes it away again.
    juce::TableListBox table{ "device list table", this };
    juce::Label statusLabel{ "connect status", "disconnected" };
    juce::Label syncDirectionLabel{ {}, "Sync Direction" };
    juce::Label macLabel{ {}, "This MAC" };
    juce::Label ipAddressesLabel{ "ipaddressPC", "IP Address(es)" };
    // Each is visible only while there is a local address to show in it.
    std::array<juce::Label, addressLabelCount> addressLabels;

private:
    // ConnectView.
    void showIncompatibleFirmware() override;
    void showStatusUnanswered() override;
    SyncAnswer askSyncDirection() override;
    bool confirmPcToMixer() override;
    bool confirmNewDevice() override;
    void setConnectToggle(bool on) override;
    void devicesChanged() override;
    void selectRow(int row) override;

    void buildControls();
    void buildTable();
    void showLocalAddresses();
    void statusChanged(int status);
    void paintModel(juce::Graphics& g);

    // Used both to draw the cells and to measure them for the column width; the two must agree or
    // texts get cut off.
    juce::Font pageFont;
    // Kept between paints, because one model leaves the picture as it was.
    juce::Image modelPicture;
};
