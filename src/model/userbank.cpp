/*
 * Builds a user bank's subtree of parameters and finds the slot that holds a strip. The
 * constructor keeps pointers to the nodes it adds, and slotOf reads through them.
 */
#include "userbank.h"

#include "choices.h"
#include "paramdef.h"

#include <algorithm>
#include <cstring>

const char* const bankSelektButtonText[10] = { "1-32",    "1-16 DCA", "17-32 DCA", "Aux FX",     "Bus Mtx",
                                               "All",     "User 1",   "User 2",    "DCA  Spill", nullptr };

Cuserbank::Cuserbank(int n) : Cnode(node_name("bank%d", n), NODE_GUIPREFS, n)
{
    count = add(makeParam(defInt("count", 0, slots), n));
    showmix = add(makeParam(defEnum("showmix", ccsonoff), 0));
    nameText = add(makeParam(defString("name", 12), 0));
    channels = add(new Cnode("channels", NODE_GUIPREFS, n));
    for (int i = 0; i < slots; ++i)
        channel[i] = channels->add(makeParam(defInt("channel", 0, slots), n));

    showmix->setInt(1);
    // Bank 1 takes entry 0, "1-32". Numbers outside 1 to 9 get an empty name, so strlen never
    // meets the null entry.
    const char* text = n >= 1 && n <= 9 ? bankSelektButtonText[n - 1] : "";
    nameText->setString(text, static_cast<int>(std::strlen(text)));
}

int Cuserbank::slotOf(int strip) const
{
    // The clamp keeps the search inside channel[]; with a count of 3, a match in slot 3 is
    // ignored.
    const int n = std::clamp(count->value, 0, slots);
    for (int slot = 0; slot < n; ++slot)
        if (channel[slot]->value == strip)
            return slot;
    return -1;
}
