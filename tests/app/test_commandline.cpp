/*
 * Checks both passes over the command line: commandline_check judges the arguments and hands back
 * a result with a text, and commandline_act carries them out. The second pass writes into the
 * global trees local and root and calls a CommandLineActions object, so its tests look at
 * parameters and at a log of calls. The trees live as long as the suite, which is why SetUp puts
 * the parameters back and the table tests call it again for each row. The last test swaps the
 * recorder for real scene loading and reads what reaches the message queue.
 */
#include "app/commandline.h"

#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/settings.h"
#include "model/show.h"

#include "common/hostile_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace
{
// The text must match exactly; it is empty in the rows that expect run.
struct CheckCase
{
    std::vector<std::string> args;
    CommandLineCheck result;
    std::string out;
};

// Arguments are judged in order and the first error ends the pass: "-s 100 -h" reports the scene
// number and never gets to the help. An option's value is taken as it stands, so "-i -h" complains
// about the address "-h". Scene numbers are read leniently in one way only: "5x" passes, while
// "00" and "100" do not.
TEST(CommandLine, FirstPass)
{
    const std::string help = commandline_help;
    const auto run = CommandLineCheck::run;
    const auto error = CommandLineCheck::error;
    const auto helped = CommandLineCheck::help;
    const CheckCase cases[] = {
        { {}, run, "" },
        { { "-s", "0" }, run, "" },
        { { "--console", "99" }, run, "" },
        { { "-s", "5x" }, run, "" },
        { { "-s", "00" }, error, "Invalide scene number: 00\n" },
        { { "-c", "100" }, error, "Invalide scene number: 100\n" },
        { { "-s" }, error, "Invalide scene number: \n" },
        { { "-z", "0.4" }, error, "Invalide size parameter: 0.4\n" },
        { { "-z", "3" }, run, "" },
        { { "--size", "big" }, error, "Invalide size parameter: big\n" },
        { { "-z" }, error, "Invalide size parameter: \n" },
        { { "-f" }, run, "" },
        { { "-x", "-d", "-h" }, helped, help },
        { { "-?" }, helped, help },
        { { "-e", "--minimized", "-l", "-t", "-m", "-g", "-u", "-p" }, run, "" },
        { { "-s", "100", "-h" }, error, "Invalide scene number: 100\n" },
        { { "--Help" }, error, "Unrecognised command: --Help\n" },
        // A connection option needs a usable value: without one the
        // remembered console would be wiped.
        { { "-i", "127.0.0.1" }, run, "" },
        { { "--ipaddress", "192.168.0.64", "-x" }, run, "" },
        { { "-i" }, error, "Invalid ip address: \n" },
        { { "-i", "-h" }, error, "Invalid ip address: -h\n" },
        { { "-i", "1.2.3" }, error, "Invalid ip address: 1.2.3\n" },
        { { "-i", "256.1.1.1" }, error, "Invalid ip address: 256.1.1.1\n" },
        { { "-i", "1.2.3.4x" }, error, "Invalid ip address: 1.2.3.4x\n" },
        { { "-i", " 1.2.3.4" }, error, "Invalid ip address:  1.2.3.4\n" },
        { { "-n", "FOH" }, run, "" },
        { { "--name" }, error, "Missing mixer name\n" },
        { { "-n", "" }, error, "Missing mixer name\n" },
    };
    for (const CheckCase& c : cases)
    {
        // Declared inside the loop so that the comparison sees the text of this one call.
        std::string out;
        EXPECT_EQ(commandline_check(c.args, out), c.result) << ::testing::PrintToString(c.args);
        EXPECT_EQ(out, c.out) << ::testing::PrintToString(c.args);
    }
}

// The first pass accepts "--minimized" and "-?", yet the help must mention neither.
TEST(CommandLine, HelpText)
{
    const std::string help = commandline_help;
    EXPECT_EQ(help.find("\nOptions: \n"), 0u);
    EXPECT_NE(help.find(" -f, --file      <scenefile>  connect and load external scene file \n"), std::string::npos);
    EXPECT_EQ(help.find("minimized"), std::string::npos);
    EXPECT_EQ(help.find("-?"), std::string::npos);
    // The total includes the newline that opens the text, so adding or removing a help line means
    // changing 21 here as well.
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 21);
}

// Records what the second pass asks of the window.
class RecordingActions : public CommandLineActions
{
public:
    // Title and message are joined by a bar, as in "Wrong scene number:|100". The inner brackets
    // build a std::string first, since two plain character pointers cannot be added.
    void alert(const char* title, const std::string& message) override { log.push_back(title + ("|" + message)); }
    // The call is logged before the answer is given, so a refused load shows up as "loadScene 5"
    // followed by its alert.
    bool loadScene(int scene) override
    {
        log.push_back("loadScene " + std::to_string(scene));
        return loads;
    }
    bool loadSceneFile(const std::string& path) override
    {
        log.push_back("loadSceneFile " + path);
        return loads;
    }
    void findDevice(const std::string& address) override { log.push_back("findDevice " + address); }
    void minimise() override { log.push_back("minimise"); }
    void centreDefault() override { log.push_back("centre"); }
    void fullScreen() override { log.push_back("full"); }
    // std::to_string writes six decimals, so 1.5 is logged as "scale 1.500000".
    void applyScale(float factor) override { log.push_back("scale " + std::to_string(factor)); }

    // Answer of both load methods; set it to false to reach the alerts for a failed load.
    bool loads = true;
    std::vector<std::string> log;
};

class SecondPass : public ::testing::Test
{
protected:
    // Runs once for the whole suite: root is built before local, and the teardown deletes them in
    // reverse and clears both globals.
    static void SetUpTestSuite()
    {
        root = new Croot();
        root->createPath();
        local = new Clocal();
        local->createPath();
    }
    static void TearDownTestSuite()
    {
        delete local;
        local = nullptr;
        delete root;
        root = nullptr;
    }
    void SetUp() override
    {
        local->autoconnsync->setInt(0);
        local->consolescene->setInt(-1);
        root->guiprefs->syncdir->setInt(0);
        root->guiprefs->ipaddr->setString("10.0.0.9", 8);
        root->guiprefs->ipname->setString("old", 3);
        root->guiprefs->guiscale->setFloat(1.0f);
        // No scene counts as filled until a test marks it, which makes "-s" report an empty scene
        // by default.
        for (Csceneentry* scene : root->pcshow->showfile->scenes)
            scene->hasdata->setInt(0);
    }

    static std::string text(const Cparam* p) { return p->getStringRef(); }

    RecordingActions actions;
};

// A consolescene of -1 is the value SetUp left, so it means the arguments did not touch it.
struct ConnectCase
{
    std::vector<std::string> args;
    int autoconnsync;
    int syncdir;
    int consolescene;
};

// The later option decides. "-x -p" ends with 3 and syncdir 1, "-p -x" with 2 and syncdir 0, and a
// console scene after "-p" brings the mode to 1 and syncdir back to 0.
TEST_F(SecondPass, ConnectionRequests)
{
    const ConnectCase cases[] = {
        { { "-x", "-p" }, 3, 1, -1 },
        { { "-p", "-x" }, 2, 0, -1 },
        { { "--sync_mixer2pc" }, 2, 0, -1 },
        { { "-c", "7" }, 1, 0, 7 },
        { { "-p", "--console", "0" }, 1, 0, 0 },
        { { "-d", "-t" }, 0, 0, -1 },
    };
    for (const ConnectCase& c : cases)
    {
        // Without this the last row would still find mode 1 and scene 0 from the row before it.
        SetUp();
        commandline_act(c.args, actions);
        EXPECT_EQ(local->autoconnsync->value, c.autoconnsync) << ::testing::PrintToString(c.args);
        EXPECT_EQ(root->guiprefs->syncdir->value, c.syncdir) << ::testing::PrintToString(c.args);
        EXPECT_EQ(local->consolescene->value, c.consolescene) << ::testing::PrintToString(c.args);
    }
}

TEST_F(SecondPass, AddressAndNameReplaceEachOther)
{
    commandline_act({ "-i", "127.0.0.1" }, actions);
    EXPECT_EQ(text(root->guiprefs->ipaddr), "127.0.0.1");
    EXPECT_EQ(text(root->guiprefs->ipname), "");
    EXPECT_EQ(local->autoconnsync->value, 1);
    EXPECT_EQ(actions.log, std::vector<std::string>{ "findDevice 127.0.0.1" });

    commandline_act({ "--name", "FOH" }, actions);
    EXPECT_EQ(text(root->guiprefs->ipname), "FOH");
    EXPECT_EQ(text(root->guiprefs->ipaddr), "");
}

// The console reports its name in 8-bit text: a name typed in a UTF-8
// terminal is kept so, to be matched; other bytes are kept as they are.
TEST_F(SecondPass, AConsoleNameIsKeptAsTheConsoleSendsIt)
{
    // The bytes c3 bc are the UTF-8 form of the single Latin-1 byte fc, so both rows must end as
    // the same text.
    const std::pair<std::string, std::string> cases[] = {
        { "B\xc3\xbchne", "B\xfchne" },
        { "B\xfchne", "B\xfchne" },
    };
    for (const auto& [typed, kept] : cases)
    {
        commandline_act({ "-n", typed }, actions);
        EXPECT_EQ(text(root->guiprefs->ipname), kept) << ::testing::PrintToString(typed);
    }
}

// hasData marks scene 5 as filled, and loads is what the recorder answers to a load request.
struct SceneCase
{
    std::vector<std::string> args;
    bool hasData;
    bool loads;
    std::vector<std::string> log;
    int autoconnsync;
};

// Only a load that succeeded sets autoconnsync to 3; an empty, refused or failed scene leaves it
// at 0. The second pass checks scene numbers itself, and an unknown option does not stop it: after
// "-q" the "-x" still sets 2.
TEST_F(SecondPass, SceneLoads)
{
    const SceneCase cases[] = {
        { { "-s", "5" }, false, true, { "Sorry, scene file is empty:|5" }, 0 },
        { { "-s", "5" }, true, true, { "loadScene 5" }, 3 },
        { { "--scene", "5" }, true, false, { "loadScene 5", "Can't open internal scene file:|5" }, 0 },
        { { "-s", "100" }, true, true, { "Wrong scene number:|100" }, 0 },
        { { "-c", "00" }, true, true, { "Wrong scene number:|00" }, 0 },
        { { "-f", "/tmp/x.scn" }, false, true, { "loadSceneFile /tmp/x.scn" }, 3 },
        { { "-f", "/tmp/x.scn" }, false, false, { "loadSceneFile /tmp/x.scn", "Can't open scene file:|/tmp/x.scn" }, 0 },
        // The short form as the last argument acts on an empty value, the
        // long form is not recognised there.
        { { "-f" }, false, false, { "loadSceneFile ", "Can't open scene file:|" }, 0 },
        { { "--file" }, false, true, { "Unknown Command:|--file" }, 0 },
        { { "-q", "-x" }, false, true, { "Unknown Command:|-q" }, 2 },
    };
    for (const SceneCase& c : cases)
    {
        SetUp();
        // Has to come after SetUp, which clears the mark of every scene.
        root->pcshow->showfile->scenes[5]->hasdata->setInt(c.hasData ? 1 : 0);
        // A recorder of its own for each row, since the log only grows.
        RecordingActions recorded;
        recorded.loads = c.loads;
        commandline_act(c.args, recorded);
        EXPECT_EQ(recorded.log, c.log) << ::testing::PrintToString(c.args);
        EXPECT_EQ(local->autoconnsync->value, c.autoconnsync) << ::testing::PrintToString(c.args);
    }
}

TEST_F(SecondPass, WindowAndScale)
{
    // One call per option, in the order of the arguments.
    commandline_act({ "-d", "-l", "-e" }, actions);
    EXPECT_EQ(actions.log, (std::vector<std::string>{ "centre", "full", "minimise" }));

    // The fixed sizes only set the parameter; its record applies it.
    actions.log.clear();
    commandline_act({ "-m" }, actions);
    // About 1.351; the tolerance allows for the parameter holding a float while the quotient is a
    // double.
    EXPECT_NEAR(root->guiprefs->guiscale->getFloat(), 1270.0 / 940.0, 1e-4);
    commandline_act({ "-g" }, actions);
    EXPECT_NEAR(root->guiprefs->guiscale->getFloat(), 1600.0 / 940.0, 1e-4);
    commandline_act({ "-u" }, actions);
    EXPECT_NEAR(root->guiprefs->guiscale->getFloat(), 2.0, 1e-4);
    EXPECT_TRUE(actions.log.empty());

    // A factor is applied at once, as the parameter holds it.
    commandline_act({ "-z", "1.5" }, actions);
    EXPECT_NEAR(root->guiprefs->guiscale->getFloat(), 1.5, 1e-4);
    // A fatal check, because the next line reads the first entry.
    ASSERT_EQ(actions.log.size(), 1u);
    // rfind from position 0 tests for a prefix, so the decimals after 1.5 do not matter.
    EXPECT_EQ(actions.log[0].rfind("scale 1.5", 0), 0u);
}
// The program's own scene loads: through the file layer into the tree.
class FileActions : public SceneFileActions
{
public:
    // Loading is inherited from SceneFileActions and only alerts are recorded, so an empty log
    // means no failure was reported.
    explicit FileActions(std::string folder) : SceneFileActions(std::move(folder)) {}
    void alert(const char* title, const std::string& message) override { log.push_back(title + ("|" + message)); }
    void findDevice(const std::string&) override {}
    void minimise() override {}
    void centreDefault() override {}
    void fullScreen() override {}
    void applyScale(float) override {}

    std::vector<std::string> log;
};

// The texts posted for the tree.
std::vector<std::string> posted(CmessageQueue& queue)
{
    // Takes everything out of the queue and drops messages of other kinds, so calling it and
    // ignoring the result is a way to empty the queue.
    std::vector<std::string> texts;
    sMSG m;
    while (queue.takeMessage(m))
        if (m.kind == MSG_TEXTBLOCK)
        {
            auto* block = static_cast<sTextBlock*>(m.payload);
            // Copied by its stated length, and before the release below, after which the block
            // must not be read.
            texts.emplace_back(block->text, static_cast<size_t>(block->length));
            sTextBlock::release(block);
        }
    return texts;
}

// Follows a scene from a file on disk through Cfileio and Preset to the text block posted in the
// queue.
TEST_F(SecondPass, StoredScenesAndSceneFilesLoad)
{
    // Leftovers from an earlier run must not decide the result: scene 6, for one, has to have no
    // file.
    settings_folder().deleteRecursively();
    Cfileio fileio;
    Preset worker(&fileio);
    // Like ui::qmain below, this global points at a local object and is cleared at the end of the
    // test.
    preset = &worker;
    CmessageQueue queue(nullptr, nullptr);
    ui::qmain = &queue;
    const juce::File folder = settings_folder().getSiblingFile("shows");
    ASSERT_TRUE(folder.createDirectory());
    // Padded to 127 characters, 128 with its newline. The rows expect just the body in the queue,
    // so the header must not be posted.
    std::string header = "#4.0# \"Five\"";
    header.resize(127, ' ');
    const std::string body = "/ch/03/config \"Five\" 1 RD 1\n";
    for (const juce::File& f : { settings_folder().getChildFile("Kshow/scene.005"), folder.getChildFile("x.scn") })
    {
        f.getParentDirectory().createDirectory();
        // The flags and the line ending ask for plain text without a byte order mark and with bare
        // newlines; the framework's default would write a carriage return too.
        ASSERT_TRUE(f.replaceWithText(header + "\n" + body, false, false, "\n"));
    }
    // Names that are no UTF-8 (an overlong form, a Latin-1 name), made on
    // their bytes: the framework's files would decode and change them.
    const std::string bytesFolder = folder.getFullPathName().toStdString();
    // The four bytes f0 80 80 81 spell U+0001, which fits in one byte, so UTF-8 forbids this form.
    const std::string overlong = "AB\xf0\x80\x80\x81.scn";
    const std::string latin1 = "B\xfchne.scn";
    for (const std::string& name : { overlong, latin1 })
        ASSERT_TRUE(writeFileAt(bytesFolder + "/" + name, header + "\n" + body));
    // A relative path names a file in the folder the actions were given,
    // whatever the working folder has become since.
    const juce::File working = juce::File::getCurrentWorkingDirectory();
    // There is no x.scn directly in this folder, so the bare "x.scn" row can succeed only through
    // the folder given to the actions.
    settings_folder().setAsCurrentWorkingDirectory();

    // In the alert for the mixed name, the valid c3 a9 stays as it is and each stray byte becomes
    // a character: f0 turns into c3 b0, 80 into c2 80. That literal is split in two because the
    // hex escape would otherwise swallow the letters A and B.
    const struct
    {
        std::vector<std::string> args;
        std::vector<std::string> log;
        std::vector<std::string> texts;
        int autoconnsync;
    } cases[] = {
        { { "-s", "5" }, {}, { body }, 3 },
        { { "-f", folder.getChildFile("x.scn").getFullPathName().toStdString() }, {}, { body }, 3 },
        { { "-f", "x.scn" }, {}, { body }, 3 },
        { { "-s", "6" }, { "Can't open internal scene file:|6" }, {}, 0 },
        { { "-f", "y.scn" }, { "Can't open scene file:|y.scn" }, {}, 0 },
        { { "-f", overlong }, {}, { body }, 3 },
        { { "-f", bytesFolder + "//./" + latin1 }, {}, { body }, 3 },
        { { "-f", "../shows/" + overlong }, {}, { body }, 3 },
        // In the message box a name that is no UTF-8 shows a byte a
        // character.
        { { "-f", "\xc3\xa9" + overlong }, { "Can't open scene file:|\xc3\xa9" "AB\xc3\xb0\xc2\x80\xc2\x80\xc2\x81.scn" }, {}, 0 },
        { { "-f", "\xc3\xa9.scn" }, { "Can't open scene file:|\xc3\xa9.scn" }, {}, 0 },
    };
    for (const auto& c : cases)
    {
        SetUp();
        root->pcshow->showfile->scenes[5]->hasdata->setInt(1);
        // Scene 6 is marked but has no file, so "-s 6" gets past the check for empty scenes and
        // fails on reading.
        root->pcshow->showfile->scenes[6]->hasdata->setInt(1);
        // Empties the queue, so that the check below sees just this row's load.
        posted(queue);
        FileActions actions(folder.getFullPathName().toStdString());
        commandline_act(c.args, actions);
        EXPECT_EQ(actions.log, c.log) << ::testing::PrintToString(c.args);
        EXPECT_EQ(posted(queue), c.texts) << ::testing::PrintToString(c.args);
        EXPECT_EQ(local->autoconnsync->value, c.autoconnsync) << ::testing::PrintToString(c.args);
    }
    // With no folder read at start, a relative path names a file in the
    // working folder (its name may be no UTF-8 either); when that cannot be
    // read either, it names no file, not one below the root.
    using Loaded = std::pair<std::vector<std::string>, std::vector<std::string>>;
    // Returns the alerts together with the posted texts, so that one comparison covers both.
    const auto loadWithoutStartFolder = [this, &queue](const std::string& path) {
        SetUp();
        posted(queue);
        FileActions actions("");
        commandline_act({ "-f", path }, actions);
        return Loaded(actions.log, posted(queue));
    };
    const std::string bytesWorking = bytesFolder + "/AB\xf0\x80\x80\x81";
    std::filesystem::create_directory(bytesWorking);
    ASSERT_TRUE(writeFileAt(bytesWorking + "/x.scn", header + "\n" + body));
    std::filesystem::current_path(bytesWorking);
    EXPECT_EQ(loadWithoutStartFolder("x.scn"), Loaded({}, { body }));
    const std::string gone = bytesFolder + "/gone";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    // Removing the folder the process stands in leaves it with a working folder that can no longer
    // be read.
    std::filesystem::remove(gone);
    // The path without its leading slash: resolved against the root it would name the existing
    // x.scn, so a fallback to "/" would load it and fail the test.
    const std::string fromRoot = bytesFolder.substr(1) + "/x.scn";
    EXPECT_EQ(loadWithoutStartFolder(fromRoot), Loaded({ "Can't open scene file:|" + fromRoot }, {}));
    // Leaves the removed folder before the rest of the tree is deleted.
    working.setAsCurrentWorkingDirectory();
    ui::qmain = nullptr;
    preset = nullptr;
    folder.deleteRecursively();
}
} // namespace
