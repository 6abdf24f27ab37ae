/*
 * Passes the program's warnings, questions and file choices to one replaceable responder and
 * returns its answers. The alert functions translate the texts, keep a BoxReturn alive while a
 * modal box runs, and call whatever current points to. By default that is the ScreenResponder,
 * which opens real boxes and maps a closed or cancelled one to false, -1 or an empty file. The
 * model's confirmations take the same route through ResponderConfirm, so replacing the responder
 * redirects them too.
 */
#include "widgets/alertbox.h"

#include "model/application.h"
#include "model/fileio.h"
#include "widgets/boxreturn.h"
#include "widgets/lookandfeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class ScreenResponder : public AlertResponder
{
public:
    void showWarning(const juce::String& title, const juce::String& text) override
    {
        // This call returns while the box is still open, so a local BoxReturn would end too early;
        // the box gets a closing callback instead.
        juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, title, text, TRANS("Ok"),
                                               nullptr, BoxReturn::onClose());
    }

    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        // The null callback at the end makes the framework run the box modally and return the
        // answer instead of launching it asynchronously.
        return juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::QuestionIcon, title, text, TRANS("Ok"),
                                                  TRANS("Cancel"), nullptr, nullptr);
    }

    int askChoice(const juce::String& title, const juce::String& text, const juce::StringArray& buttons) override
    {
        juce::AlertWindow box(title, text, juce::MessageBoxIconType::QuestionIcon);
        // Result 0 is what a box closed otherwise returns.
        for (int i = 0; i < buttons.size(); ++i)
            box.addButton(buttons[i], i + 1);
        // Buttons are numbered from 1, so the second of three returns 2 and becomes index 1, while
        // a box closed otherwise returns 0 and becomes -1.
        return box.runModalLoop() - 1;
    }

    juce::File chooseFileToOpen(const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        // Indexing an empty juce::Array gives a default element, so Cancel becomes a null
        // juce::File without a separate test. The folder and save choices rely on this as well.
        return choose(title, Browser::openMode | Browser::canSelectFiles, start, patterns)[0];
    }

    juce::Array<juce::File> chooseFiles(const juce::String& title, const juce::File& start,
                                        const juce::String& patterns) override
    {
        return choose(title, Browser::openMode | Browser::canSelectFiles | Browser::canSelectMultipleItems, start,
                      patterns);
    }

    juce::File chooseFolder(const juce::String& title, const juce::File& start) override
    {
        return choose(title, Browser::openMode | Browser::canSelectDirectories, start, {})[0];
    }

    juce::File chooseFileToSave(const juce::String& title, const juce::File& start, const juce::String& patterns) override
    {
        return choose(title, Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting, start,
                      patterns)[0];
    }

private:
    using Browser = juce::FileBrowserComponent;

    // The dialog's buttons lie on the dark dialog background. The look's
    // accent labels on its grey button bodies are too dim there, and half
    // as strong again on a disabled button ("Open" before a file is
    // chosen): the labels take the light text and the bodies are left out,
    // so that even a disabled label stands out from the background.
    static juce::LookAndFeel& dialogLook()
    {
        // Made once, at the first dialog, and kept by reference; a component does not own its
        // look, so the look has to outlast each box that uses it.
        static juce::LookAndFeel& made = look::lastingLook({ { juce::TextButton::textColourOffId, look::text },
                                                             { juce::TextButton::buttonColourId, 0x00000000 } });
        return made;
    }

    // The chosen files, none for Cancel. The platform's own dialog where
    // it has one, as the framework's chooser does; otherwise the
    // framework's dialog, built here to draw it in the dialog look.
    static juce::Array<juce::File> choose(const juce::String& title, int flags, const juce::File& start,
                                          const juce::String& patterns)
    {
        if (juce::FileChooser::isPlatformDialogAvailable())
        {
            juce::FileChooser chooser(title, start, patterns);
            return chooser.showDialog(flags, nullptr) ? chooser.getResults() : juce::Array<juce::File>();
        }
        // The focused component may be deleted while the modal loop runs, and the safe pointer
        // then becomes null.
        const juce::Component::SafePointer<juce::Component> focus(juce::Component::getCurrentlyFocusedComponent());
        const bool files = (flags & Browser::canSelectFiles) != 0;
        const bool folders = (flags & Browser::canSelectDirectories) != 0;
        // No patterns lets every file through, as in the framework's chooser.
        const juce::String filePatterns = patterns.containsNonWhitespaceChars() ? patterns : juce::String("*");
        // The browser keeps a pointer to the filter and the box a reference to the browser, so
        // they are declared in this order and destroyed in reverse. For a folder choice the file
        // pattern is empty and matches no file.
        juce::WildcardFileFilter filter(files ? filePatterns : juce::String(), folders ? "*" : juce::String(), {});
        Browser browser(flags, start, &filter, nullptr);
        juce::FileChooserDialogBox box(title, {}, browser, (flags & Browser::warnAboutOverwriting) != 0,
                                       browser.findColour(juce::AlertWindow::backgroundColourId), nullptr);
        box.setLookAndFeel(&dialogLook());
        juce::Array<juce::File> chosen;
        // Cancel skips the loop and leaves the array empty.
        if (box.show())
            for (int i = 0; i < browser.getNumSelectedFiles(); ++i)
                chosen.add(browser.getSelectedFile(i));
        // Focus goes back only if the component still exists, is on screen and is not blocked by
        // another modal component, such as a box that opened this dialog.
        if (focus != nullptr && focus->isShowing() && !focus->isCurrentlyBlockedByAnotherModalComponent())
            focus->grabKeyboardFocus();
        return chosen;
    }
};

ScreenResponder screen;
// Never null, because alert_setResponder turns null into the screen responder, so callers need no
// check. The pointer does not own its target: a responder put in place must be replaced before it
// is destroyed.
AlertResponder* current = &screen;

// The responder's question has the same "Ok" and "Cancel" buttons.
class ResponderConfirm : public Cconfirm
{
public:
    bool askOkCancel(const juce::String& title, const juce::String& message, const juce::String&,
                     const juce::String&) override
    {
        // Has to live until the answer is in; a temporary would end before the box opens.
        const BoxReturn back;
        return current->askOkCancel(title, message);
    }
};

ResponderConfirm confirm;

// Reads the bytes as UTF-8, since juce::String's plain constructor expects ASCII. A text without a
// table entry comes back unchanged.
juce::String translated(const char* text) { return juce::translate(juce::String::fromUTF8(text)); }
} // namespace

// These defaults let a responder implement just the two pure virtual methods; a question it does
// not handle counts as cancelled.
int AlertResponder::askChoice(const juce::String&, const juce::String&, const juce::StringArray&) { return -1; }

juce::File AlertResponder::chooseFileToOpen(const juce::String&, const juce::File&, const juce::String&) { return {}; }

juce::Array<juce::File> AlertResponder::chooseFiles(const juce::String&, const juce::File&, const juce::String&)
{
    return {};
}

juce::File AlertResponder::chooseFolder(const juce::String&, const juce::File&) { return {}; }

juce::File AlertResponder::chooseFileToSave(const juce::String&, const juce::File&, const juce::String&) { return {}; }

void alert_setResponder(AlertResponder* responder) { current = responder != nullptr ? responder : &screen; }

Cconfirm* alert_confirm() { return &confirm; }

void alert_show_warning(const char* title, const char* text)
{
    current->showWarning(translated(title), translated(text));
}

void alert_linesLeftOut(const juce::String& message)
{
    // The finished message passes through the translation lookup again, which leaves it as it is
    // unless the table has that exact text.
    if (message.isNotEmpty())
        alert_show_warning(fileio_leftOutTitle, message.toRawUTF8());
}

void alert_show_question(void (*callback)(int), int argument, const char* title, const char* text)
{
    bool ok = false;
    {
        // The inner block ends the BoxReturn before the callback runs. Otherwise a window or box
        // opened by the callback would come up first and the return to the old window would follow
        // it.
        const BoxReturn back;
        ok = current->askOkCancel(translated(title), translated(text));
    }
    if (ok && callback != nullptr)
        callback(argument);
}

int alert_show_choice(const char* title, const char* text, std::initializer_list<const char*> buttons)
{
    // Labels keep the caller's order, so the returned index refers to the caller's own list: for
    // three buttons, the last one is 2.
    juce::StringArray labels;
    for (const char* b : buttons)
        labels.add(translated(b));
    const BoxReturn back;
    return current->askChoice(translated(title), translated(text), labels);
}

juce::File alert_chooseFileToOpen(const char* title, const juce::File& start, const char* patterns)
{
    const BoxReturn back;
    // The patterns are file wildcards, not text for the user, so they are passed on untranslated.
    return current->chooseFileToOpen(translated(title), start, patterns);
}

juce::Array<juce::File> alert_chooseFiles(const char* title, const juce::File& start, const char* patterns)
{
    const BoxReturn back;
    return current->chooseFiles(translated(title), start, patterns);
}

juce::File alert_chooseFolder(const char* title, const juce::File& start)
{
    const BoxReturn back;
    return current->chooseFolder(translated(title), start);
}

juce::File alert_chooseFileToSave(const char* title, const juce::File& start, const char* patterns)
{
    const BoxReturn back;
    return current->chooseFileToSave(translated(title), start, patterns);
}
