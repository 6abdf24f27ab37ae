/*
 * Checks that warnings, questions and file choices reach whoever is to answer them, and that the
 * answer comes back to the caller. Some tests install a scripted responder with
 * alert_setResponder() and compare what it was asked; they take it out again before it is
 * destroyed. The on-screen tests run without one and need a display. Because questions and file
 * dialogs hold their caller in a modal loop, the answering clicks are scheduled on a timer before
 * the call is made.
 */
#include "widget_env.h"

#include "widgets/alertbox.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace
{
// Answers every question with a set answer and remembers what it was shown.
class ScriptedResponder : public AlertResponder
{
public:
    void showWarning(const juce::String& title, const juce::String& text) override
    {
        // Title and text are joined with a bar so that one comparison covers both and their order.
        warnings.push_back((title + "|" + text).toStdString());
    }

    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        questions.push_back((title + "|" + text).toStdString());
        return answerOk;
    }

    // Starts as Cancel, so a question runs no action unless a test asks for OK.
    bool answerOk = false;
    std::vector<std::string> warnings;
    std::vector<std::string> questions;
};

// Kept outside the fixture because remember() is a plain function with no object to write to. The
// tests share it, so each one that uses it clears it first.
std::vector<int> calledWith;
void remember(int argument) { calledWith.push_back(argument); }

class AlertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        calledWith.clear();
        alert_setResponder(&responder);
    }
    // The responder is a member of the fixture and dies right after this. Taking it out first
    // leaves no pointer to it behind and lets the on-screen tests get real windows.
    void TearDown() override { alert_setResponder(nullptr); }

    ScriptedResponder responder;
};

TEST_F(AlertTest, QuestionRunsTheActionOnlyForOk)
{
    responder.answerOk = false;
    alert_show_question(remember, 7, "Delete", "Delete scene?");
    EXPECT_TRUE(calledWith.empty());
    responder.answerOk = true;
    alert_show_question(remember, 7, "Delete", "Delete scene?");
    EXPECT_EQ(calledWith, std::vector<int>{ 7 });
    EXPECT_EQ(responder.questions.size(), 2u);
    EXPECT_EQ(responder.questions[0], "Delete|Delete scene?");
    // With answerOk still true, the missing action is the one reason that nothing runs; the count
    // stays at 1.
    alert_show_question(nullptr, 1, "t", "no action to run");
    EXPECT_EQ(calledWith.size(), 1u);
}

TEST_F(AlertTest, WarningsDoNotWaitAndArriveInOrder)
{
    alert_show_warning("FILE I/O ERROR!", "first");
    alert_show_warning("    Lost connection!", "second");
    // No message loop has run since the two calls, so the warnings must have reached the responder
    // before the calls returned.
    ASSERT_EQ(responder.warnings.size(), 2u);
    EXPECT_EQ(responder.warnings[0], "FILE I/O ERROR!|first");
    EXPECT_EQ(responder.warnings[1], "    Lost connection!|second");
}

// Walks the desktop's top-level components, where alert windows stand. The pointers belong to the
// windows and are good only while those stay open.
std::vector<juce::AlertWindow*> openAlerts()
{
    std::vector<juce::AlertWindow*> out;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* w = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)))
            out.push_back(w);
    return out;
}

// Looks at the window's direct children. The click is posted, not carried out, so the box is still
// open on return and the message loop has to run before it closes.
void pressButton(juce::AlertWindow& w, const juce::String& text)
{
    for (auto* child : w.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*>(child); b != nullptr && b->getButtonText() == text)
            b->triggerClick();
}

TEST(AlertOnScreen, TwoWarningsShowTwoBoxesWithoutHoldingTheCaller)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    // Neither call may wait for an answer, otherwise the second box would not appear until the
    // first was closed.
    alert_show_warning("Warning", "one");
    alert_show_warning("Warning", "two");
    pumpMessages();
    auto shown = openAlerts();
    ASSERT_EQ(shown.size(), 2u);
    for (auto* w : shown)
    {
        EXPECT_EQ(w->getAlertType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ(w->getNumButtons(), 1);
        pressButton(*w, "Ok");
    }
    // Gives both posted clicks time to arrive and the boxes time to close before the desktop is
    // searched again.
    pumpMessages(100);
    EXPECT_TRUE(openAlerts().empty());
}

TEST(AlertOnScreen, QuestionWaitsForTheUsersAnswer)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    for (const bool ok : { false, true })
    {
        calledWith.clear();
        // Set up before the question because that call does not return until it is answered. The
        // timer fires inside the question's own modal loop.
        juce::Timer::callAfterDelay(50, [ok] {
            const auto shown = openAlerts();
            if (shown.size() == 1)
                pressButton(*shown.front(), ok ? "Ok" : "Cancel");
        });
        alert_show_question(remember, 3, "Overwrite", "Overwrite the file?");
        // The action has run by the time the call returns, so no further pumping is needed; after
        // Cancel the list stays empty.
        EXPECT_EQ(calledWith, ok ? std::vector<int>{ 3 } : std::vector<int>{}) << "answer " << ok;
    }
}
} // namespace

namespace
{
// Answers each file choice with a set file and remembers what it was asked.
class FileResponder : public AlertResponder
{
public:
    void showWarning(const juce::String&, const juce::String&) override {}
    bool askOkCancel(const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen(const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        return note("open", title, start, patterns);
    }
    juce::Array<juce::File> chooseFiles(const juce::String& title, const juce::File& start,
                                        const juce::String& patterns) override
    {
        // Returns two files, so a caller that passes on just the first is noticed. The second lies
        // beside the first: /shows/second.
        return { note("several", title, start, patterns), answer.getSiblingFile("second") };
    }
    juce::File chooseFolder(const juce::String& title, const juce::File& start) override
    {
        return note("folder", title, start, "");
    }
    juce::File chooseFileToSave(const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        return note("save", title, start, patterns);
    }
    // Writes each request as kind|title|start|patterns. A folder choice has no patterns and so
    // ends in a bare bar, as in "folder|Export to|/shows|".
    juce::File note(const char* kind, const juce::String& title, const juce::File& start, const juce::String& patterns)
    {
        // The brackets make a juce::String first; two plain character arrays could not be added.
        asked.push_back((kind + ("|" + title) + "|" + start.getFullPathName() + "|" + patterns).toStdString());
        return answer;
    }

    // Serves as a name to compare; the file need not exist.
    juce::File answer{ "/shows/Gala.shw" };
    std::vector<std::string> asked;
};

// A responder that only knows messages: every file choice is a Cancel.
class MessagesOnly : public AlertResponder
{
public:
    // The file choices are not overridden, so the base class's own answers are what the test sees.
    void showWarning(const juce::String&, const juce::String&) override {}
    bool askOkCancel(const juce::String&, const juce::String&) override { return true; }
};

TEST(FileChoices, OneResponderAnswersEveryKindOfChoice)
{
    FileResponder responder;
    alert_setResponder(&responder);
    const juce::File start("/shows");
    EXPECT_EQ(alert_chooseFileToOpen("Open show", start, "*.shw"), responder.answer);
    EXPECT_EQ(alert_chooseFileToSave("Save show", start, "*.shw"), responder.answer);
    EXPECT_EQ(alert_chooseFolder("Export to", start), responder.answer);
    const juce::Array<juce::File> several = alert_chooseFiles("Import", start, "*.chn;*.efx");
    ASSERT_EQ(several.size(), 2);
    EXPECT_EQ(several[1], juce::File("/shows/second"));
    // The requests are compared in call order, so this also shows that each call asks the
    // responder exactly once.
    const std::vector<std::string> expected = { "open|Open show|/shows|*.shw", "save|Save show|/shows|*.shw",
                                                "folder|Export to|/shows|", "several|Import|/shows|*.chn;*.efx" };
    EXPECT_EQ(responder.asked, expected);

    MessagesOnly messages;
    // Replaces the first responder directly; from here the empty answers come from the base
    // class's defaults.
    alert_setResponder(&messages);
    EXPECT_EQ(alert_chooseFileToOpen("Open show", start, "*.shw"), juce::File());
    EXPECT_EQ(alert_chooseFileToSave("Save show", start, "*.shw"), juce::File());
    EXPECT_EQ(alert_chooseFolder("Export to", start), juce::File());
    EXPECT_TRUE(alert_chooseFiles("Import", start, "*.chn").isEmpty());
    alert_setResponder(nullptr);
}
} // namespace

namespace
{
// Presses the button labelled text somewhere inside the modal component.
bool pressInModal(const juce::String& text)
{
    // Without a modal component the answer is false, which a Script takes as "try again at the
    // next tick". A step may thus start before its dialog is up.
    auto* modal = juce::Component::getCurrentlyModalComponent();
    if (modal == nullptr)
        return false;
    // Held in a std::function so that it can call itself. It goes through the tree depth first and
    // stops at the first match, so one call presses one button.
    std::function<bool(juce::Component&)> press = [&](juce::Component& c) {
        for (auto* child : c.getChildren())
        {
            if (auto* b = dynamic_cast<juce::TextButton*>(child); b != nullptr && b->getButtonText() == text)
            {
                b->triggerClick();
                return true;
            }
            if (press(*child))
                return true;
        }
        return false;
    };
    return press(*modal);
}

juce::FileBrowserComponent* modalBrowser()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    // Searches the whole tree, since the browser sits somewhere below the dialog window and not
    // directly in it. Null means that no dialog with a browser is open yet.
    std::function<juce::FileBrowserComponent*(juce::Component&)> find = [&](juce::Component& c) {
        for (auto* child : c.getChildren())
        {
            if (auto* b = dynamic_cast<juce::FileBrowserComponent*>(child))
                return b;
            if (auto* b = find(*child))
                return b;
        }
        // The lambda's return type is deduced, so this null needs the same pointer type as the
        // other returns.
        return static_cast<juce::FileBrowserComponent*>(nullptr);
    };
    return modal != nullptr ? find(*modal) : nullptr;
}

// Runs the steps one after the other, each once it succeeds, while the
// caller waits in the chooser's modal loop.
class Script : public juce::Timer
{
public:
    // The timer starts at once, so a Script must be made before the call that blocks. Its ticks
    // then arrive through the dialog's modal loop.
    explicit Script(std::vector<std::function<bool()>> steps) : steps(std::move(steps)) { startTimer(50); }
    void timerCallback() override
    {
        // At most one step runs per tick, which gives the dialog 50 ms to react to a click before
        // the next step. A step that answers false is tried again.
        if (next < steps.size() && steps[next]())
            ++next;
        // Stops when the steps are done, or at the 201st tick, about 10 s, if one of them keeps
        // failing.
        if (next == steps.size() || ++ticks > 200)
            stopTimer();
    }
    // Counts the steps that succeeded, so a test can tell afterwards whether the script got to its
    // end.
    size_t next = 0;

private:
    std::vector<std::function<bool()>> steps;
    int ticks = 0;
};

TEST(FileChoicesOnScreen, CancelAnswersNoneAndSavingOverAFileAsksFirst)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("r60-choices");
    folder.createDirectory();
    const juce::File existing = folder.getChildFile("Gala.shw");
    // The file must be there beforehand, because saving under its name is what brings up the
    // question.
    ASSERT_TRUE(existing.replaceWithText("#4.0#\n"));

    {
        // The block ends the script, and with it its timer, before the next dialog opens.
        Script cancel({ [] { return pressInModal("Cancel"); } });
        EXPECT_EQ(alert_chooseFileToOpen("Please select showfile to import...", folder, "*.shw"), juce::File());
        EXPECT_EQ(cancel.next, 1u);
    }
    for (const bool overwrite : { false, true })
    {
        // Overwriting takes three steps: name, Save, Overwrite. Declining takes four, as Cancel
        // answers the question and a second Cancel closes the chooser.
        std::vector<std::function<bool()>> steps = {
            [] {
                auto* browser = modalBrowser();
                if (browser != nullptr)
                    browser->setFileName("Gala.shw");
                return browser != nullptr;
            },
            [] { return pressInModal("Save"); },
            [overwrite] { return pressInModal(overwrite ? "Overwrite" : "Cancel"); },
        };
        // Declining leaves the chooser open; it is then cancelled.
        if (!overwrite)
            steps.push_back([] { return pressInModal("Cancel"); });
        // Read before the steps are moved into the script, which leaves this vector without a
        // dependable size.
        const size_t count = steps.size();
        Script save(std::move(steps));
        const juce::File chosen = alert_chooseFileToSave("Save showfile...", folder, "*.shw");
        EXPECT_EQ(save.next, count) << overwrite;
        EXPECT_EQ(chosen, overwrite ? existing : juce::File()) << overwrite;
    }
    folder.deleteRecursively();
}

// The rows the modal dialog's file list shows; -1 without one.
int listedRows()
{
    // Keeps "no list" apart from "empty list": a missing dialog, a display that is no list box or
    // a list without a model gives -1, while an empty list gives 0.
    auto* browser = modalBrowser();
    auto* list = browser != nullptr ? dynamic_cast<juce::ListBox*>(browser->getDisplayComponent()) : nullptr;
    return list != nullptr && list->getModel() != nullptr ? list->getModel()->getNumRows() : -1;
}

// A dialog lists the files its patterns let through, every file when there
// are none, and "Open" answers the file chosen.
TEST(FileChoicesOnScreen, ThePatternsChooseTheListedFilesAndOpenAnswersTheChosenOne)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("r60-patterns");
    // Files left from a run that was cut short would change the number of rows, so the folder
    // starts out empty.
    folder.deleteRecursively();
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(folder.getChildFile("Gala.shw").replaceWithText("#4.0#\n"));
    ASSERT_TRUE(folder.getChildFile("Kick.chn").replaceWithText("#4.0#\n"));
    struct Case
    {
        const char* patterns;
        int listed;
    };
    // The folder holds one .shw and one .chn file, so the first pattern lists 1, while no pattern
    // or both patterns list 2.
    for (const Case c : { Case{ "*.shw", 1 }, Case{ "", 2 }, Case{ "*.chn;*.shw", 2 } })
    {
        SCOPED_TRACE(c.patterns);
        // A list that never shows the files goes on after 3 s; an "Open"
        // that cannot open leaves the dialog to "Cancel".
        bool listed = false;
        // The assignment inside the condition keeps the latest result for the check below. If the
        // step gives up after its 60 tries, listed is still false and that check fails.
        Script open({ [&, tries = 0]() mutable { return (listed = listedRows() == c.listed) || ++tries > 60; },
                      [] {
                          modalBrowser()->setFileName("Gala.shw");
                          return true;
                      },
                      [] { return pressInModal("Open"); }, [] { return pressInModal("Cancel"); } });
        EXPECT_EQ(alert_chooseFileToOpen("Please select showfile to import...", folder, c.patterns),
                  folder.getChildFile("Gala.shw"));
        EXPECT_TRUE(listed) << c.listed << " files listed";
        // -1 here means that no modal browser is left, whereas an open dialog would give 0 or
        // more.
        EXPECT_EQ(listedRows(), -1) << "closed";
    }
    folder.deleteRecursively();
}

// Pixels of light lettering in part of a picture.
int lightPixels(const juce::Image& picture, juce::Rectangle<int> area)
{
    int light = 0;
    // Cuts the area to the picture, so parts that stick out are not counted.
    area = area.getIntersection(picture.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const juce::Colour c = picture.getPixelAt(x, y);
            // All three channels must be above 160: white counts, but pure red (255, 0, 0) does
            // not, so coloured parts are not taken for lettering.
            light += c.getRed() > 160 && c.getGreen() > 160 && c.getBlue() > 160 ? 1 : 0;
        }
    return light;
}

// What the open dialog shows of its title, its "file:" label and its first
// entry, once its list is filled; nothing while it is not.
struct DialogTexts
{
    // Each number is a count of light pixels in that part of the dialog, not a text length.
    int title = 0, label = 0, entry = 0;
};

std::optional<DialogTexts> readDialogTexts(const char* pictureName)
{
    auto* dialog = juce::Component::getCurrentlyModalComponent();
    auto* browser = modalBrowser();
    // Nothing is returned until the dialog is up and its list has a row, so the calling step can
    // simply try again.
    if (dialog == nullptr || browser == nullptr)
        return std::nullopt;
    juce::ListBox* list = nullptr;
    juce::Label* label = nullptr;
    // Looks at the browser's direct children; if several match, the last one counts.
    for (auto* child : browser->getChildren())
    {
        if (auto* l = dynamic_cast<juce::ListBox*>(child))
            list = l;
        if (auto* l = dynamic_cast<juce::Label*>(child))
            label = l;
    }
    if (list == nullptr || label == nullptr || list->getModel()->getNumRows() == 0)
        return std::nullopt;
    // The picture is of the whole dialog, so areas measured in other components must be converted
    // to the dialog's coordinates before their pixels are read.
    const juce::Image picture = dialog->createComponentSnapshot(dialog->getLocalBounds());
    writePng(picture, pictureName);
    const auto* content = browser->getParentComponent();
    // The row's text starts right of its 32-pixel icon.
    const auto row = list->getRowPosition(0, true).withTrimmedLeft(32);
    // The title is looked for in the strip of the content above the browser, the label and the
    // entry in their own bounds.
    return DialogTexts{
        lightPixels(picture, dialog->getLocalArea(content, content->getLocalBounds().withBottom(browser->getY()))),
        lightPixels(picture, dialog->getLocalArea(browser, label->getBounds())),
        lightPixels(picture, dialog->getLocalArea(list, row)),
    };
}

// The dialogs lie on the look's dark backgrounds: their title, the label
// of the name box and the entries of the list are drawn in light text.
TEST(FileChoicesOnScreen, EveryDialogShowsItsTitleLabelAndEntriesInLightText)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("r60-readable");
    folder.deleteRecursively();
    // Also creates the parent folder deleted just above. The subfolder gives the folder dialog an
    // entry to show even if it lists folders alone.
    ASSERT_TRUE(folder.getChildFile("Shows").createDirectory());
    ASSERT_TRUE(folder.getChildFile("Gala.shw").replaceWithText("#4.0#\n"));

    // The chosen files are ignored, since each dialog is cancelled once it has been read.
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        { "file-open.png", [&] { alert_chooseFileToOpen("Please select showfile to import...", folder, "*.shw"); } },
        { "file-save.png", [&] { alert_chooseFileToSave("Save showfile...", folder, "*.shw"); } },
        { "file-folder.png", [&] { alert_chooseFolder("Select folder to export to...", folder); } },
    };
    for (const auto& [picture, choose] : dialogs)
    {
        std::optional<DialogTexts> seen;
        // A list still empty after 5 s is read as it is, so that the dialog
        // is cancelled and the test goes on.
        Script read({ [&, name = picture, tries = 0]() mutable {
                         seen = readDialogTexts(name);
                         return seen.has_value() || ++tries > 100;
                     },
                      [] { return pressInModal("Cancel"); } });
        choose();
        // Stops the test here if nothing was read, because the checks below look inside the
        // optional.
        ASSERT_TRUE(seen.has_value()) << picture;
        // These are lower limits, not exact counts, so they hold for any font that draws enough
        // light pixels.
        EXPECT_GT(seen->title, 20) << picture;
        EXPECT_GT(seen->label, 5) << picture;
        EXPECT_GT(seen->entry, 10) << picture;
    }
    folder.deleteRecursively();
}
} // namespace
