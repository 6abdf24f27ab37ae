// Channel copy and paste through the real main view: the top bar's Copy and
// Paste, the scope toggles reaching lib/chanscope through the dispatch, the
// paste applied by the running queue, and the paste pop-up that a loaded
// channel preset asks for.
#include "windows_fixture.h"

#include "common/callouts.h"
#include "common/recording_alerts.h"

#include "library/PasteSelect.h"
#include "library/PresetSelect.h"
#include "surface/MainSection.h"

#include "model/channel.h"
#include "model/chblocks.h"
#include "model/local.h"

#include <functional>

namespace
{
// Drives the top bar's buttons on the main view and watches which pop-ups come up and what a paste
// writes into the model. Clicks, pop-ups and pastes take effect through the message loop, so a
// test acts, then runs the loop with settle or waitUntil before it reads the result. SetUp finds
// the top bar that the clicks go to, and TearDown closes pop-ups left open before the base fixture
// ends.
class ChannelCopyView : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // A null view ends the set-up here, before its children are read; top then stays null.
        if (view == nullptr)
            return;
        for (juce::Component* c : view->getChildren())
            if (auto* m = dynamic_cast<MainSection*>(c))
                top = m;
        ASSERT_NE(top, nullptr);
        settle();
    }
    void TearDown() override
    {
        // Done before the base tear-down, and settled, so that callbacks of a closing pop-up run
        // while the fixture is still whole.
        closeCallOuts();
        WindowsTest::TearDown();
    }

    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(100); }
    static bool waitUntil(const std::function<bool()>& done)
    {
        // Up to 150 turns of 20 ms, about 3 s, and none when the condition holds at once. The call
        // after the loop decides, so a condition that comes true in the last turn still counts.
        for (int i = 0; i < 150 && !done(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        return done();
    }
    template <class T> static T* openPopup() { return callouts_find<T>(); }
    static void closeCallOuts()
    {
        callouts_closeAll();
        settle();
    }
    void click(MainSection::ImageButton b)
    {
        // triggerClick posts the click instead of making it, so the loop has to run before the
        // button's work can be seen.
        top->images[b].triggerClick();
        settle();
    }

    MainSection* top = nullptr;
};

TEST_F(ChannelCopyView, CopyThenPasteTheMainFaderOnly)
{
    Cchannel* from = root->strips[2];
    Cchannel* to = root->strips[6];
    // The strips differ in both fader and equaliser switch: a paste of the fader alone leaves
    // strip 6 at 100 with its switch still 1, while one that took the equaliser too would turn the
    // switch to 0.
    from->mix->fader->setInt(100);
    from->eq->on->setInt(0);
    to->mix->fader->setInt(500);
    to->eq->on->setInt(1);
    root->stat->selidx->setInt(2);
    settle();
    click(MainSection::COPY);

    root->stat->selidx->setInt(6);
    view->channelEditor()->selectTab(TAB_MAIN);
    settle();
    click(MainSection::PASTE);
    PasteSelect* popup = nullptr;
    ASSERT_TRUE(waitUntil([&popup] { return (popup = openPopup<PasteSelect>()) != nullptr; }));
    // Strip 2 was selected when Copy was clicked; strip 6 is selected by now.
    EXPECT_EQ(popup->source, 2);
    // The page preselects "Main/Fader"; the scope word follows through the
    // dispatch.
    ASSERT_TRUE(waitUntil([] { return local->lib->chanscope->value == 1 << 6; })) << local->lib->chanscope->value;
    popup->action.triggerClick();
    ASSERT_TRUE(waitUntil([to] { return to->mix->fader->value == 100; }));
    EXPECT_EQ(to->eq->on->value, 1);
    EXPECT_EQ(openPopup<PasteSelect>(), nullptr) << "the pop-up closes";
}

TEST_F(ChannelCopyView, ALoadedPresetAsksForThePastePopupAndThePresetButtonsOpenTheirs)
{
    root->action->pastepreset->setInt(1);
    PasteSelect* popup = nullptr;
    ASSERT_TRUE(waitUntil([&popup] { return (popup = openPopup<PasteSelect>()) != nullptr; }));
    EXPECT_EQ(popup->source, PasteSelect::fromFile);
    EXPECT_EQ(root->action->pastepreset->value, 0);
    closeCallOuts();

    for (const auto& [button, mode] : { std::pair{ MainSection::SAVE, 0 }, std::pair{ MainSection::LOAD, 1 } })
    {
        click(button);
        PresetSelect* preset = nullptr;
        ASSERT_TRUE(waitUntil([&preset] { return (preset = openPopup<PresetSelect>()) != nullptr; }));
        EXPECT_EQ(preset->mode, mode);
        // openPopup searches by type alone: left open, Save's pop-up would satisfy the wait meant
        // for Load's.
        closeCallOuts();
    }
}
// "Load preset" closes its pop-up before the file dialog opens, and the
// paste pop-up of the loaded preset then opens alone.
TEST_F(ChannelCopyView, LoadPresetClosesItsPopupBeforeTheDialogAndThePastePopup)
{
    struct Chooser : RecordingAlerts
    {
        juce::File chooseFileToOpen(const juce::String&, const juce::File&, const juce::String&) override
        {
            presetPopupAtDialog = callouts_find<PresetSelect>() != nullptr;
            ++asked;
            return answer;
        }
        juce::File answer;
        // Starts true, so that the check below also fails if the dialog is never asked for.
        bool presetPopupAtDialog = true;
        int asked = 0;
    } chooser;
    // createTempFile picks an unused name and creates nothing; the folder is made by the next
    // line.
    const juce::File folder = juce::File::createTempFile("presets");
    ASSERT_TRUE(folder.createDirectory());
    chooser.answer = folder.getChildFile("strip.chn");
    ASSERT_TRUE(chooser.answer.replaceWithText("/ch/01/mix/fader 0.5\n"));
    alert_setResponder(&chooser);

    click(MainSection::LOAD);
    PresetSelect* preset = nullptr;
    ASSERT_TRUE(waitUntil([&preset] { return (preset = openPopup<PresetSelect>()) != nullptr; }));
    preset->actions[1].triggerClick();
    PasteSelect* paste = nullptr;
    // An EXPECT, so that a failure still reaches the lines below, which take back the responder (a
    // local of this test) and delete the folder.
    EXPECT_TRUE(waitUntil([&paste] { return (paste = openPopup<PasteSelect>()) != nullptr; }));
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_FALSE(chooser.presetPopupAtDialog) << "the load pop-up was still open under the file dialog";
    EXPECT_EQ(openPopup<PresetSelect>(), nullptr);
    alert_setResponder(nullptr);
    folder.deleteRecursively();
}
} // namespace
