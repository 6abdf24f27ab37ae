// The file layer offline: file names, header lines, scene and snippet loads
// as the text blocks they post, and the small file operations.
#include "file_fixture.h"
#include "file_size_limit.h"

#include "model/fileio.h"
#include "model/preset.h"
#include "model/settings.h"
#include "common/hostile_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// Slots count from 0 but their files from 1, so slot 98 is libchan.099, whereas scenes and
// snippets use their number unchanged: scene 5 is scene.005. A library other than 0 to 2 or a
// number outside 0 to 99 gives an empty name, which callers can test for.
TEST(FileNames, SlotSceneAndSnippetFiles)
{
    // The names are composed in the layer's name buffers: each is read
    // before the next is made.
    const struct
    {
        // The functions return a std::string, so the name is copied out of the shared buffer
        // before the next row overwrites it.
        std::string (*name)();
        std::string expected;
    } cases[] = {
        { [] { return std::string(Cfileio::getPresetFilename(0, 0)); }, ".R60-Edit/Klib/libchan.001" },
        { [] { return std::string(Cfileio::getPresetFilename(0, 98)); }, ".R60-Edit/Klib/libchan.099" },
        { [] { return std::string(Cfileio::getPresetFilename(0, 99)); }, ".R60-Edit/Klib/libchan.100" },
        { [] { return std::string(Cfileio::getPresetFilename(1, 9)); }, ".R60-Edit/Klib/libfx.010" },
        { [] { return std::string(Cfileio::getPresetFilename(2, 3)); }, ".R60-Edit/Klib/librout.004" },
        { [] { return std::string(Cfileio::getPresetFilename(3, 0)); }, "" },
        { [] { return std::string(Cfileio::getPresetFilename(0, 100)); }, "" },
        { [] { return std::string(Cfileio::sceneFilename(5)); }, ".R60-Edit/Kshow/scene.005" },
        { [] { return std::string(Cfileio::sceneFilename(100)); }, "" },
        { [] { return std::string(Cfileio::bitFilename(42)); }, ".R60-Edit/Kshow/snippet.042" },
        { [] { return std::string(Cfileio::bitFilename(-1)); }, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name(), c.expected);
}

TEST(FileLines, RefusedPaths)
{
    // Only the path in front of the first space counts, with or without its leading slash. A part
    // that begins with a minus sign, or is exactly one or two dots, refuses the line. The same
    // characters among the values pass, as in "mix -oo" and "mix ../x", and so does .01, which
    // merely begins with a dot.
    const struct
    {
        const char* line;
        bool refused;
    } cases[] = {
        { "/ch/01/config \"a\" 1 RD 1\n", false },
        { "ch/01/mix ON -10\n", false },
        { "# a comment /../-prefs\n", false },
        { "/-prefs/remote 1\n", true },
        { "/ch/01/-x 1\n", true },
        { "/ch/../-prefs 1\n", true },
        { "/./ch/01/config 1\n", true },
        { "config/..", true },
        { "../x 1\n", true },
        { "/ch/01/mix -oo\n", false },
        { "/ch/01/mix ../x\n", false },
        { "/ch/.01/mix 1\n", false },
        { "\n", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileio_lineRefused(c.line), c.refused) << c.line;
}

TEST_F(FileLayer, SceneHeaderIsWrittenAndReadBack)
{
    Csceneentry* entry = root->pcshow->showfile->scenes[3];
    entry->nameText->setString("Intro", 5);
    entry->notes->setString("Act 1", 5);
    entry->safes->setInt(5);
    entry->hasdata->setInt(1);
    const std::string body = "/ch/01/config \"Kick\" 1 RD 1\n";
    // The body goes behind the space kept for the header, which saveScene fills in itself. The
    // length in worklen counts both parts; leaving the header out of it would cut the end of the
    // body.
    std::memcpy(fileio.buffer.get() + Cfileio::headerSize, body.data(), body.size());
    fileio.worklen = Cfileio::headerSize + static_cast<int>(body.size());
    fileio.saveScene(3);

    // The header line is padded with spaces to 127 characters and a newline, 128 bytes in all. The
    // safes value 5 is written as nine binary digits, %000000101.
    const std::string expected = header("\"Intro\" \"Act 1\" %000000101 1");
    // Checks the fixture's own helper, so that a mistake in header() cannot pass unseen on both
    // sides of the next comparison.
    EXPECT_EQ(expected.substr(0, 34), "#4.0# \"Intro\" \"Act 1\" %000000101 1");
    EXPECT_EQ(contentOf(Cfileio::sceneFilename(3)), expected + body);

    // Emptied first, so that the values found below can only have come from the file.
    entry->reset();
    ASSERT_TRUE(fileio.getSceneHeader(3));
    EXPECT_STREQ(entry->nameText->getStringRef(), "Intro");
    EXPECT_STREQ(entry->notes->getStringRef(), "Act 1");
    EXPECT_EQ(entry->safes->value, 5);
    EXPECT_EQ(entry->hasdata->value, 1);
}

TEST_F(FileLayer, HeaderFormsAndRefusals)
{
    Csceneentry* entry = root->pcshow->showfile->scenes[7];
    // The notes start as "keep" to tell a value the header did not give, which leaves them alone,
    // from one that was given.
    const auto reset = [entry] {
        entry->reset();
        entry->notes->setString("keep", 4);
    };
    struct Case
    {
        std::string text;
        bool read;
        const char* name;
        const char* notes;
        int safes;
    };
    // The number between the # signs is not held to known versions, as the 9.9 row shows. Safes
    // are binary digits: %000000011 is 3 and %000000110 is 6. In the old format byte 2 of "#1.0 1"
    // is the dot, so the first value read is ".0" and becomes the name, the 1 is skipped and "Old"
    // becomes the notes. In the long row six bytes, a quote and 121 letters make up the 128 bytes
    // of a header, and the name keeps 16 of them.
    const Case cases[] = {
        { "#2.0# \"Two\" \"N2\" %000000011 1\n", true, "Two", "N2", 3 },
        { "#9.9# \"Any\"\n", true, "Any", "keep", 0 },
        // Old format: values from byte 2 into the old entry (name, skip,
        // notes, safes), then name, notes and safes are copied.
        { "#1.0 1 \"Old\" %000000110 0 1 0 0 1\n", true, ".0", "Old", 6 },
        // The header line ends at its newline: the body gives no values.
        { "#4.0# \"Verse\"\n/ch/01/config \"x\" 1 RD 1\n", true, "Verse", "keep", 0 },
        // 128 bytes inside one quoted text, then more: nothing past the
        // header is read.
        { "#4.0# \"" + std::string(121, 'x') + "\" \"past\"\n", true, "xxxxxxxxxxxxxxxx", "keep", 0 },
        { "4.0# \"No\"\n", false, "", "keep", 0 },
        { "", false, "", "keep", 0 },
    };
    for (const Case& c : cases)
    {
        reset();
        write(Cfileio::sceneFilename(7), c.text);
        // A refused header must also leave the entry as reset() made it, which is why the values
        // are compared for those rows too.
        EXPECT_EQ(fileio.getSceneHeader(7), c.read) << c.text;
        EXPECT_STREQ(entry->nameText->getStringRef(), c.name) << c.text;
        EXPECT_STREQ(entry->notes->getStringRef(), c.notes) << c.text;
        EXPECT_EQ(entry->safes->value, c.safes) << c.text;
    }
    file(Cfileio::sceneFilename(7)).deleteFile();
    EXPECT_FALSE(fileio.getSceneHeader(7));
    // A folder under the scene's name is refused like a file that is not there, and so is a number
    // that has no file name.
    file(Cfileio::sceneFilename(7)).createDirectory();
    EXPECT_FALSE(fileio.getSceneHeader(7));
    EXPECT_FALSE(fileio.getSceneHeader(100));
}

TEST_F(FileLayer, SlotHeaderFillsItsSlotNode)
{
    write(Cfileio::getPresetFilename(1, 4), "#2.0# 5 \"Plate\" 1 %00000011 1\n/fx/1/type PLAT\n");
    ASSERT_TRUE(fileio.getPresetHeader(1, 4));
    // The libraries lie one after another in slots, 100 each, so slot 4 of library 1 is at 104.
    // The position 5 is read from the header; it is not worked out from the index.
    const Clibpreset* slot = root->libs->slots[100 + 4];
    EXPECT_EQ(slot->pos->value, 5);
    EXPECT_STREQ(slot->nameText->getStringRef(), "Plate");
    EXPECT_EQ(slot->hasdata->value, 1);
    // No file, no such library and a negative slot all end in the same false.
    EXPECT_FALSE(fileio.getPresetHeader(1, 5));
    EXPECT_FALSE(fileio.getPresetHeader(3, 0));
    EXPECT_FALSE(fileio.getPresetHeader(0, -1));
}

TEST_F(FileLayer, SaveNeedsAWholeLengthInTheWorkBuffer)
{
    // Nothing to write and more than the buffer can hold are both refused before a file is made,
    // so a wrong length neither leaves an empty file nor reads past the buffer.
    for (const int length : { 0, 100000 })
    {
        fileio.worklen = length;
        fileio.saveScene(1);
        EXPECT_FALSE(fileio.saveBit(1));
        EXPECT_FALSE(file(Cfileio::sceneFilename(1)).exists()) << length;
        EXPECT_FALSE(file(Cfileio::bitFilename(1)).exists()) << length;
    }
    fileio.worklen = 200;
    EXPECT_TRUE(fileio.saveBit(1));
    // Exactly worklen bytes are written, header space included.
    EXPECT_EQ(file(Cfileio::bitFilename(1)).getSize(), 200);
}

TEST_F(FileLayer, StoredSceneOfferedToTheRecallSafes)
{
    // Static, so that the hook below can reach it without a capture. It outlives the test for that
    // reason and is cleared before use.
    static std::vector<std::pair<int, std::string>> asked;
    asked.clear();
    app_hooks.checkSceneLine = [](int scene, char* line) {
        // The hook gets a pointer into the text, so the line is cut at its newline for the record.
        const std::string text(line, std::strcspn(line, "\n"));
        asked.emplace_back(scene, text);
        // The line arrives without its leading slash, so in "ch/02/mix ON" index 10 is the O.
        // Replacing it turns ON into \N, and the change has to show up in the posted text.
        if (text.rfind("ch/02", 0) == 0)
            line[10] = '\\'; // values may be blanked in place
        // Returning true keeps the line out of the load.
        return text.rfind("ch/03", 0) == 0;
    };
    // The body mixes a blank line, an indented line, a line for the hook to drop, two refused
    // paths and a last line without a newline.
    const std::string body = "/ch/01/config \"A\" 1 RD 1\n"
                             "\n   \t/ch/02/mix ON -10 0\n"
                             "/ch/03/mix OFF\n"
                             "/-prefs/remote 1\n"
                             "/ch/../-stat/selidx 3\n"
                             "bus/01/config \"B\" 1 RD";
    const std::string text = header("\"S\" \"\" %000000000 1") + body;
    write(Cfileio::sceneFilename(5), text);
    write(Cfileio::sceneFilename(0), text);

    ASSERT_TRUE(fileio.loadScene(5));
    // The header, the blank line and the indent are gone, and the last line has been given its
    // newline. Everything arrives as one text.
    EXPECT_EQ(postedTexts(), Texts{ "/ch/01/config \"A\" 1 RD 1\n/ch/02/mix \\N -10 0\nbus/01/config \"B\" 1 RD\n" });
    const std::vector<std::pair<int, std::string>> expectedAsks = {
        { 5, "ch/01/config \"A\" 1 RD 1" },
        { 5, "ch/02/mix ON -10 0" },
        { 5, "ch/03/mix OFF" },
        { 5, "bus/01/config \"B\" 1 RD" },
    };
    // The two refused paths are missing here: they are dropped before the hook is asked, so it
    // cannot let them through.
    EXPECT_EQ(asked, expectedAsks);
    // Loading a scene takes an undo point.
    EXPECT_EQ(local->undopoint->value, 1);

    // Scene 0 goes whole but for the lines no file may set.
    asked.clear();
    ASSERT_TRUE(fileio.loadScene(0));
    // Here the header, the blank line and the indent stay, and strip 3 is loaded although the hook
    // would drop it.
    EXPECT_EQ(postedTexts(), Texts{ header("\"S\" \"\" %000000000 1") + "/ch/01/config \"A\" 1 RD 1\n"
                                                                          "\n   \t/ch/02/mix ON -10 0\n"
                                                                          "/ch/03/mix OFF\n"
                                                                          "bus/01/config \"B\" 1 RD\n" });
    EXPECT_TRUE(asked.empty());

    // A scene-format file anywhere: filtered as scene 0.
    const juce::File elsewhere = settings_folder().getSiblingFile("user.scn");
    // The last argument keeps the line ends as plain newlines.
    ASSERT_TRUE(elsewhere.replaceWithText(text, false, false, "\n"));
    asked.clear();
    ASSERT_TRUE(fileio.loadScene2settings(elsewhere.getFullPathName().toRawUTF8()));
    EXPECT_EQ(postedTexts().size(), 1u);
    ASSERT_FALSE(asked.empty());
    // Unlike loadScene(0), this way in does ask the hook, and gives it 0 as the scene number.
    EXPECT_EQ(asked.front().first, 0);
}

// A stored scene, a scene file, a snippet, a scene with a snippet and a
// preset file keep their good lines and leave every bad one out whole; the
// file is named with the numbers of those lines on standard output, and
// the message goes to the caller who shows it.
TEST_F(FileLayer, BadLinesOfAFileAreLeftOutAndNamed)
{
    const std::string good = "/ch/01/config \"A\" 1 RD 1\n";
    const std::string after = "/ch/04/mix OFF\n";
    // Each bad line stands between two good ones, so the test also shows that an open quote or an
    // overlong text does not swallow the line after it.
    for (const HostileLine& hostile : hostileLines("/ch/17/config", "/ch/22/config"))
    {
        SCOPED_TRACE(hostile.what);
        write(Cfileio::sceneFilename(5), header("\"S\" \"\" %000000000 1") + good + hostile.bytes + "\n" + after);
        // Each capture has to be closed by GetCapturedStdout before the next one starts.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(fileio.loadScene(5));
        EXPECT_EQ(postedTexts(), Texts{ good + after });
        EXPECT_NE(testing::internal::GetCapturedStdout().find("scene.005: line"), std::string::npos);
    }

    const std::string text = header("\"Bit\" 1 1 0 0 1") + good + "/ch/02/config \"Open 1 RD 2\r\n" + after +
                             "/ch/03/config \"Ctl\x01\" 1 RD 3\n";
    const std::string kept = header("\"Bit\" 1 1 0 0 1") + good + after;
    const juce::String named = file(Cfileio::bitFilename(9)).getFullPathName() +
                               ": lines 3 and 5 left out (a quote left open or inside a text, over 512 bytes, or a "
                               "control byte in it)";
    write(Cfileio::bitFilename(9), text);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fileio.loadBit(9));
    // Compared whole: the warning is printed once for the file, not once for each bad line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Preset warning: " + named.toStdString() + "\n");
    EXPECT_EQ(postedTexts(), Texts{ kept });

    write(Cfileio::sceneFilename(0), text);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fileio.loadSceneAndBit(0, 9));
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Preset warning: "), 0u);
    // Scene 0 and the snippet both go with their headers, and together they are posted as a single
    // text.
    EXPECT_EQ(postedTexts(), Texts{ kept + kept });

    const juce::File elsewhere = settings_folder().getSiblingFile("user.scn");
    ASSERT_TRUE(elsewhere.replaceWithData(text.data(), text.size()));
    juce::String leftOut;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fileio.loadScene2settings(elsewhere.getFullPathName().toRawUTF8(), &leftOut));
    testing::internal::GetCapturedStdout();
    // The caller gets the message without the "Preset warning: " in front. Only the path differs
    // from the snippet's message, so the part from the first colon and space on is reused.
    EXPECT_EQ(leftOut, elsewhere.getFullPathName() + named.fromFirstOccurrenceOf(": ", true, false));
    // The header is left out on this way in, as it is for the numbered scenes other than 0.
    EXPECT_EQ(postedTexts(), Texts{ good + after });

    testing::internal::CaptureStdout();
    // The message is the return value here, and the header is posted along with the good lines.
    leftOut = fileio.loadPresetFile(elsewhere.getFullPathName().toRawUTF8(), root);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(leftOut.endsWith("lines 3 and 5 left out (a quote left open or inside a text, over 512 bytes, or a "
                                 "control byte in it)"));
    EXPECT_EQ(postedTexts(), Texts{ kept });

    // A file whose lines are all good is named nowhere.
    write(Cfileio::sceneFilename(5), header("\"S\"") + good);
    testing::internal::CaptureStdout();
    // The string still holds the message of the previous load, so finding it empty shows that a
    // load without bad lines clears it.
    ASSERT_TRUE(fileio.loadScene(5, &leftOut));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(leftOut.isEmpty());
    // Takes the last text from the queue and releases its block.
    postedTexts();
}

TEST_F(FileLayer, ScenesThatCannotBeLoaded)
{
    // Starts at 0, so that a refused load which takes an undo point would be noticed below.
    local->undopoint->setInt(0);
    settle();
    // In turn: a scene without a file, numbers outside 0 to 99, an empty and a null path, a
    // folder, and a path that is not absolute.
    EXPECT_FALSE(fileio.loadScene(4));
    EXPECT_FALSE(fileio.loadScene(-1));
    EXPECT_FALSE(fileio.loadScene(100));
    EXPECT_FALSE(fileio.loadScene2settings(""));
    EXPECT_FALSE(fileio.loadScene2settings(nullptr));
    EXPECT_FALSE(fileio.loadScene2settings(settings_folder().getFullPathName().toRawUTF8()));
    EXPECT_FALSE(fileio.loadScene2settings("relative.scn"));
    EXPECT_EQ(local->undopoint->value, 0);
    EXPECT_TRUE(postedTexts().empty());

    // A header alone leaves an empty text: nothing to apply.
    write(Cfileio::sceneFilename(4), header("\"Only\""));
    // The load succeeds although nothing is posted, so callers cannot take true to mean that
    // values were sent.
    EXPECT_TRUE(fileio.loadScene(4));
    EXPECT_TRUE(postedTexts().empty());
    write(Cfileio::sceneFilename(4), "#4.0# no newline at all");
    // Without a newline the whole text counts as the header line, and no body is left.
    EXPECT_TRUE(fileio.loadScene(4));
    EXPECT_TRUE(postedTexts().empty());
}

// What -f, Load scene file and every whole-file read meet in the wild: only
// a regular file of a scene's size is read, and nothing of another is taken
// or waited for (a pipe would block the open, a device never ends).
TEST_F(FileLayer, OnlyRegularFilesOfASceneSizeAreRead)
{
    const juce::File away = settings_folder().getSiblingFile("inputs");
    away.deleteRecursively();
    ASSERT_TRUE(away.createDirectory());
    const auto path = [&away](const char* name) { return away.getChildFile(name).getFullPathName().toStdString(); };
    ASSERT_EQ(mkfifo(path("pipe.scn").c_str(), 0600), 0);
    // Sparse: as large as a video file, without the disk.
    ASSERT_TRUE(away.getChildFile("huge.scn").create());
    // 3 << 30 is 3221225472 bytes, more than a signed 32-bit size can hold; the LL keeps the shift
    // itself from overflowing.
    ASSERT_EQ(truncate(path("huge.scn").c_str(), 3LL << 30), 0);
    // Ends in the middle of a quoted name, as a file does whose copying was broken off.
    const std::string body = "/ch/01/config \"Cut\" 1 RD 1\n/ch/02/config \"Lo";
    // One byte over the limit, the smallest size that has to be refused.
    const std::string oneOver(static_cast<size_t>(Cfileio::fileMax) + 1, '#');
    ASSERT_TRUE(away.getChildFile("over.scn").replaceWithData(oneOver.data(), oneOver.size()));
    // Header, filler and the final newline add up to exactly fileMax, the largest size that is
    // still read.
    const std::string full = header("\"Full\"") + std::string(Cfileio::fileMax - Cfileio::headerSize - 1, '#') + "\n";
    ASSERT_TRUE(away.getChildFile("full.scn").replaceWithData(full.data(), full.size()));
    ASSERT_TRUE(away.getChildFile("truncated.scn").replaceWithText(header("\"Cut\"") + body));
    // The link has an ordinary name but leads to a device: what counts is the file it points to.
    ASSERT_TRUE(juce::File("/dev/zero").createSymbolicLink(away.getChildFile("zero.scn"), true));
    const struct
    {
        std::string path;
        bool read;
    } cases[] = {
        { "/dev/zero", false },        { "/dev/urandom", false },   { path("zero.scn"), false },
        { path("pipe.scn"), false },   { away.getFullPathName().toStdString(), false },
        { path("huge.scn"), false },   { path("over.scn"), false }, { path("full.scn"), true },
        // Cut short, it gives what it holds.
        { path("truncated.scn"), true },
    };
    for (const auto& c : cases)
    {
        // Set back for each row, because a successful row before it has left the undo point set.
        local->undopoint->setInt(0);
        settle();
        EXPECT_EQ(fileio.loadScene2settings(c.path.c_str()), c.read) << c.path;
        EXPECT_EQ(local->undopoint->value != 0, c.read) << c.path;
        const Texts posted = postedTexts();
        EXPECT_EQ(posted.size(), c.read ? 1u : 0u) << c.path;
        juce::MemoryBlock data;
        EXPECT_EQ(fileio_readWhole(juce::File(c.path), Cfileio::fileMax, data), c.read) << c.path;
        // A refusal leaves the block empty, so no part of a refused file can be used by mistake; a
        // file that is read comes complete.
        EXPECT_EQ(data.getSize(), c.read ? juce::File(c.path).getSize() : 0) << c.path;

        // Nor are they copied, as an imported companion or library preset.
        testing::internal::CaptureStdout();
        // The last two arguments tell for source and target whether the path is absolute; the
        // target here is a name in the settings folder.
        EXPECT_EQ(fileio.copyFile(c.path.c_str(), Cfileio::sceneFilename(6), true, false), c.read) << c.path;
        // A refused copy says so on standard output, and one that works prints nothing.
        EXPECT_EQ(testing::internal::GetCapturedStdout().empty(), c.read) << c.path;
        // Removed again, so that each row copies to a place where no file stands.
        file(Cfileio::sceneFilename(6)).deleteFile();
    }
    // Neither reading a whole file nor copying one posts anything for the tree.
    EXPECT_EQ(postedTexts().size(), 0u);

    // In the settings folder a pipe in place of a stored file reads as
    // nothing, where opening it would wait for a writer for ever.
    write(Cfileio::sceneFilename(7), "");
    // The write was needed only to create the folder; the file has to go, since mkfifo fails where
    // a file exists.
    file(Cfileio::sceneFilename(7)).deleteFile();
    ASSERT_EQ(mkfifo(file(Cfileio::sceneFilename(7)).getFullPathName().toRawUTF8(), 0600), 0);
    // Starts at a length other than 0, so the 0 afterwards shows that sceneToCopy itself gave up
    // the old content.
    fileio.worklen = 5;
    fileio.sceneToCopy(7);
    EXPECT_EQ(fileio.worklen, 0);
    EXPECT_FALSE(fileio.getSceneHeader(7));
    EXPECT_FALSE(fileio.loadScene(7));
    char buffer[16];
    EXPECT_EQ(fileio.fileToBuffer(Cfileio::sceneFilename(7), buffer, sizeof buffer), 0);
    away.deleteRecursively();
}

TEST_F(FileLayer, OldFormatSceneAdaptsTheConsoleFirst)
{
    // The first and the last effects return stand for the whole row of them.
    for (Cchannel* fxrtn : { root->fxrtns[0], root->fxrtns[7] })
        fxrtn->eq->on->setInt(1);
    // The fourth output block gets the first block's value, so that only a real reset can bring
    // back the order expected below.
    root->config->routing->blocks[Croutingcfg::OUT_FIRST + 3]->setString("OUT1-4", 6);
    write(Cfileio::sceneFilename(2), "#1.0 1 \"x\"\n/ch/01/mix ON\n");
    ASSERT_TRUE(fileio.loadScene(2));
    // Only the lines behind the old header are posted. The effects returns and the output blocks
    // are changed directly in the console tree, and the checks below find them there.
    EXPECT_EQ(postedTexts(), Texts{ "/ch/01/mix ON\n" });
    EXPECT_EQ(root->fxrtns[0]->eq->on->value, 0);
    EXPECT_EQ(root->fxrtns[7]->eq->on->value, 0);
    const char* const outputs[] = { "OUT1-4", "OUT5-8", "OUT9-12", "OUT13-16" };
    for (int b = 0; b < 4; ++b)
        EXPECT_STREQ(root->config->routing->blocks[Croutingcfg::OUT_FIRST + b]->getStringRef(), outputs[b]);
}

TEST_F(FileLayer, SnippetsGoWholeAndOldOnesAreRefused)
{
    local->undopoint->setInt(0);
    const std::string text = header("\"Bit\" 1 1 0 0 1") + "/ch/01/mix OFF\n/-stat/selidx 4\n/ch/01/../../-prefs 1\n";
    write(Cfileio::bitFilename(9), text);
    ASSERT_TRUE(fileio.loadBit(9));
    // Snippets keep their header in the posted text. The /-stat line and the path that climbs up
    // to /-prefs are left out, as they are for scenes.
    EXPECT_EQ(postedTexts(), Texts{ header("\"Bit\" 1 1 0 0 1") + "/ch/01/mix OFF\n" });

    // An old-format scene is adapted, but a snippet of that format is refused altogether and posts
    // nothing.
    write(Cfileio::bitFilename(9), "#1.0 \"old\"\n/ch/01/mix OFF\n");
    EXPECT_FALSE(fileio.loadBit(9));
    EXPECT_FALSE(fileio.loadBit(10));
    EXPECT_TRUE(postedTexts().empty());
    EXPECT_EQ(local->undopoint->value, 0) << "snippets take no undo point";
}

TEST_F(FileLayer, WorkCopiesReadAtMostTheBuffer)
{
    // A file that is missing leaves the work buffer's length alone, whereas one that was found but
    // gave nothing sets it to 0.
    fileio.worklen = 77;
    fileio.sceneToCopy(8);
    EXPECT_EQ(fileio.worklen, 77) << "no such file";
    std::string lines;
    // Lines of 60 bytes, newline included, up to 120000 bytes, which is more than the work buffer
    // takes.
    while (lines.size() < 120000)
        lines += std::string(59, 'x') + "\n";
    write(Cfileio::sceneFilename(8), lines);
    fileio.sceneToCopy(8);
    // The integer division counts the lines that fit and the multiplication turns them back into
    // bytes. A line cut at the end of the buffer would otherwise be kept as if it were complete.
    EXPECT_EQ(fileio.worklen, Cfileio::workSize / 60 * 60) << "the whole lines that fit";
    write(Cfileio::sceneFilename(8), std::string(120000, 'x'));
    fileio.sceneToCopy(8);
    EXPECT_EQ(fileio.worklen, 0) << "one line longer than the buffer is left out whole";
    write(Cfileio::bitFilename(8), "short");
    fileio.bitToCopy(8);
    // The last line needs no newline to be kept as long as the buffer did not cut it.
    EXPECT_EQ(fileio.worklen, 5);
    EXPECT_EQ(std::string(fileio.buffer.get(), 5), "short");

    char small[8];
    // The five bytes of "short" do not fit into 4, so the only line is cut and nothing remains;
    // with room for 8 all five are read.
    EXPECT_EQ(fileio.fileToBuffer(Cfileio::bitFilename(8), small, 4), 0) << "a cut line is not kept";
    EXPECT_EQ(fileio.fileToBuffer(Cfileio::bitFilename(8), small, 8), 5);
    EXPECT_EQ(fileio.fileToBuffer(Cfileio::bitFilename(50), small, 4), 0);
    // An empty name reads as nothing, the same as a name without a file.
    EXPECT_EQ(fileio.fileToBuffer("", small, 4), 0);
}

TEST_F(FileLayer, ClearPreset)
{
    write(Cfileio::sceneFilename(1), "x");
    EXPECT_TRUE(fileio.clearPreset(Cfileio::sceneFilename(1)));
    EXPECT_FALSE(file(Cfileio::sceneFilename(1)).exists());
    EXPECT_TRUE(fileio.clearPreset(Cfileio::sceneFilename(1))) << "never there counts as gone";
    ASSERT_TRUE(file(".R60-Edit/Kshow/dir").createDirectory());
    // Only files are cleared. A folder of that name is refused and stays, and so is the empty name
    // that a slot out of range produces.
    EXPECT_FALSE(fileio.clearPreset(".R60-Edit/Kshow/dir"));
    EXPECT_TRUE(file(".R60-Edit/Kshow/dir").isDirectory());
    EXPECT_FALSE(fileio.clearPreset(""));
}

// A save while writes are cut short after 1000 bytes.
static bool saveWithSizeLimit(const Cfileio& fileio, const std::string& name, const std::string& text)
{
    // The limit ends with this function, after the save has returned and before the caller reads
    // files back or the test prints anything.
    const FileSizeLimit limit(1000);
    return fileio.savePreset(name.c_str(), text.data(), static_cast<int>(text.size()), false);
}

// A save replaces the whole file or leaves the old one: a write cut short
// must not put a part of the new text in its place, and no temporary file
// stays beside it.
TEST_F(FileLayer, SavePresetReplacesTheWholeFileOrNothing)
{
    // The names live in one buffer of the file layer's.
    const std::string nameText = Cfileio::getPresetFilename(0, 7);
    const std::string otherText = Cfileio::getPresetFilename(0, 8);
    const char* const name = nameText.c_str();
    const char* const other = otherText.c_str();
    const juce::File folder = file(name).getParentDirectory();
    // Counts the files beside the target, which is how a forgotten temporary file would show.
    const auto filesInFolder = [&] { return folder.getNumberOfChildFiles(juce::File::findFiles, "*"); };
    const std::string first = "#2.0# 8 \"Kick\"\nfirst\n";
    const std::string longer(3000, 'x');

    // Into a folder that does not exist yet, then over the file.
    ASSERT_TRUE(fileio.savePreset(name, first.data(), static_cast<int>(first.size()), false));
    EXPECT_EQ(contentOf(name), first);
    ASSERT_TRUE(fileio.savePreset(name, longer.data(), static_cast<int>(longer.size()), false));
    EXPECT_EQ(contentOf(name), longer);
    EXPECT_EQ(filesInFolder(), 1);
    // The process mask can be read only by setting it, so it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat s{};
    ASSERT_EQ(stat(file(name).getFullPathName().toRawUTF8(), &s), 0);
    // The file gets the rights an ordinary new file would have: with a mask of 022 that is 0644,
    // with 077 it is 0600. A temporary file moved into place could easily bring narrower rights
    // along.
    EXPECT_EQ(s.st_mode & 0777, 0644 & ~mask);

    // A write cut short keeps the old content, and a new file is not made.
    const std::string cut(2000, 'y');
    // 2000 bytes against a limit of 1000, so the write fails halfway. The 3000 bytes of the old
    // file have to be there untouched.
    EXPECT_FALSE(saveWithSizeLimit(fileio, name, cut));
    EXPECT_EQ(contentOf(name), longer);
    EXPECT_EQ(filesInFolder(), 1) << "no temporary file left";
    // The new text is far below the limit, so saving works again over the same file once the
    // failed attempt is past.
    EXPECT_TRUE(saveWithSizeLimit(fileio, name, first)) << "a short one still passes";
    EXPECT_EQ(contentOf(name), first);
    // No file stood here before, so a failed save must leave none behind.
    EXPECT_FALSE(saveWithSizeLimit(fileio, other, cut));
    EXPECT_FALSE(file(other).exists());
    EXPECT_EQ(filesInFolder(), 1);

    // An empty save deletes the file; a folder in the file's place is refused.
    EXPECT_TRUE(fileio.savePreset(name, first.data(), 0, false));
    EXPECT_FALSE(file(name).exists());
    ASSERT_TRUE(file(name).createDirectory());
    // The folder must still be there after the refusal; the save may not clear it away to make
    // room.
    EXPECT_FALSE(fileio.savePreset(name, first.data(), static_cast<int>(first.size()), false));
    EXPECT_TRUE(file(name).isDirectory());
    EXPECT_FALSE(fileio.savePreset("", first.data(), static_cast<int>(first.size()), false));
}

TEST_F(FileLayer, CopyFile)
{
    const juce::File away = settings_folder().getSiblingFile("away");
    const std::string source = away.getChildFile("Gala.003.scn").getFullPathName().toStdString();
    write(Cfileio::sceneFilename(3), "scene three");

    // Into a folder that does not exist yet; the target carries the time of
    // the copy.
    const juce::Time before = juce::Time::getCurrentTime() - juce::RelativeTime::seconds(2);
    ASSERT_TRUE(fileio.copyFile(Cfileio::sceneFilename(3), source.c_str(), false, true));
    EXPECT_EQ(juce::File(source).loadFileAsString(), "scene three");
    EXPECT_GE(juce::File(source).getLastModificationTime(), before);
    EXPECT_EQ(away.getNumberOfChildFiles(juce::File::findFiles, "*"), 1) << "no temporary file left";

    // An empty source is reported and the target kept.
    write(Cfileio::sceneFilename(4), "");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(fileio.copyFile(Cfileio::sceneFilename(4), source.c_str(), false, true));
    EXPECT_FALSE(fileio.copyFile(Cfileio::sceneFilename(5), source.c_str(), false, true));
    // An empty source and a missing one give the same message, one line for each call.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Preset warning: file has no valid data!\nPreset warning: file has no valid data!\n");
    EXPECT_EQ(juce::File(source).loadFileAsString(), "scene three");

    // The same file under another name is not copied onto itself.
    const juce::File link = away.getChildFile("link.scn");
    ASSERT_TRUE(juce::File(source).createSymbolicLink(link, true));
    // Source and target are the same file by way of the link. Writing the target would destroy
    // what is being read, so the copy is skipped and reported as done.
    EXPECT_TRUE(fileio.copyFile(link.getFullPathName().toRawUTF8(), source.c_str(), true, true));
    EXPECT_EQ(juce::File(source).loadFileAsString(), "scene three");
    // Names equal but for letter case are two files here.
    const std::string upper = away.getChildFile("GALA.003.SCN").getFullPathName().toStdString();
    // Comparing the two names without regard to case would take this for a copy onto itself and
    // skip it.
    EXPECT_TRUE(fileio.copyFile(source.c_str(), upper.c_str(), true, true));
    EXPECT_EQ(juce::File(upper).loadFileAsString(), "scene three");

    // A copy cut short by a full disk fails and leaves the old target, with
    // no temporary file beside it.
    write(Cfileio::sceneFilename(6), std::string(3000, 'z'));
    {
        // The block around it lifts the limit before the target is read again.
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(fileio.copyFile(Cfileio::sceneFilename(6), source.c_str(), false, true));
    }
    EXPECT_EQ(juce::File(source).loadFileAsString(), "scene three");
    // The source, the link to it and the upper-case copy make three.
    EXPECT_EQ(away.getNumberOfChildFiles(juce::File::findFiles, "*"), 3) << "no temporary file left";
    away.deleteRecursively();
}

TEST_F(FileLayer, NodeFilesRoundTrip)
{
    const juce::File bank = settings_folder().getSiblingFile("strip.bnk");
    root->strips[4]->config->nameText->setString("Keys", 4);
    // The length of the strip's own path and the slash behind it are cut off each line, which
    // leaves paths that begin at "config" and fit other strips as well.
    const int cut = root->strips[4]->pathlen + 1;
    ASSERT_TRUE(fileio.saveNode2File(bank.getFullPathName().toRawUTF8(), root->strips[4]->config, cut));
    const std::string saved = bank.loadFileAsString().toStdString();
    EXPECT_EQ(saved.rfind("config \"Keys\"", 0), 0u) << saved;

    // The added line tries to climb from the strip up to the preferences; it has to be left out
    // while the saved lines pass.
    ASSERT_TRUE(bank.replaceWithText(saved + "../../-prefs/remote 1\n", false, false, "\n"));
    fileio.loadPresetFile(bank.getFullPathName().toRawUTF8(), root->strips[9]);
    // Saved from strip 4 and loaded for strip 9: the text is posted unchanged, and its target
    // decides where the shortened paths lead.
    EXPECT_EQ(postedTexts(root->strips[9]), Texts{ saved });
    fileio.loadPresetFile("/no/such/file", root->strips[9]);
    EXPECT_TRUE(postedTexts().empty());
    bank.deleteFile();
}
} // namespace
