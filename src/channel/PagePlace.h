// A tab's place in the channel editor's tab frame. Its page is built when
// the tab is first shown or the page is first asked for, so that a start
// builds only the Mixer tab; the place then shows and hides the page as the
// frame would show and hide it: the page has a parent only while its tab is
// in front.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class PagePlace : public juce::Component
{
public:
    using Maker = std::function<std::unique_ptr<juce::Component>()>;

    // The place takes the page's name, which the frame shows for its tab.
    PagePlace(const juce::String& pageName, Maker maker);
    ~PagePlace() override;
    PagePlace(const PagePlace&) = delete;
    PagePlace& operator=(const PagePlace&) = delete;

    // The page, built now when it was not yet.
    juce::Component& page();
    // The page when built, else null.
    juce::Component* builtPage() const { return built.get(); }
    // Deletes the page; a later ask builds it again.
    void reset();

    void resized() override;
    void visibilityChanged() override;

private:
    void place();

    Maker make;
    std::unique_ptr<juce::Component> built;
};
