#include "channel/keysolo.h"

#include "link/OscCom.h"
#include "model/root.h"

namespace keysolo
{
namespace
{
constexpr int chanScreen = 0;

// The console's channel screen at chanPage, then the selection and the
// screen sent in the order the console applies them.
void showChanPage(int chanPage)
{
    Cstate* stat = root->stat;
    stat->page[chanScreen]->setInt(chanPage);
    stat->screen->setInt(chanScreen);
    for (Cparam* p : { stat->selidx, stat->page[chanScreen], stat->screen })
        osc::sendDirect(p);
}
} // namespace

void toggle(int chanPage)
{
    Cparam* solo = root->stat->keysolo;
    solo->setInt(solo->value == 0 ? 1 : 0);
    showChanPage(chanPage);
    osc::sendDirect(solo);
}

void follow(int chanPage)
{
    if (root->stat->keysolo->value == 1)
        showChanPage(chanPage);
}

void reset()
{
    root->stat->keysolo->setInt(0);
    osc::sendDirect(root->stat->keysolo);
}
} // namespace keysolo
