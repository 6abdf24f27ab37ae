// The host side of the effects rack: what builds, binds and shows the
// editor of each effect slot in its window.
#include "effects/ChannelFx.h"

#include "effects/SpecEditor.h"
#include "effects/fxcodes.h"
#include "model/fxunit.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/latin1.h"

std::array<std::unique_ptr<EffectWindow>, Cchanfx::slots> fxpage;
std::array<std::unique_ptr<CEffectComponent>, Cchanfx::slots> fxcomp;
std::array<std::unique_ptr<CEffectContent>, Cchanfx::slots> pFxContent;
std::array<std::unique_ptr<Cfxinfobox>, Cchanfx::slots> pFxInfoLeft;
std::array<std::unique_ptr<Cfxinfobox>, Cchanfx::slots> pFxInfoRight;

namespace
{
// The graphic and true equalisers, which can show the analyser.
constexpr int firstEqualiser = 23;
constexpr int lastEqualiser = 26;

bool validSlot(int fx) { return fx >= 0 && fx < Cchanfx::slots; }

size_t at(int fx) { return static_cast<size_t>(fx); }

int slotCode(int fx) { return root->fxunits[fx]->code(); }

Cparam* slotPage(int fx) { return local->effects[fx]->fxlayer; }

juce::String windowTitle(int fx, int code)
{
    const juce::String name = fx_codeRow(code) != nullptr ? latin1_toString(effect_name[code]) : juce::String();
    return "FX " + juce::String(fx + 1) + " - " + name;
}

// A new content component for the slot holding what the slot has to show.
CEffectComponent& buildContent(int fx)
{
    fxcomp[at(fx)].reset();
    auto content = std::make_unique<CEffectComponent>(fx);
    for (juce::Component* part : { static_cast<juce::Component*>(pFxContent[at(fx)].get()),
                                   static_cast<juce::Component*>(pFxInfoLeft[at(fx)].get()),
                                   static_cast<juce::Component*>(pFxInfoRight[at(fx)].get()) })
        if (part != nullptr)
            content->addAndMakeVisible(part);
    content->resized();
    fxcomp[at(fx)] = std::move(content);
    return *fxcomp[at(fx)];
}

EffectWindow& openWindow(int fx, const juce::String& title)
{
    fxpage[at(fx)] = std::make_unique<EffectWindow>(fx, title);
    EffectWindow& window = *fxpage[at(fx)];
    window.restorePlace();
    root->guiprefs->windows[EffectWindow::firstEntry + fx]->actpage->setInt(1);
    return window;
}

template <class T> void deleteFromLastSlot(std::array<std::unique_ptr<T>, Cchanfx::slots>& owner)
{
    for (auto entry = owner.rbegin(); entry != owner.rend(); ++entry)
        entry->reset();
}
} // namespace

void Cchanfx::showEffectWindow(int fx, bool show)
{
    if (!validSlot(fx))
        return;
    if (!show && fxpage[at(fx)] != nullptr)
    {
        fxpage[at(fx)]->closeButtonPressed();
        return;
    }
    const int code = slotCode(fx);
    setNewFxContent(fx, code);
    // A dual effect always opens on side A; another keeps its page.
    if (fx_isDual(code))
        slotPage(fx)->setInt(0);
    setFx(fx);

    const juce::String title = windowTitle(fx, code);
    EffectWindow* window = fxpage[at(fx)].get();
    const bool opening = window == nullptr;
    if (opening)
        window = &openWindow(fx, title);
    else
        window->setName(title);
    window->present(buildContent(fx));
    // An open window keeps its pin state until it is opened again. Applied
    // once the window is shown: showing it makes its title-bar buttons anew.
    if (opening)
        window->applyPin();

    // The equaliser takes up the analyser overlay only once it is bound.
    if (code >= firstEqualiser && code <= lastEqualiser && root->prefs->rta->rtaongeq->value == fx)
        setFx(fx);
}

void Cchanfx::setNewFxContent(int fx, int code)
{
    if (!validSlot(fx) || fx_codeRow(code) == nullptr)
        return;
    // An effect whose editor is not described yet shows none, rather than
    // the previous effect's editor bound to the new one's parameters.
    pFxContent[at(fx)] = fx_makeEditor(code);
}

void Cchanfx::setFx(int fx)
{
    if (!validSlot(fx))
        return;
    Cparam* layer = slotPage(fx);
    const int code = slotCode(fx);
    int page = layer->value;
    if (page >= fx_pageCount(code))
    {
        layer->setInt(0);
        page = 0;
    }
    if (auto& editor = pFxContent[at(fx)])
        editor->setParams(fx, page, code);
    // The panel follows the code even while the slot has no editor, so that
    // it is right whatever the window shows.
    if (auto& panel = pFxInfoRight[at(fx)])
        panel->showEffect(code, page);
}

void Cchanfx::deleteEffectWindows()
{
    for (auto& window : fxpage)
        window.reset();
}

void Cchanfx::resizeEffectWindows()
{
    for (auto& window : fxpage)
        if (window != nullptr)
            window->setFixedSize();
}

void Cchanfx::deleteSlotObjects()
{
    deleteFromLastSlot(pFxInfoRight);
    deleteFromLastSlot(pFxInfoLeft);
    deleteFromLastSlot(pFxContent);
    deleteFromLastSlot(fxcomp);
    deleteFromLastSlot(fxpage);
}
