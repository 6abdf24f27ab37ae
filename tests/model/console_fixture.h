// A whole console tree and editor tree with recording stand-ins for what the
// model reports to: the MIDI output, the control surface, the console link
// and the confirmation dialog. settle() plays the queue thread's part for the
// records waiting, so a test sees everything a change leads to.
#pragma once

#include "model/application.h"
#include "model/derived.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/midiremote.h"
#include "model/root.h"
#include "tree_fixture.h"
#include "treehelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using MidiMessage = std::array<int, 3>;

class RecordingMidi : public CMidiCom
{
public:
    void sendMessage(int status, int data1, int data2) override { messages.push_back({ status, data1, data2 }); }
    // Copies exactly 15 bytes whatever the message, so the caller's buffer must hold at least that
    // many.
    void sendSysExMessage(const uint8_t* message) override { sysex.emplace_back(message, message + 15); }

    std::vector<MidiMessage> messages;
    std::vector<std::vector<uint8_t>> sysex;
};

// A surface whose eight strips show strips first ... first + 7; every other
// call is written down by name and arguments.
class RecordingSurface : public CsurfaceRemote
{
public:
    // Returns the position on the surface, 0 to 7, or -1 for a strip not shown. With first = 8,
    // strip 10 gives 2 and strip 16 gives -1.
    int checkChannel(int strip) override { return strip >= first && strip < first + 8 ? strip - first : -1; }
    void checkEqpar(int encoder, Cnode* band) override { log("eqpar", encoder, band->index); }
    void checkFxpar(int parameter, int value, int count) override { log("fxpar", parameter, value, count); }
    void checkGain(int strip, Cparam* gain) override { log("gain", strip, gain->value); }
    void checkTrim(int strip, Cparam* trim) override { log("trim", strip, trim->value); }
    void checkMute(int strip, bool on) override { log("mute", strip, on ? 1 : 0); }
    void checkPan(int strip, Cparam* pan) override { log("pan", strip, pan->value); }
    void checkSelidx(int strip) override { log("selidx", strip); }
    void sends2fdrSwitch() override { log("sends2fdr"); }
    void update7seg() override { log("7seg"); }
    void updateEncoderbank() override { log("encoderbank"); }
    void updateFaderbank() override { log("faderbank"); }

    // Appends each argument after a blank, so checkMute(3, true) is stored as "mute 3 1".
    // Arguments must be numbers, as std::to_string() takes nothing else.
    template <class... Args> void log(const char* name, Args... args)
    {
        std::string entry = name;
        ((entry += " " + std::to_string(args)), ...);
        calls.push_back(entry);
    }

    int first = 0;
    std::vector<std::string> calls;
};

class RecordingLink : public CqueueLink
{
public:
    bool isConnected() const override { return connected; }
    // Keeps the text up to the first zero byte, which in an OSC message is the address. The length
    // is ignored, so the data must contain that zero.
    void sendMessage(const void* data, int) override { addresses.emplace_back(static_cast<const char*>(data)); }

    bool connected = false;
    std::vector<std::string> addresses;
};

class AnsweringConfirm : public Cconfirm
{
public:
    bool askOkCancel(const juce::String& title, const juce::String& message, const juce::String& ok,
                     const juce::String& cancel) override
    {
        // Joins the four texts with bars, so a test can compare a whole question as one string.
        questions.push_back((title + "|" + message + "|" + ok + "|" + cancel).toStdString());
        return answer;
    }

    bool answer = true;
    std::vector<std::string> questions;
};

class ConsoleFixture : public ::testing::Test
{
protected:
    // Builds the trees first, then creates the queue and points the globals at the recorders, and
    // finally settles, so a test starts with no records waiting.
    ConsoleFixture()
    {
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
        // Factory routing: channel inputs from the local sockets in order.
        for (int b = 0; b < 4; ++b)
        {
            root->config->routing->blocks[Croutingcfg::IN_FIRST + b]->setInt(b);
            root->config->routing->blocks[Croutingcfg::PLAY_FIRST + b]->setInt(b);
        }
        queue = std::make_unique<CapturedQueue>();
        queue->ring().setLink(&link);
        midicom = &midi;
        surface_remote = &surface;
        app_confirm = &confirm;
        app_hooks.sendSolostates = [] { ++solostatesSent; };
        // The counter is static and outlives the fixture object, so every test has to start it
        // again from 0.
        solostatesSent = 0;
        for (int& owner : insert_chn)
            owner = -1;
        resetSurfaceState();
        state_initUndo();
        solo_setupcuemix();
        settle();
    }

    ~ConsoleFixture() override
    {
        // The queue goes before the trees, because waiting records can hold pointers to their
        // parameters. The globals are cleared as well, since they point at members of this fixture
        // that are about to be destroyed.
        queue.reset();
        midicom = nullptr;
        surface_remote = nullptr;
        app_confirm = nullptr;
        app_hooks = AppHooks{};
        rmt_on = false;
        // These head amps are freed one by one, apart from the tree's own deletion. It has to
        // happen while root still exists, because the array is read through it.
        for (int h = Croot::headampsAddressed; h < Croot::headampCount; ++h)
            delete root->headamps[h];
        TreeDeleter{}(root);
        TreeDeleter{}(local);
        root = nullptr;
        local = nullptr;
    }

    static void resetSurfaceState()
    {
        rmt_on = false;
        for (int k = 0; k < 8; ++k)
        {
            rmt_fader[k] = -1;
            rmt_solo[k] = rmt_recrdy[k] = rmt_mixon[k] = rmt_enc_text[k] = 0;
        }
        rmt_masterfader = -1;
        rmtidx = -1;
    }

    // Turns the surface on: remote enabled, surface active.
    void surfaceOn(int first = 0)
    {
        root->prefs->remoteEnable->setInt(1);
        rmt_on = true;
        surface.first = first;
        // Settles before clearing, so what enabling the surface sends is dropped and the lists
        // hold only what the test causes afterwards.
        settle();
        midi.messages.clear();
        midi.sysex.clear();
        surface.calls.clear();
    }

    // Takes the waiting records as the queue thread does and runs the
    // derived rules for every change, until nothing is left.
    void settle()
    {
        // A rule may post further changes, which are handled in the same loop. The limit turns
        // rules that keep triggering each other into a failure instead of an endless run.
        for (int turn = 0; turn < 1000000; ++turn)
        {
            sMSG m;
            if (!queue->ring().takeMessage(m))
                return;
            // A change from the console goes through the same rules as a local one. Records of
            // other kinds are taken and dropped.
            if (m.kind == MSG_OSCNOTIFY)
                m.kind = MSG_NOTIFY;
            if (m.kind == MSG_NOTIFY)
                derived_rules(m);
        }
        FAIL() << "the rules never settle";
    }

    void set(Cparam* p, int v)
    {
        p->setInt(v);
        settle();
    }

    void setFloat(Cparam* p, float v)
    {
        p->setFloat(v);
        settle();
    }

    static Cchannel* strip(int k) { return root->strips[k]; }

    // Static so that the hook's lambda can count without capturing the fixture.
    static inline int solostatesSent = 0;
    // Held by pointer so that it can be created after the trees are built and released before they
    // are deleted.
    std::unique_ptr<CapturedQueue> queue;
    RecordingLink link;
    RecordingMidi midi;
    RecordingSurface surface;
    AnsweringConfirm confirm;
};
