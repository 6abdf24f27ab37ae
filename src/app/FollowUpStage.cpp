/*
 * Sorts change records into two routes: editor preferences, and the console's screen and page
 * selections. Each ends in calls on the view's callbacks. Some handlers write or announce a
 * parameter instead of finishing the work themselves, and the record of that parameter brings the
 * rest about on a later pass. The one value kept between records is oldscreen, which lets a return
 * to screen 0 close the window opened before.
 */
#include "FollowUpStage.h"

#include "stagehelpers.h"

#include "model/channel.h"
#include "model/chblocks.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/logic.h"
#include "model/prefs.h"
#include "widgets/striptext.h"

#include <cstring>

namespace
{
constexpr int meterScreen = 1;
constexpr int effectsScreen = 5;
constexpr int analyserPage = 4;
constexpr int firstEffectsTab = 8;
constexpr int firstDcaStrip = 72;
constexpr int dcas = 8;
constexpr int firstUserBank = 6;

int bankNamed(const Cparam* p)
{
    for (int k = 0; k < Clocalprefs::banks; ++k)
        if (p == root->guiprefs->bank[k]->nameText)
            return k;
    return -1;
}

int screenOfPage(const Cparam* p)
{
    for (int s = 0; s < FollowUpStage::screens; ++s)
        if (p == stage_screenPage(s))
            return s;
    return -1;
}
} // namespace

FollowUpStage::FollowUpStage(View v) : view(std::move(v)) {}

// With 11 screens this holds for 1 to 4 and 6 to 9; screen 0, the effects screen and the last one
// have no window.
bool FollowUpStage::screenHasWindow(int s) { return s > 0 && s < screens - 1 && s != effectsScreen; }

void FollowUpStage::processMessage(sMSG* record)
{
    Cparam* p = dispatch_param(record);
    if (p == nullptr)
        return;
    if (record->type == NODE_GUIPREFS)
    {
        preference(p);
        return;
    }
    // Following the console's screen is the console's change: the page it
    // selects, and the tab that page selects, are its too.
    const ConsoleOrigin console(record_fromConsole(*record));
    if (p == root->stat->screen)
        screen(p->value);
    else if (const int s = screenOfPage(p); s >= 0)
        page(s, p->value);
}

void FollowUpStage::preference(Cparam* p)
{
    const Clocalprefs* prefs = root->guiprefs;
    if (p == prefs->maincompact)
        view.setCompact(p->value != 0);
    else if (p == prefs->activebank)
        activeBank(p->value);
    else if (p == prefs->activedca)
        activeDca(p->value);
    else if (const int k = bankNamed(p); k >= 0)
    {
        const juce::String name = latin1_toString(p->getStringRef());
        view.nameBank(k, name);
        // Banks 6 and 7 are the ones shown in user windows 0 and 1, so their names go to the
        // window titles as well.
        if (k == firstUserBank || k == firstUserBank + 1)
            view.nameUserWindow(k - firstUserBank, name);
    }
}

// With the selection following the bank, the strip at the active channel's
// slot is selected; a slot past the bank's end moves the active channel to
// its last slot instead (and that change selects nothing here).
void FollowUpStage::activeBank(int bank)
{
    if (bank < 0 || bank >= Clocalprefs::banks)
        return;
    view.showActiveBank(bank);
    if (root->prefs->selfollowsbank->value <= 0)
        return;
    const Cuserbank* b = root->guiprefs->bank[bank];
    Cparam* active = root->guiprefs->activechannel;
    const int count = b->count->value;
    if (active->value >= count)
    {
        active->setInt(count - 1);
        return;
    }
    // A DCA or an empty place cannot be the selection: it stays.
    const int strip = b->channel[active->value]->value;
    if (strip < firstDcaStrip)
        root->stat->selidx->setInt(strip);
}

// The DCA names follow the other strip names in the table: DCA 2 takes entry 72 + 2 = 74. The name
// is stored in the DCA bank's own parameter, and preference() shows it from there.
void FollowUpStage::activeDca(int dca)
{
    if (dca < 0 || dca >= dcas)
        return;
    const char* name = channelname_txt[firstDcaStrip + dca];
    root->guiprefs->bank[dcaBank]->nameText->setString(name, static_cast<int>(std::strlen(name)));
    view.colourDcaBank(namecolour(root->dcas[dca]->config->color->value));
}

// Moving straight from one non-zero screen to another leaves the earlier window open; only a
// change to 0 closes one, and then just the last.
void FollowUpStage::screen(int s)
{
    if (oldscreen != 0 && s == 0)
    {
        // oldscreen is cleared before the window closes, because the close buttons read it and
        // would otherwise still find this screen in it.
        const int old = oldscreen;
        oldscreen = 0;
        if (screenHasWindow(old))
            view.screenWindow(old, false);
        return;
    }
    if (s < 0 || s >= screens)
        return;
    // The meter screen on its analyser page opens no meter window, since page() shows the analyser
    // instead.
    if (screenHasWindow(s) && !(s == meterScreen && stage_screenPage(meterScreen)->value == analyserPage))
        view.screenWindow(s, true);
    oldscreen = s;
    Cparam* page = stage_screenPage(s);
    // Announces the current page again, so that page() runs for a page that was selected before
    // the screen came up.
    page->notify(page);
}

void FollowUpStage::page(int s, int value)
{
    if (s == effectsScreen && value == 0)
        view.selectEditorTab(firstEffectsTab);
    else if (s == meterScreen && value == analyserPage && stage_linkUp())
        view.showRta();
}
