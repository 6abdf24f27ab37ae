// The show worker with a screen: the file dialogs of the show files and the
// progress window in which a show is saved. Show files carry the editor
// show's header, cues and the entries in use; the scene and snippet files of
// the entries in use travel beside them as companions named after the show.
// It also exchanges library presets with the user's files (copies of slot
// files, header line included) and saves channel presets.
#pragma once

#include "model/os_msg.h"
#include "model/preset.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ShowStaging;

class PresetWorker : public Preset
{
public:
    explicit PresetWorker(Cfileio* layer);
    ~PresetWorker() override;

    void saveShow() override;
    void loadShow() override;
    void loadSceneFile() override;
    void saveAsScene(bool fromCopy, const char* defaultName) override;
    void getExternalPreset(int type, int first) override;
    void saveAsLibPreset(int type, int slot, const char* defaultName) override;
    void exportPresets(int type, Tpresetselection& selection) override;
    void saveAsChannelPreset(int strip) override;
    // On the message thread: at once when called there, once the save is
    // done when called by the thread of runThread.
    void showWarningBox(const juce::String& title, const juce::String& text) override;

    // Writes the show file at curpath and its companions beside it, then
    // leaves curpath at the show's stem. The set is written whole into a
    // hidden folder beside the show first (ShowStaging) and then moved into
    // place, the show file last.
    void run();
    // run on a thread of its own with the progress window on the screen,
    // pumping the message loop until it is done and the window is gone.
    void runThread();
    // True while runThread writes.
    bool saving() const { return progressWindow != nullptr; }

    // The part of loadShow after the dialog. The file is checked (a regular
    // file of a show's size beginning with "#", not the internal show file)
    // before anything of the editor show changes; false, with the alert,
    // when it is refused. Companions that cannot be read are named in an
    // alert, and their entries keep what they were.
    bool loadShowFile(const juce::File& file);

    // A change record: a change of the editor show has the internal show
    // file written once the changes have stopped for a moment.
    void processMessage(const sMSG* record);
    static constexpr int internalShowDelayMs = 1500;

private:
    class EntriesBefore;

    class Debounce : public juce::Timer
    {
    public:
        explicit Debounce(std::function<void()> action) : action(std::move(action)) {}
        void timerCallback() override
        {
            stopTimer();
            action();
        }

    private:
        std::function<void()> action;
    };

    // The stored files of the scenes (snippets) in use into the staging
    // folder of the show; done counts the companions written of total, for
    // the progress bar; failed takes the companions not written.
    void copyCompanions(const ShowStaging& staging, bool scenes, int& done, int total, juce::StringArray& failed);
    // Companion n (curpath, then ending of n + offset) becomes stored entry
    // file n; an entry not in use is cleared. An entry whose companion
    // cannot be read keeps what it was before the import, and the
    // companion's name is added to missing.
    void takeCompanions(bool scenes, const char* ending, int offset, const EntriesBefore& before,
                        juce::StringArray& missing);
    void readCurrentShow(bool snippetOffset, const EntriesBefore& before, juce::StringArray& missing);
    class ProgressWindow;
    // Moves the progress window's bar while runThread writes.
    void setProgress(double progress);
    void readOldShow(const EntriesBefore& before, juce::StringArray& missing);
    // The chosen files into slots from slot on, up to the last slot; stops
    // at a file that is missing or not a library preset.
    void importPresetFiles(int type, int slot, const juce::Array<juce::File>& files);

    Debounce internalShowWrite;
    // The framework's progress window puts a window on the desktop, lays out
    // its text and runs its bar's timer from the moment it is built: it
    // exists only while a show is saved.
    std::unique_ptr<ProgressWindow> progressWindow;
    // The box of a save on the thread of runThread, shown once it is done.
    std::optional<std::pair<juce::String, juce::String>> heldBox;
};
