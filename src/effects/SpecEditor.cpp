/*
 * Turns a table of control descriptions into a live effect editor. The constructor creates one
 * component per description, so an index means the same control in the description, in the
 * component list and in the hooks. Binding waits for setParams, which stores slot, page and code,
 * looks up the parameter behind each control and lays the editor out again. Change messages are
 * matched by parameter address against those bindings, and what no control claims goes to the
 * optional hooks. The description is held by reference and has to outlive the editor.
 */
#include "effects/SpecEditor.h"

#include "effects/fxcodes.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/rotarycontrol.h"

namespace
{
juce::Image picture(const char* name) { return name != nullptr ? artwork_image(name) : juce::Image(); }

int frameCount(const char* name)
{
    const ArtworkEntry* e = name != nullptr ? artwork_find(name) : nullptr;
    return e != nullptr ? e->frames : 1;
}

// A button picture is a strip of two frames, off then on.
std::unique_ptr<juce::Component> makeButton(const char* name)
{
    const ArtworkEntry* e = name != nullptr ? artwork_find(name) : nullptr;
    if (e != nullptr && e->across && e->frames == 2)
        return std::make_unique<FxButton>(picture(name), true);
    return std::make_unique<FxButton>(picture(name));
}

// A negative code or page in the picture is a wildcard: { -1, -1 } fits whatever is shown, { 59,
// -1 } fits code 59 on any page.
bool matches(const FxPicture& p, int code, int page)
{
    return (p.code < 0 || p.code == code) && (p.page < 0 || p.page == page);
}

void drawPicture(juce::Graphics& g, const FxPicture& p, int page)
{
    const juce::Image image = p.frame < 0 ? artwork_frame(p.artwork, page) : artwork_frame(p.artwork, p.frame);
    if (image.isValid())
        g.drawImageAt(image, p.x, p.y);
}
} // namespace

SpecEditor::SpecEditor(const EditorSpec& description) : spec(description)
{
    for (const FxControl& c : spec.controls)
        build(c);
    // The hooks come after the controls because their build may look controls up by index, as the
    // combinator does to put its meters behind a hit area.
    if (spec.makeHooks != nullptr)
    {
        extra = spec.makeHooks();
        extra->build(*this);
    }
}

SpecEditor::~SpecEditor()
{
    // The hooks' children go first: they may refer to the described controls.
    extra.reset();
}

// Adds exactly one entry per call, which keeps controls parallel to spec.controls. The kind
// decides the concrete component class here, and attach, refresh and boundsOf rely on that when
// they cast by the same kind.
void SpecEditor::build(const FxControl& c)
{
    Control made;
    switch (c.kind)
    {
    case FxKind::Rotary:
        made.component = std::make_unique<FxRotary>(picture(c.artwork), frameCount(c.artwork));
        break;
    case FxKind::SteppedRotary:
        made.component = std::make_unique<FxRotary>(picture(c.artwork), c.variant, 0, 0);
        break;
    case FxKind::Fader:
        made.component = std::make_unique<FxFader>(c.variant, c.steps, 0);
        break;
    case FxKind::Button:
        made.component = makeButton(c.artwork);
        if (c.ownerClicks)
            static_cast<FxButton*>(made.component.get())->addListener(this);
        break;
    case FxKind::Area:
    {
        auto area = std::make_unique<jButton>(c.artwork != nullptr ? c.artwork : "area");
        area->setTriggeredOnMouseDown(true);
        area->addListener(this);
        made.component = std::move(area);
        break;
    }
    }
    // Later controls go in front of earlier ones, so the description's order is also the stacking
    // order where they overlap.
    addAndMakeVisible(*made.component);
    controls.push_back(std::move(made));
}

juce::Component* SpecEditor::control(int i) const
{
    return i >= 0 && i < controlCount() ? controls[static_cast<size_t>(i)].component.get() : nullptr;
}

Cparam* SpecEditor::boundParam(int i) const
{
    return i >= 0 && i < controlCount() ? controls[static_cast<size_t>(i)].param : nullptr;
}

Cparam* SpecEditor::slotParam(int k) const
{
    if (root == nullptr || fx < 0 || fx > 7 || root->fxunits[fx] == nullptr || k < 0 || k >= Cfxdsp::numParams)
        return nullptr;
    return root->fxunits[fx]->pars[k];
}

// The index adds up to three parts: the page's base, the description's own index and the hooks'
// shift. On the combinator's second page with band index 2 selected, the threshold knob gets 29 +
// 13 + 6 = 48. SlotFixed leaves out the page base but still takes the shift. Range checking of the
// sum is left to slotParam.
Cparam* SpecEditor::describedParam(int i) const
{
    if (i < 0 || i >= controlCount() || fx < 0 || fx > 7)
        return nullptr;
    const FxBinding& b = spec.controls[static_cast<size_t>(i)].bind;
    switch (b.source)
    {
    case FxSource::SlotParam:
    case FxSource::SlotFixed:
    {
        const bool paged = b.source == FxSource::SlotParam && spec.base != nullptr;
        const int k = (paged ? spec.base(page, code) : 0) + b.index +
                      (extra != nullptr ? extra->indexShift(*this, i) : 0);
        return slotParam(k);
    }
    case FxSource::ViewState:
    {
        if (local == nullptr || local->effects[fx] == nullptr)
            return nullptr;
        Cnode* n = local->effects[fx]->childAt(b.index);
        return n != nullptr && n->isParam() ? static_cast<Cparam*>(n) : nullptr;
    }
    case FxSource::None:
        break;
    }
    return nullptr;
}

// An empty mask places the control for every code. Otherwise the code must lie in 0 to 63, one bit
// each, so a new editor with code -1 places no masked control.
bool SpecEditor::placed(int i) const
{
    const uint64_t codes = spec.controls[static_cast<size_t>(i)].codes;
    return codes == 0 || (code >= 0 && code < 64 && (codes & fx_codeBit(code)) != 0);
}

void SpecEditor::setParams(int slot, int newPage, int newCode)
{
    // Set before binding, because describedParam, placed and the hooks read them.
    fx = slot;
    page = newPage;
    code = newCode;
    for (int i = 0; i < controlCount(); ++i)
        bind(i);
    if (extra != nullptr)
        extra->afterBind(*this);
    // Layout runs again because the code decides which controls are placed.
    resized();
    repaint();
}

void SpecEditor::bind(int i)
{
    const FxControl& c = spec.controls[static_cast<size_t>(i)];
    juce::Component& component = *controls[static_cast<size_t>(i)].component;
    if (c.bind.source == FxSource::None)
        return;
    if (!placed(i))
    {
        component.setVisible(false);
        return;
    }
    Cparam* p = describedParam(i);
    const bool offers = fx_hasChoice(p);
    if (c.bind.test == FxTest::Hide)
        component.setVisible(offers);
    // Always binds an existing parameter even when it offers no choice.
    if (offers || (c.bind.test == FxTest::Always && p != nullptr))
        attach(i, p);
}

// Records p for processMessage to match against, then hands it to the component. Owner-click
// buttons read p->value at once, so p must not be null.
void SpecEditor::attach(int i, Cparam* p)
{
    const FxControl& c = spec.controls[static_cast<size_t>(i)];
    Control& made = controls[static_cast<size_t>(i)];
    made.param = p;
    switch (c.kind)
    {
    case FxKind::Rotary:
    case FxKind::SteppedRotary:
        static_cast<FxRotary*>(made.component.get())->setParam(p);
        break;
    case FxKind::Fader:
        static_cast<FxFader*>(made.component.get())->setParam(p);
        break;
    case FxKind::Button:
    {
        auto* button = static_cast<FxButton*>(made.component.get());
        if (c.ownerClicks)
        {
            // Shown only: the hooks decide what a click does.
            button->param = p;
            button->setToggleState(p->value > 0, juce::dontSendNotification);
            button->setVisible(true);
        }
        else
            button->setParam(p);
        break;
    }
    case FxKind::Area:
        break;
    }
}

// Expects a bound control: processMessage gets here only after the entry matched a payload that is
// not null. Values are set without notification, so showing a change does not come back as an
// edit.
void SpecEditor::refresh(int i)
{
    Control& made = controls[static_cast<size_t>(i)];
    const Cparam* p = made.param;
    switch (spec.controls[static_cast<size_t>(i)].kind)
    {
    case FxKind::Rotary:
    case FxKind::SteppedRotary:
        static_cast<FxRotary*>(made.component.get())->resetValue();
        break;
    case FxKind::Fader:
    {
        auto* fader = static_cast<FxFader*>(made.component.get());
        fader->fader.setValue(p->value, juce::dontSendNotification);
        fader->repaint();
        break;
    }
    case FxKind::Button:
        static_cast<FxButton*>(made.component.get())->setToggleState(p->value > 0, juce::dontSendNotification);
        break;
    case FxKind::Area:
        break;
    }
}

bool SpecEditor::processMessage(sMSG* msg)
{
    if (msg == nullptr)
        return false;
    if (msg->kind == MSG_METERS)
        return msg->type == 1 && extra != nullptr && extra->meters(*this, *msg);
    if (msg->kind == MSG_NOTIFY && msg->payload != nullptr)
    {
        bool refreshed = false;
        for (int i = 0; i < controlCount(); ++i)
        {
            if (controls[static_cast<size_t>(i)].param != msg->payload)
                continue;
            refresh(i);
            // The hook may call setParams and rebind controls in the middle of this loop. That
            // replaces parameters but does not resize the list, so the index stays good.
            if (extra != nullptr)
                extra->refreshed(*this, i);
            refreshed = true;
            if (!spec.refreshEvery)
                return true;
        }
        if (refreshed)
            return true;
    }
    // Reached only when no control claimed the message, so a change of a bound parameter arrives
    // at the hooks through refreshed, not through record.
    return extra != nullptr && extra->record(*this, *msg);
}

void SpecEditor::paint(juce::Graphics& g)
{
    // The first match wins, so a specific background has to stand before a wildcard one. Overlays
    // are drawn for each match, in list order.
    for (const FxPicture& p : spec.backgrounds)
        if (matches(p, code, page))
        {
            drawPicture(g, p, page);
            break;
        }
    for (const FxPicture& p : spec.overlays)
        if (matches(p, code, page))
            drawPicture(g, p, page);
    if (extra != nullptr)
        extra->paintOverlay(*this, g);
}

// Knobs, faders and buttons are sized by their component; only areas use the described width and
// height.
juce::Rectangle<int> SpecEditor::boundsOf(int i) const
{
    const FxControl& c = spec.controls[static_cast<size_t>(i)];
    const juce::Component* component = controls[static_cast<size_t>(i)].component.get();
    switch (c.kind)
    {
    case FxKind::Rotary:
    case FxKind::SteppedRotary:
    {
        const auto* knob = static_cast<const FxRotary*>(component);
        return { c.x, c.y, knob->frameWidth, knob->frameHeight };
    }
    case FxKind::Fader:
    {
        const auto* fader = static_cast<const FxFader*>(component);
        return { c.x, c.y, fader->innerWidth, fader->innerHeight };
    }
    case FxKind::Button:
    {
        const auto* button = static_cast<const FxButton*>(component);
        return { c.x, c.y, button->cellWidth, button->cellHeight };
    }
    case FxKind::Area:
        break;
    }
    return { c.x, c.y, c.width, c.height };
}

void SpecEditor::resized()
{
    for (int i = 0; i < controlCount(); ++i)
    {
        if (placed(i))
            controls[static_cast<size_t>(i)].component->setBounds(boundsOf(i));
        else
            controls[static_cast<size_t>(i)].component->setVisible(false);
    }
    if (extra != nullptr)
        extra->layout(*this);
}

void SpecEditor::buttonClicked(juce::Button* b)
{
    for (int i = 0; i < controlCount(); ++i)
        if (controls[static_cast<size_t>(i)].component.get() == b)
        {
            if (extra != nullptr)
                extra->clicked(*this, i);
            return;
        }
}

// Accepts null, so callers can pass the result of a failed lookup straight in.
void fx_setWhenValid(Cparam* p, int v)
{
    if (p != nullptr && p->valid)
        p->setInt(v);
}

void fx_reannounce(Cparam* p)
{
    if (p != nullptr && p->valid)
        p->notify(p);
}

// The code only selects the row here. The new editor still has code -1, so the caller has to
// follow with setParams.
std::unique_ptr<CEffectContent> fx_makeEditor(int code)
{
    const FxCode* row = fx_codeRow(code);
    if (row == nullptr || row->editor == nullptr)
        return nullptr;
    return std::make_unique<SpecEditor>(*row->editor);
}
