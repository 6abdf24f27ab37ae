/*
 * Hands incoming records to the pages of the channel editor and carries out those that concern the
 * editor as a whole. A record is sorted by its kind into ticks, meters and notices; a notice is
 * offered to the channel page first, then goes to a handler for its node kind or through a table
 * of pages. The editor may be null: page work is then dropped, while the view's title and to-front
 * callbacks still run. Notices also need the global trees root and local, and are dropped until
 * both exist.
 */
#include "ChannelEditorStage.h"

#include "link/OscCom.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/root.h"

#include <array>

namespace
{
constexpr int none = -1;

// The pages a record of a node kind goes to after ChannelDetail, in order.
// Kinds with rules of their own are handled apart.
struct KindPages
{
    // Compared with the type of a notice record, not with its kind field, which holds the MSG_
    // value.
    int kind;
    std::array<int, 4> pages;
};

// A NODE_MIX notice, for example, goes to the channel page, then sends, both effect pages and
// main. The lookup does not stop at a match, so a kind entered twice would be offered twice. A
// kind with neither an entry here nor a case in notice() reaches the channel page only.
constexpr KindPages kindPages[] = {
    { NODE_FXRTN, { TAB_FXA, TAB_FXB, TAB_CONFIG, none } },
    { NODE_FX, { TAB_FXA, TAB_FXB, TAB_CONFIG, none } },
    { NODE_PAR, { TAB_FXA, TAB_FXB, TAB_CONFIG, none } },
    { NODE_DELAY, { TAB_CONFIG, none, none, none } },
    { NODE_HEADAMP, { TAB_CONFIG, none, none, none } },
    { NODE_PREAMP, { TAB_CONFIG, TAB_EQ, none, none } },
    { NODE_EQ, { TAB_CONFIG, TAB_EQ, none, none } },
    { NODE_BAND, { TAB_CONFIG, TAB_EQ, none, none } },
    { NODE_GATE, { TAB_CONFIG, TAB_GATE, none, none } },
    { NODE_DYN, { TAB_CONFIG, TAB_DYN, none, none } },
    { NODE_INSERT, { TAB_FXA, TAB_FXB, TAB_CONFIG, TAB_EQ } },
    { NODE_FILTER, { TAB_GATE, TAB_DYN, none, none } },
    { NODE_SEND, { TAB_SENDS, none, none, none } },
    { NODE_MIX, { TAB_SENDS, TAB_FXA, TAB_FXB, TAB_MAIN } },
    { NODE_AUTOMIX, { TAB_MAIN, none, none, none } },
    { NODE_DCA, { TAB_MAIN, none, none, none } },
    { NODE_MUTE, { TAB_MAIN, none, none, none } },
    { NODE_MONO, { TAB_MAIN, none, none, none } },
    { NODE_PREFS, { TAB_MAIN, TAB_CONFIG, none, none } },
    { NODE_CHLINK, { TAB_SENDS, none, none, none } },
};

constexpr int lastStripWithConfigPage = 69;
// Strips 72 to 79 are the eight DCAs; strip minus 72 is the index into root->dcas.
constexpr int firstDca = 72;
constexpr int lastStrip = 79;
constexpr int mixerMeterBatch = 6;
constexpr int transferDone = 2;

// Announces a parameter without changing its value, to make its listeners act again.
void notifyUnchanged(Cparam* p) { p->notify(p); }

bool linkUp() { return osc_comm != nullptr && osc_comm->connected; }
} // namespace

ChannelEditorStage::ChannelEditorStage(ChannelEditorTarget* e, View v) : editor(e), view(std::move(v)) {}

juce::String ChannelEditorStage::windowTitle(bool connected)
{
    juce::String title("R60 EDIT ");
    // Leaves before local is read, so this title needs no tree.
    if (!connected)
        return title + "[Device: (Not Connected)]";
    const Csetnetwork* network = local->setup->network;
    return title + "[" + latin1_toString(network->console->getStringRef()) + ", IP: " +
           latin1_toString(network->ipaddr->getStringRef()) + "]";
}

void ChannelEditorStage::processMessage(sMSG* record)
{
    switch (record->kind)
    {
    case MSG_TICK:
        tick(record);
        break;
    case MSG_METERS:
        meters(record);
        break;
    case MSG_NOTIFY:
        notice(record);
        break;
    default:
        break;
    }
}

void ChannelEditorStage::offer(std::initializer_list<ChannelTab> pages, sMSG* record)
{
    // Lets the handlers offer pages without testing the editor themselves; direct calls on the
    // editor still need their own test.
    if (editor == nullptr)
        return;
    for (ChannelTab page : pages)
        editor->offer(page, record);
}

void ChannelEditorStage::tick(sMSG* record)
{
    if (record->type == 3)
        offer({ TAB_FXA, TAB_FXB }, record);
}

void ChannelEditorStage::meters(sMSG* record)
{
    if (record->type != 1 || editor == nullptr)
        return;
    const int tab = editor->shownTab();
    if (tab == TAB_MIXER)
    {
        // The batch must carry at least four floats, since the first and the fourth are read.
        if (record->index == mixerMeterBatch && record->payload != nullptr)
        {
            const auto* values = static_cast<const float*>(record->payload);
            editor->setMixerMeter(0, values[0]);
            editor->setMixerMeter(1, values[3]);
        }
    }
    else if (tab >= TAB_CHANNEL && tab <= TAB_MAIN)
        editor->offer(static_cast<ChannelTab>(tab), record);
    // The effect pages get the meters whichever tab is shown, even the mixer.
    offer({ TAB_FXA, TAB_FXB }, record);
}

void ChannelEditorStage::notice(sMSG* record)
{
    Cparam* p = dispatch_param(record);
    // The handlers below use root, local and the parameter unchecked and rely on this test.
    if (p == nullptr || root == nullptr || local == nullptr)
        return;
    offer({ TAB_CHANNEL }, record);
    switch (record->type)
    {
    case NODE_CONFIG:
        config(record, p);
        return;
    case NODE_CHLINK:
        offer({ TAB_SENDS }, record);
        if (record->index <= lastStripWithConfigPage)
            offer({ TAB_CONFIG }, record);
        return;
    case NODE_ROUTING:
        if (record->index <= lastStripWithConfigPage)
            offer({ TAB_CONFIG }, record);
        return;
    case NODE_PAGE:
        page(record, p);
        return;
    case NODE_ACTION:
        action(p);
        return;
    case NODE_GUIPREFS:
        guiprefs(record, p);
        return;
    case NODE_LOCAL:
    case NODE_PLAIN:
        status(record, p);
        return;
    default:
        break;
    }
    if (editor == nullptr)
        return;
    for (const KindPages& entry : kindPages)
        if (entry.kind == record->type)
            for (int page : entry.pages)
                if (page != none)
                    editor->offer(static_cast<ChannelTab>(page), record);
}

void ChannelEditorStage::config(sMSG* record, Cparam* p)
{
    const int strip = record->index;
    // Configuration records reach the config page up to strip 79, while link and routing records
    // stop at 69.
    if (strip <= lastStrip)
        offer({ TAB_CONFIG }, record);
    if (strip >= firstDca)
    {
        // Strips above 79 come here too; the test against lastStrip must stay ahead of the array
        // access. Strip 75 reads dcas[3].
        offer({ TAB_MAIN }, record);
        // Every page that shows DCA colours redraws.
        if (strip <= lastStrip && p == root->dcas[strip - firstDca]->config->color)
            notifyUnchanged(root->guiprefs->newdcacolor);
    }
    // The whole editor is rebound to the selected strip when its
    // configuration changed; the selection's record reaches the pages, as
    // the console's when the change was.
    if (root->stat->selidx->value == strip)
    {
        // Must stand before the notification and in the same scope, so that the origin holds while
        // it is sent. The selection's notice then leads status() to rebind the shown page.
        const ConsoleOrigin console(record_fromConsole(*record));
        notifyUnchanged(root->stat->selidx);
        return;
    }
    offer({ TAB_SENDS }, record);
}

void ChannelEditorStage::page(sMSG* record, Cparam* p)
{
    if (p != root->stat->page[0])
    {
        offer({ TAB_FXA }, record);
        return;
    }
    // Page values lie one below the tab numbers: 0 selects tab 1 and -1 selects tab 0. Values
    // outside the tabs are ignored.
    const int tab = p->value + 1;
    if (editor != nullptr && tab >= 0 && tab < channelTabCount)
    {
        const ConsoleOrigin console(record_fromConsole(*record));
        editor->selectTab(tab);
    }
}

void ChannelEditorStage::action(Cparam* p)
{
    if (p != root->action->editname || p->value == 0)
        return;
    // The parameter works as a trigger, put back to 0 so that it can be set again. Should the
    // reset itself come back as a notice, the zero test above ends it. It is reset even without an
    // editor, so a request is not kept for later.
    p->setInt(0);
    if (editor != nullptr)
        editor->openNameEditor(root->stat->selidx->value);
}

void ChannelEditorStage::guiprefs(sMSG* record, Cparam* p)
{
    offer({ TAB_FXA, TAB_SENDS }, record);
    if (editor == nullptr)
        return;
    if (p == root->guiprefs->activebank)
        editor->resetChannelMove();
    else if (p == root->guiprefs->mousewheeloff)
        editor->relayout();
}

void ChannelEditorStage::status(sMSG* record, Cparam* p)
{
    const Csetnetwork* network = local->setup->network;
    if (p == root->stat->selidx)
    {
        const int strip = p->value;
        if (editor != nullptr)
        {
            const int tab = editor->shownTab();
            // Only the page on show is rebound to the new strip; the check and the name field
            // after it are brought up to date for any tab.
            if (tab >= TAB_CHANNEL && tab <= TAB_MAIN)
            {
                const ConsoleOrigin console(record_fromConsole(*record));
                editor->rebind(static_cast<ChannelTab>(tab), strip);
            }
            editor->checkRtaOnGeq();
            editor->bindMixerNameField(strip);
        }
    }
    else if (p == root->stat->keysolo)
        offer({ TAB_GATE, TAB_DYN }, record);
    else if (p == network->status)
    {
        // The tab change is rerun only for status 2, but every status notice renews the title.
        if (p->value == transferDone && editor != nullptr)
            editor->rerunTabChange();
        // The title follows the link object's connected flag, not the status value that caused the
        // notice.
        const juce::String title = windowTitle(linkUp());
        if (editor != nullptr)
            editor->keepTitle(title);
        if (view.showTitle)
            view.showTitle(title);
    }
    else if (p == network->sync)
    {
        if (p->value != 0 && view.toFront)
            view.toFront();
    }
    else if (p == local->delay_mt || p == local->delay_ft)
        offer({ TAB_CONFIG }, record);
    // Reached from every branch and also for parameters that matched none, so on a new selection
    // these pages get the record after the shown page was rebound.
    offer({ TAB_EQ, TAB_FXA, TAB_FXB }, record);
}
