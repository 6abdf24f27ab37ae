// The file layer: where the editor's files live, the one work buffer through
// which scene and snippet texts pass, and the few file operations the show,
// library and effects pages and the command line use. Every relative name is
// appended to the base folder, the user's application-data folder followed
// by "/", so ".R60-Edit/..." names a file in the settings folder.
//
// Scene, snippet and library slot files begin with a 128-byte header line:
// "#4.0#", a blank, the entry node's values in the text line format, blanks
// up to byte 126 and a newline at byte 127. Older files begin "#1." (values
// from byte 2) or another "#" line such as "#2.0#" (values from byte 5).
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class Cnode;
class Cparam;

// The three name buffers of the layer: the scene and snippet files and the
// library slot file last composed. Callers compose a slot name here before
// fileToBuffer.
extern char scenename[];
extern char bitname[];
extern char filename[];

class Cfileio
{
public:
    static constexpr int workSize = 100000;
    static constexpr int headerSize = 128;
    static constexpr int entries = 100; // scenes, snippets and slots of one library
    // The largest scene, snippet or preset file read whole: the work buffer
    // and a header line, more than any writer of ours makes.
    static constexpr int fileMax = workSize + headerSize;

    Cfileio();
    Cfileio(const Cfileio&) = delete;
    Cfileio& operator=(const Cfileio&) = delete;

    // Names below the base folder; empty for a number outside 0-99 or a
    // library type outside 0-2. Composed in scenename, bitname and filename.
    static const char* sceneFilename(int scene);
    static const char* bitFilename(int snippet);
    static const char* getPresetFilename(int type, unsigned int slot);

    // Writes the header line of entry (a scene, snippet or library slot
    // node) over the first 128 bytes of buffer.
    static void composeHeader(Cnode* entry, char* buffer);
    // Adapts the console state before an old-format scene is applied: the
    // effects returns lose their equaliser, the output blocks get their
    // own outputs.
    static void initForV1();

    // One read of at most capacity bytes of a file below the base folder;
    // the count read, 0 when there is nothing to read. No terminator added.
    int fileToBuffer(const char* name, char* destination, int capacity) const;
    // Scene (snippet) file into the work buffer; the work length becomes the
    // count read, 0 when the file cannot be read, and stays when there is
    // no such file.
    void sceneToCopy(int scene);
    void bitToCopy(int snippet);
    // The whole console state in the text line format into the work buffer
    // from byte headerSize on, for a scene file; the work length becomes
    // where it ends.
    void stateToWork();

    // Replaces the whole content of the file (relative to the base folder
    // unless absolute) with size bytes of data, creating the file and its
    // missing folders first. The new content is written beside the file and
    // then takes its place, so a failed write leaves the old content. False
    // when the name is empty, names a folder or the write fails.
    bool savePreset(const char* name, const void* data, int size, bool absolute) const;
    // Writes node's subtree as text lines (paths cut by cut characters), no
    // header line.
    bool saveNode2File(const char* file, Cnode* node, int cut) const;
    // Deletes the file; true when it does not exist afterwards.
    bool clearPreset(const char* name) const;
    // Copies source to target through a file beside the target that then
    // takes its place; true when the target exists afterwards and carries
    // the time of the copy. An empty or unreadable source is reported and
    // leaves the target alone; so does a source that is no regular file or
    // larger than fileMax.
    bool copyFile(const char* source, const char* target, bool sourceAbsolute, bool targetAbsolute) const;

    // Header of editor-show scene scene (work length 1-99999 only) written
    // over the work buffer, which is then stored as the scene file; false
    // when nothing was stored.
    bool saveScene(int scene);
    bool saveBit(int snippet);

    // Header line of a stored file into its node; false when the file does
    // not begin with "#".
    bool getPresetHeader(int type, int slot);
    bool getSceneHeader(int scene);
    // The same for a snippet; false also for an old-format snippet.
    bool getBitHeader(int snippet);

    // Loads stored scene scene into the console state: uploaded while the
    // console is connected, a text block for the tree otherwise. Scenes from
    // 1 on pass the recall safes; scene 0 is taken whole. True when the file
    // was read: a regular file of at most fileMax bytes.
    // A file with lines that are left out (textline_next) is named on
    // standard output; leftOut, when given, takes that message ("" for
    // none), for a caller that shows it on screen.
    bool loadScene(int scene, juce::String* leftOut = nullptr);
    // The same for a scene-format file anywhere (an absolute path, taken as
    // its bytes), always through the recall safes of scene 0.
    bool loadScene2settings(const char* path, juce::String* leftOut = nullptr);
    // Stored snippet, whole; false for an old-format snippet.
    bool loadBit(int snippet);
    // Scene scene through its recall safes (whole for scene 0) followed by
    // the whole of snippet snippet, applied as one text, so that the
    // snippet's values win. Both files are read and checked first: false,
    // and nothing taken or changed, when either cannot be read or the
    // snippet is of the old format.
    bool loadSceneAndBit(int scene, int snippet);
    // A whole file as a text block for target. announce, when given, is
    // notified once the block is applied, or at once when nothing was read.
    // relativeOnly also refuses lines with an absolute path, for files that
    // must change nothing but their target. Returns the message that names
    // the file's lines left out ("" for none), which standard output has.
    juce::String loadPresetFile(const char* file, Cnode* target, Cparam* announce = nullptr,
                                bool relativeOnly = false) const;

    const juce::String basefolder;
    const std::unique_ptr<char[]> buffer; // the work buffer, workSize bytes
    int worklen = 0;

private:
    juce::File resolve(const char* name, bool absolute) const;
    void readToWork(const char* name);
    bool saveWork(const char* name, Cnode* entry);
    bool loadStoredScene(const char* path, int scene, bool whole, juce::String* leftOut);
};

// Names file and the numbers of the lines of its text that the readers leave
// out (textline_next) on standard output, as the file layer's warnings go;
// returns that message, "" when every line is taken.
juce::String fileio_reportLeftOut(const juce::String& file, const char* text, int length);

// Why a line is left out, as the messages say it, and the title of the
// message on screen for a file the user opened.
extern const char* const fileio_leftOutWhy;
extern const char* const fileio_leftOutTitle;

// Lines of a file text that no file may set: a path with a "." or ".."
// segment (it would climb out of the node the text is for) or a segment
// beginning with "-" (the editor's own state). line starts at the line's
// first character and ends at its first control character.
bool fileio_lineRefused(const char* line);

// Reads the whole of a regular file of at most maxSize bytes into data.
// False, and nothing read, for anything else: no file, a folder, a device or
// a pipe (which never end or block), a larger file.
bool fileio_readWhole(const juce::File& file, juce::int64 maxSize, juce::MemoryBlock& data);

// Writes data to a hidden file beside file, named as the framework names its
// temporary files ("_temp", hexadecimal digits), and renames it over file.
// False when any step fails; the old file is then left as it was and the
// hidden file removed. The folder must exist.
bool fileio_replaceWhole(const juce::File& file, const void* data, size_t size);
