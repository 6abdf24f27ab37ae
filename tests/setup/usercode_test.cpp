/*
 * Checks how the text codes of user buttons and encoders are parsed into their records. Each test
 * writes a code into the config tree, calls user_assignctrl and compares the letter, number and
 * bound parameter found in userbtns or userencs. Codes that are malformed or out of range are
 * tried next to good ones, and the last test checks that a parse ends by calling the matching
 * refresh hook.
 */
#include "model/console_fixture.h"
#include "setup/usercode.h"

#include <cstring>
#include <string>

namespace
{
class UserCodeTest : public ConsoleFixture
{
protected:
    UserEncoder& encoder(const char* code, int set = 0, int n = 0)
    {
        // Encoders are numbered four to a set and buttons eight, so the flat number of encoder 3
        // in set 2 is 11. The reference is to the global record and follows later parses.
        root->config->userEnc[set][n]->setString(code, static_cast<int>(std::strlen(code)));
        user_assignctrl(false, set, n, 4 * set + n);
        return userencs[set][n];
    }
    UserButton& button(const char* code, int set = 0, int n = 0)
    {
        root->config->userBtn[set][n]->setString(code, static_cast<int>(std::strlen(code)));
        user_assignctrl(true, set, n, 8 * set + n);
        return userbtns[set][n];
    }
};

struct BindCase
{
    const char* code;
    // Only a lambda whose return type is exactly Cparam* converts to this pointer, which is why
    // the empty cases cast nullptr.
    Cparam* (*expected)();
};

TEST_F(UserCodeTest, EncoderCodesBindTheirParameters)
{
    // Strips take two digits up to 71 and the DCAs follow, so F73 is dcas[73 - 72]. In S7005 the
    // strip is 70 and the send 05.
    const BindCase cases[] = {
        { "F05", [] { return root->strips[5]->mix->fader; } },
        { "F73", [] { return root->dcas[1]->fader; } },
        { "F80", [] { return static_cast<Cparam*>(nullptr); } },
        { "P71", [] { return root->strips[71]->mix->pan; } },
        { "P72", [] { return static_cast<Cparam*>(nullptr); } },
        { "S7005", [] { return root->strips[70]->mix->sends[5]->level; } },
        { "S0015", [] { return root->strips[0]->mix->sends[15]->level; } },
        { "S5006", [] { return static_cast<Cparam*>(nullptr); } },
        { "S6400", [] { return static_cast<Cparam*>(nullptr); } },
        { "X300", [] { return static_cast<Cparam*>(root->fxunits[3]->pars[0]); } },
        { "U0", [] { return root->stat->urec->etime; } },
        { "U1", [] { return local->urec->marker; } },
        { "U2", [] { return local->urec->session; } },
        { "U3", [] { return static_cast<Cparam*>(nullptr); } },
        { "", [] { return static_cast<Cparam*>(nullptr); } },
        { "Q12", [] { return static_cast<Cparam*>(nullptr); } },
    };
    for (const BindCase& c : cases)
        EXPECT_EQ(encoder(c.code).bound, c.expected()) << c.code;
}

TEST_F(UserCodeTest, EffectCodesCarryTheSlotTypeAndNumber)
{
    const UserEncoder& e = encoder("X300");
    // The slot is the high part and the parameter the low byte: X763 gives 7 * 256 + 63 = 1855.
    EXPECT_EQ(e.number, 3 * 256);
    EXPECT_EQ(e.second, root->fxunits[3]->type);
    const UserButton& b = button("X763");
    EXPECT_EQ(b.number, 7 * 256 + 63);
    EXPECT_EQ(b.bound, root->fxunits[7]->pars[63]);
    EXPECT_EQ(b.second, root->fxunits[7]->type);
    // A parameter beyond the slot's 64 still names the slot's type.
    const UserButton& beyond = button("X170");
    EXPECT_EQ(beyond.bound, nullptr);
    EXPECT_EQ(beyond.second, root->fxunits[1]->type);
}

TEST_F(UserCodeTest, ButtonCodesBindTheirParameters)
{
    const BindCase cases[] = {
        { "O00", [] { return root->strips[0]->mix->on; } },
        { "O72", [] { return root->dcas[0]->on; } },
        { "O85", [] { return root->config->muteGroups[5]; } },
        { "O86", [] { return static_cast<Cparam*>(nullptr); } },
        { "I05", [] { return root->strips[5]->insert->on; } },
        { "I40", [] { return static_cast<Cparam*>(nullptr); } },
        { "A0", [] { return root->config->amixenable[0]; } },
        { "A1", [] { return root->config->amixenable[1]; } },
        { "U12", [] { return root->prefs->card->URECplayb; } },
        { "U13", [] { return root->config->routing->routswitch; } },
        { "U05", [] { return static_cast<Cparam*>(nullptr); } },
        { "P0051", [] { return static_cast<Cparam*>(nullptr); } },
    };
    for (const BindCase& c : cases)
        EXPECT_EQ(button(c.code).bound, c.expected()) << c.code;
}

TEST_F(UserCodeTest, ButtonNumbers)
{
    const struct
    {
        const char* code;
        int number;
    } cases[] = {
        { "P0400", 4 * 65536 },
        { "P0451", 4 * 65536 + 1 * 256 + 5 },
        { "P050S", 5 * 65536 + 0xFF00 },
        { "S123", 123 },
        { "L100", 100 },
        { "T9", 9 },
        { "U07", 7 },
    };
    // P0451 reads as strip 04, screen 5, page 1 and is packed as strip * 65536 + page * 256 +
    // screen. A final S puts 0xFF in the page byte, which marks sends on fader.
    for (const auto& c : cases)
    {
        const UserButton& b = button(c.code);
        EXPECT_EQ(b.letter, c.code[0]) << c.code;
        EXPECT_EQ(b.number, c.number) << c.code;
    }
}

TEST_F(UserCodeTest, MidiAndRemoteCodesBindTheControlsValueNode)
{
    // Buttons come first in userpar, so button 2 of set 1 is 8 + 2 = 10. The 24 buttons are
    // followed by the encoders, and encoder 3 of set 2 is 24 + 8 + 3 = 35.
    EXPECT_EQ(button("Mc05100", 1, 2).bound, root->stat->userpar[10]->value);
    EXPECT_EQ(root->stat->userpar[10]->msgtype, 'c');
    EXPECT_EQ(root->stat->userpar[10]->midichan, 5);
    EXPECT_EQ(root->stat->userpar[10]->midinum, 100);

    EXPECT_EQ(encoder("R008", 2, 3).bound, root->stat->userpar[35]->value);
    EXPECT_EQ(root->stat->userpar[35]->msgtype, 'E');
    EXPECT_EQ(root->stat->userpar[35]->midinum, 8);

    EXPECT_EQ(button("R034").bound, root->stat->userpar[0]->value);
    EXPECT_EQ(root->stat->userpar[0]->msgtype, 'B');

    // A control reassigned to something else stops sharing MIDI values.
    button("O00");
    EXPECT_EQ(root->stat->userpar[0]->msgtype, ' ');
    EXPECT_EQ(button("R035").bound, nullptr);
    EXPECT_EQ(encoder("R009").bound, nullptr);
    EXPECT_EQ(encoder("MC17000").bound, nullptr);
    EXPECT_EQ(encoder("MC00000").bound, nullptr);
    EXPECT_EQ(encoder("MN01128").bound, nullptr);
}

TEST_F(UserCodeTest, SelectedChannelEncoderFollowsTheSelection)
{
    root->stat->selidx->setInt(3);
    EXPECT_EQ(encoder("D@").bound, root->strips[3]->mix->fader);

    root->stat->selidx->setInt(50); // a mix bus has no gate
    // The function is the distance from '@', so 'A' is 1. Letter and function are kept even when
    // the selected strip lacks the parameter, so that user_bindSelected can bind it once a strip
    // that has it is selected.
    const UserEncoder& e = encoder("DA");
    EXPECT_EQ(e.letter, 'D');
    EXPECT_EQ(e.function, 1);
    EXPECT_EQ(e.bound, nullptr);
    root->stat->selidx->setInt(2);
    user_bindSelected(0, 0);
    EXPECT_EQ(e.bound, root->strips[2]->gate->thr);

    root->stat->selidx->setInt(40); // an effects return has no dynamics
    EXPECT_EQ(encoder("DL").bound, nullptr);
    root->stat->selidx->setInt(71);
    EXPECT_EQ(encoder("DL").bound, root->strips[71]->dyn->release);
    EXPECT_EQ(encoder("DM").letter, 0);
}

// A digit position without a digit, a short code among them, leaves the
// control unassigned; the stored code is left as the console holds it.
TEST_F(UserCodeTest, MalformedCodesLeaveTheControlUnassigned)
{
    for (const char* code : { "F", "F1", "F1x", "S70", "S700", "X3", "X30", "U" })
    {
        const UserEncoder& e = encoder(code);
        EXPECT_EQ(e.letter, 0) << code;
        EXPECT_EQ(e.bound, nullptr) << code;
        EXPECT_EQ(e.second, nullptr) << code;
        EXPECT_STREQ(root->config->userEnc[0][0]->getStringRef(), code);
    }
    for (const char* code : { "O", "O0", "I-1", "P00", "P005", "P00x1", "S12", "L1", "T", "A", "A/", "M", "Mc0",
                              "Mc0510", "R03", "X", "U1" })
    {
        const UserButton& b = button(code);
        EXPECT_EQ(b.letter, 0) << code;
        EXPECT_EQ(b.bound, nullptr) << code;
        EXPECT_EQ(b.number, 0) << code;
    }
}

TEST_F(UserCodeTest, ParsingEndsWithTheRefreshOfTheControl)
{
    // The hooks are plain function pointers, so the lambdas can't capture and the log has to be
    // static. It is cleared because it would survive a repeated run.
    static std::string calls;
    calls.clear();
    usercode_hooks.midicontrolEncoder = [](int control) { calls += "enc " + std::to_string(control) + ";"; };
    usercode_hooks.updateBtn = [](int set, int control) {
        calls += "btn " + std::to_string(set) + " " + std::to_string(control) + ";";
    };
    encoder("F01", 2, 3);
    button("", 1, 7);
    usercode_hooks = UserCodeHooks{};
    // The encoder hook gets only the number within the set, the button hook the set as well. An
    // empty code refreshes its control too.
    EXPECT_EQ(calls, "enc 3;btn 1 7;");
}
} // namespace
