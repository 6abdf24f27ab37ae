#include "fileio.h"

#include "application.h"
#include "local.h"
#include "preset.h"
#include "root.h"
#include "settings.h"
#include "utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

char scenename[] = ".R60-Edit/Kshow/scene.000";
char bitname[] = ".R60-Edit/Kshow/snippet.000";
char filename[32] = ".R60-Edit/Klib/libchan.001";
const char* const fileio_leftOutWhy = "a quote left open or inside a text, over 512 bytes, or a control byte in it";
const char* const fileio_leftOutTitle = "Some lines of the file were left out...";

namespace
{
const char* const libraryNames[3] = { ".R60-Edit/Klib/libchan", ".R60-Edit/Klib/libfx", ".R60-Edit/Klib/librout" };

// The last four characters of a name buffer become "." and the number.
template <size_t N> const char* numbered(char (&name)[N], int n)
{
    if (n < 0 || n >= Cfileio::entries)
        return "";
    std::snprintf(name + N - 5, 5, ".%03d", n);
    return name;
}

bool isOldFormat(const char* text, size_t length)
{
    return length >= 3 && text[0] == '#' && text[1] == '1' && text[2] == '.';
}

// Only a regular file is ever opened: a device or a pipe may never end, and
// opening a pipe blocks until someone writes to it.
bool isRegular(const juce::File& file)
{
    struct stat s{};
    return file != juce::File() && stat(file.getFullPathName().toRawUTF8(), &s) == 0 && S_ISREG(s.st_mode);
}

// The header line of a stored file as a terminated text: at most 128 bytes,
// cut at its line end so that nothing of the body is taken for a value.
using Theader = char[Cfileio::headerSize + 1];
bool readHeader(const juce::File& file, Theader& header)
{
    if (!isRegular(file))
        return false;
    juce::FileInputStream in(file);
    const int n = in.openedOk() ? in.read(header, Cfileio::headerSize) : 0;
    if (n <= 0)
        return false;
    header[n] = 0;
    header[std::strcspn(header, "\r\n")] = 0;
    return header[0] == '#';
}

void parseHeader(Cnode* node, const char* header)
{
    const size_t length = std::strlen(header);
    int position = static_cast<int>(std::min<size_t>(isOldFormat(header, length) ? 2 : 5, length));
    node->updateFromStringPos(header, position);
}

// fileio_readWhole for a path of any bytes.
bool fileio_readWholeAt(const char* path, juce::int64 maxSize, juce::MemoryBlock& data)
{
    data.reset();
    // Without blocking, so that a pipe nobody writes to is opened, seen and
    // refused.
    const int in = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat s{};
    bool ok = fstat(in, &s) == 0 && S_ISREG(s.st_mode) && s.st_size <= maxSize;
    const auto limit = static_cast<size_t>(maxSize);
    // Room for one byte more than the file had: a second read then finds its
    // end, and a byte past the limit tells a file that grew since.
    size_t room = ok ? static_cast<size_t>(s.st_size) + 1 : 0;
    size_t size = 0;
    while (ok)
    {
        data.setSize(room);
        const ssize_t got = read(in, static_cast<char*>(data.getData()) + size, room - size);
        if (got == 0)
            break;
        if (got < 0)
        {
            ok = errno == EINTR;
            continue;
        }
        size += static_cast<size_t>(got);
        ok = size <= limit;
        if (size == room)
            room = std::min(2 * room, limit + 1);
    }
    close(in);
    data.setSize(ok ? size : 0);
    return ok;
}

// A whole file of at most Cfileio::fileMax bytes as a new char[] with a
// terminator after its bytes, so that a line filter never reads past the
// end, and room for extra bytes more and the line end filterLines may give
// the last line; null when it cannot be read. A file that has lines the
// readers leave out is named on standard output, the message in leftOut.
char* readWhole(const char* path, int& size, int extra = 0, juce::String* leftOut = nullptr)
{
    juce::MemoryBlock data;
    if (!fileio_readWholeAt(path, Cfileio::fileMax, data))
        return nullptr;
    size = static_cast<int>(data.getSize());
    auto* text = new char[static_cast<size_t>(size) + 2 + static_cast<size_t>(extra)];
    std::memcpy(text, data.getData(), static_cast<size_t>(size));
    text[size] = 0;
    const juce::String message = fileio_reportLeftOut(utf8_toString(path, std::strlen(path)), text, size);
    if (leftOut != nullptr)
        *leftOut = message;
    return text;
}

char* readWhole(const juce::File& file, int& size, int extra = 0)
{
    return readWhole(file.getFullPathName().toRawUTF8(), size, extra);
}

// Drops lines in place and returns the length left; the lines left end in a
// line feed each. With the recall safes the header line goes, blank lines
// and leading blanks go, and every line passes scenes_checkLine of scene;
// without them the text stays as it was but for the refused lines. Lines
// the readers leave out (textline_next) go in any case, and so does every
// line whose path fileio_lineRefused refuses; relativeOnly also drops the
// lines with an absolute path.
int filterLines(char* text, int length, int scene, bool recallSafes, bool relativeOnly = false)
{
    int in = 0;
    int out = 0;
    if (recallSafes)
    {
        textline_next(text, length, in);
        if (in >= length)
            return 0;
    }
    while (in < length)
    {
        Ttextline line = textline_next(text, length, in);
        int first = 0;
        while (first < line.length && (line.start[first] == ' ' || line.start[first] == '\t'))
            ++first;
        if (!line.good || (recallSafes && first == line.length) || (line.content && fileio_lineRefused(line.start + first)) ||
            (relativeOnly && line.start[first] == '/'))
            continue;
        if (recallSafes)
        {
            line.start += first;
            line.length -= first;
        }
        // The line moves down to out (never past its own place) and ends
        // in a line feed, where its own line end stood.
        std::memmove(text + out, line.start, static_cast<size_t>(line.length));
        text[out + line.length] = '\n';
        const bool drop = recallSafes && app_hooks.checkSceneLine != nullptr &&
                          app_hooks.checkSceneLine(scene, text + out + (text[out] == '/' ? 1 : 0));
        if (!drop)
            out += line.length + 1;
    }
    text[out] = 0;
    return out;
}

bool sameFile(const juce::File& a, const juce::File& b)
{
    struct stat sa{};
    struct stat sb{};
    return stat(a.getFullPathName().toRawUTF8(), &sa) == 0 && stat(b.getFullPathName().toRawUTF8(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The target takes the source's content through a file beside it. The
// framework's copy takes a write cut short (a full disk) for a whole one
// and puts the cut copy in the target's place.
bool copyThroughTemporary(const juce::File& source, const juce::File& target)
{
    juce::MemoryBlock content;
    return target.getParentDirectory().createDirectory() && fileio_readWhole(source, Cfileio::fileMax, content) &&
           fileio_replaceWhole(target, content.getData(), content.getSize());
}
} // namespace

// Plain system calls: the framework's temporary file costs about 20 of them
// a file (and renames a file whose write failed over the target), and a
// first start writes over a hundred factory presets before the window's
// first paint.
bool fileio_replaceWhole(const juce::File& target, const void* data, size_t size)
{
    static std::atomic<uint32_t> next{ static_cast<uint32_t>(getpid()) * 2654435761u };
    const juce::String stem =
        target.getSiblingFile("." + target.getFileNameWithoutExtension() + "_temp").getFullPathName();
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const juce::String temporary =
            stem + juce::String::toHexString(static_cast<int>(next.fetch_add(0x9e3779b9u))) + target.getFileExtension();
        const int fd = open(temporary.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        const bool written = writeAll(fd, static_cast<const char*>(data), size);
        if (close(fd) == 0 && written && rename(temporary.toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
            return true;
        unlink(temporary.toRawUTF8());
        return false;
    }
    return false;
}

bool fileio_readWhole(const juce::File& file, juce::int64 maxSize, juce::MemoryBlock& data)
{
    return fileio_readWholeAt(file.getFullPathName().toRawUTF8(), maxSize, data);
}

juce::String fileio_reportLeftOut(const juce::String& file, const char* text, int length)
{
    const std::vector<int> lines = textline_leftOut(text, length);
    if (lines.empty())
        return {};
    const juce::String message = file + (lines.size() == 1 ? ": line " : ": lines ") +
                                 juce::String(textline_numbers(lines)) + " left out (" + fileio_leftOutWhy + ")";
    Preset::alert_show_warning(message.toRawUTF8());
    return message;
}

int fileio_readLines(const juce::File& file, char* into, int capacity, juce::String* leftOut)
{
    juce::FileInputStream in(file);
    if (!in.openedOk() || capacity <= 0)
        return 0;
    int count = std::max(0, in.read(into, capacity));
    if (count < capacity || in.isExhausted())
        return count;
    // The capacity cut a line: it and what follows are left out whole.
    while (count > 0 && into[count - 1] != '\n' && into[count - 1] != '\r')
        --count;
    const int kept = static_cast<int>(std::count(into, into + count, '\n'));
    const juce::String message = file.getFullPathName() + ": the lines after line " + juce::String(kept) +
                                 " left out (the file is longer than " + juce::String(capacity) + " bytes)";
    Preset::alert_show_warning(message.toRawUTF8());
    if (leftOut != nullptr)
        *leftOut = message;
    return count;
}

bool fileio_lineRefused(const char* line)
{
    if (line[0] == '#')
        return false;
    const char* p = line[0] == '/' ? line + 1 : line;
    for (;;)
    {
        const char* segment = p;
        while (static_cast<unsigned char>(*p) > ' ' && *p != '/')
            ++p;
        const auto n = p - segment;
        if ((n == 1 && segment[0] == '.') || (n == 2 && segment[0] == '.' && segment[1] == '.') ||
            (n > 0 && segment[0] == '-'))
            return true;
        if (*p != '/')
            return false;
        ++p;
    }
}

Cfileio::Cfileio()
    : basefolder(settings_folder().getParentDirectory().getFullPathName() + "/"), buffer(new char[workSize])
{
}

const char* Cfileio::sceneFilename(int scene) { return numbered(scenename, scene); }

const char* Cfileio::bitFilename(int snippet) { return numbered(bitname, snippet); }

const char* Cfileio::getPresetFilename(int type, unsigned int slot)
{
    if (type < 0 || type > 2 || slot >= static_cast<unsigned int>(entries))
        return "";
    std::snprintf(filename, sizeof filename, "%s.%03u", libraryNames[type], slot + 1);
    return filename;
}

void Cfileio::composeHeader(Cnode* entry, char* out)
{
    char text[1024] = {};
    const int cut = entry->pathlen > 0 ? entry->pathlen - 1 : 0;
    const int end = entry->getAllParams(text, 4, cut, static_cast<int>(sizeof text));
    // The writer's newline goes; values that would reach byte 127 are cut.
    const int values = std::min(end >= 5 ? end - 1 : end, headerSize - 1);
    std::memcpy(out, text, static_cast<size_t>(values));
    std::memcpy(out, "#4.0#", 5);
    const int blanks = std::max(values, 5);
    std::memset(out + blanks, ' ', static_cast<size_t>(headerSize - 1 - blanks));
    out[headerSize - 1] = '\n';
}

void Cfileio::initForV1()
{
    if (root == nullptr)
        return;
    for (int k = 0; k < 8; ++k)
        root->fxrtns[k]->eq->on->setInt(0);
    const char* const outputs[4] = { "OUT1-4", "OUT5-8", "OUT9-12", "OUT13-16" };
    for (int b = 0; b < 4; ++b)
        root->config->routing->blocks[Croutingcfg::OUT_FIRST + b]->setString(outputs[b],
                                                                             static_cast<int>(std::strlen(outputs[b])));
}

juce::File Cfileio::resolve(const char* name, bool absolute) const
{
    if (name == nullptr || name[0] == 0)
        return {};
    const juce::String given = utf8_toString(name, std::strlen(name));
    const juce::String path = absolute ? given : basefolder + given;
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

int Cfileio::fileToBuffer(const char* name, char* destination, int capacity) const
{
    const juce::File file = resolve(name, false);
    if (!isRegular(file) || capacity <= 0)
        return 0;
    return fileio_readLines(file, destination, capacity);
}

void Cfileio::readToWork(const char* name)
{
    const juce::File file = resolve(name, false);
    if (!file.existsAsFile())
        return;
    if (!isRegular(file))
    {
        worklen = 0;
        return;
    }
    worklen = fileio_readLines(file, buffer.get(), workSize);
}

void Cfileio::sceneToCopy(int scene) { readToWork(sceneFilename(scene)); }

void Cfileio::bitToCopy(int snippet) { readToWork(bitFilename(snippet)); }

void Cfileio::stateToWork() { worklen = root->getAllParams(buffer.get(), headerSize, 0, workSize); }

bool Cfileio::savePreset(const char* name, const void* data, int size, bool absolute) const
{
    if (size < 0 || (data == nullptr && size > 0))
        return false;
    const juce::File file = resolve(name, absolute);
    if (file == juce::File() || file.isDirectory() || !file.getParentDirectory().createDirectory())
        return false;
    // Nothing to keep: the file goes, as an empty write always did.
    if (size == 0)
        return file.deleteFile();
    return fileio_replaceWhole(file, data, static_cast<size_t>(size));
}

bool Cfileio::saveNode2File(const char* file, Cnode* node, int cut) const
{
    if (node == nullptr)
        return false;
    const std::unique_ptr<char[]> text(new char[workSize]);
    const int size = node->getAllParams(text.get(), 0, cut, workSize);
    return savePreset(file, text.get(), size, true);
}

bool Cfileio::clearPreset(const char* name) const
{
    const juce::File file = resolve(name, false);
    if (file == juce::File() || file.isDirectory())
        return false;
    file.deleteFile();
    return !file.exists();
}

bool Cfileio::copyFile(const char* source, const char* target, bool sourceAbsolute, bool targetAbsolute) const
{
    const juce::File from = resolve(source, sourceAbsolute);
    // Larger than any file of ours: a copy would only fill the disk.
    if (!isRegular(from) || from.getSize() == 0 || from.getSize() > fileMax)
    {
        Preset::alert_show_warning("file has no valid data!");
        return false;
    }
    const juce::File to = resolve(target, targetAbsolute);
    if (to == juce::File())
        return false;
    const juce::Time now = juce::Time::getCurrentTime();
    // A copy that failed leaves the old target, which must not pass for
    // the copy.
    if (!sameFile(from, to) && !copyThroughTemporary(from, to))
        return false;
    return to.existsAsFile() && to.setLastModificationTime(now);
}

bool Cfileio::saveWork(const char* name, Cnode* entry)
{
    composeHeader(entry, buffer.get());
    if (worklen < 1 || worklen > workSize - 1)
        return false;
    return savePreset(name, buffer.get(), worklen, false);
}

bool Cfileio::saveScene(int scene)
{
    return root != nullptr && scene >= 0 && scene < entries &&
           saveWork(sceneFilename(scene), root->pcshow->showfile->scenes[scene]);
}

bool Cfileio::saveBit(int snippet)
{
    return root != nullptr && snippet >= 0 && snippet < entries &&
           saveWork(bitFilename(snippet), root->pcshow->showfile->snippets[snippet]);
}

bool Cfileio::getPresetHeader(int type, int slot)
{
    Theader header;
    if (root == nullptr || slot < 0)
        return false;
    if (!readHeader(resolve(getPresetFilename(type, static_cast<unsigned>(slot)), false), header))
        return false;
    parseHeader(root->libs->slots[type * entries + slot], header);
    return true;
}

bool Cfileio::getSceneHeader(int scene)
{
    Theader header;
    if (root == nullptr || local == nullptr || !readHeader(resolve(sceneFilename(scene), false), header))
        return false;
    Csceneentry* entry = root->pcshow->showfile->scenes[scene];
    if (!isOldFormat(header, std::strlen(header)))
    {
        parseHeader(entry, header);
        return true;
    }
    const Csceneentry_V1* old = local->scenes->spare;
    parseHeader(local->scenes->spare, header);
    const std::pair<Cparam*, const Cparam*> texts[] = { { entry->nameText, old->nameText }, { entry->notes, old->notes } };
    for (const auto& [to, from] : texts)
        to->setString(from->getStringRef(), static_cast<int>(std::strlen(from->getStringRef())));
    entry->safes->setInt(old->safes->value);
    return true;
}

bool Cfileio::getBitHeader(int snippet)
{
    Theader header;
    if (root == nullptr || !readHeader(resolve(bitFilename(snippet), false), header) ||
        isOldFormat(header, std::strlen(header)))
        return false;
    parseHeader(root->pcshow->showfile->snippets[snippet], header);
    return true;
}

bool Cfileio::loadStoredScene(const char* path, int scene, bool whole, juce::String* leftOut)
{
    int size = 0;
    char* text = readWhole(path, size, 0, leftOut);
    if (text == nullptr)
        return false;
    state_createUndoPoint();
    if (isOldFormat(text, static_cast<size_t>(size)))
        initForV1();
    app_sendNodeData(text, filterLines(text, size, scene, !whole));
    return true;
}

bool Cfileio::loadScene(int scene, juce::String* leftOut)
{
    return scene >= 0 && scene < entries &&
           loadStoredScene(resolve(sceneFilename(scene), false).getFullPathName().toRawUTF8(), scene, scene == 0,
                           leftOut);
}

// The path is taken as the bytes it is, never through the framework's
// strings, which take bytes for UTF-8 and change (or overrun on) a name that
// is none.
bool Cfileio::loadScene2settings(const char* path, juce::String* leftOut)
{
    return path != nullptr && path[0] == '/' && loadStoredScene(path, 0, false, leftOut);
}

bool Cfileio::loadBit(int snippet)
{
    int size = 0;
    char* text = snippet >= 0 && snippet < entries ? readWhole(resolve(bitFilename(snippet), false), size) : nullptr;
    if (text == nullptr)
        return false;
    if (isOldFormat(text, static_cast<size_t>(size)))
    {
        delete[] text;
        return false;
    }
    app_sendNodeData(text, filterLines(text, size, 0, false));
    return true;
}

juce::String Cfileio::loadPresetFile(const char* file, Cnode* target, Cparam* announce, bool relativeOnly) const
{
    int size = 0;
    juce::String leftOut;
    const juce::File resolved = resolve(file, true);
    char* text = target != nullptr ? readWhole(resolved.getFullPathName().toRawUTF8(), size, 0, &leftOut) : nullptr;
    if (text != nullptr)
        target->enqueueUpdateBlock(text, filterLines(text, size, 0, false, relativeOnly), true, announce);
    else if (announce != nullptr)
        announce->notify(announce);
    return leftOut;
}

bool Cfileio::loadSceneAndBit(int scene, int snippet)
{
    juce::MemoryBlock bit;
    if (scene < 0 || scene >= entries || !fileio_readWhole(resolve(bitFilename(snippet), false), fileMax, bit))
        return false;
    const int bitSize = static_cast<int>(bit.getSize());
    // Refused before the undo point and the adaptation of an old scene,
    // which would otherwise stay behind a recall that applies nothing.
    if (isOldFormat(static_cast<const char*>(bit.getData()), bit.getSize()))
        return false;
    // One buffer for both parts: the scene is filtered in place at its
    // start and the snippet follows whatever of the scene is left, with
    // room for the line end its filter may give its last line.
    int sceneSize = 0;
    char* text = readWhole(resolve(sceneFilename(scene), false), sceneSize, bitSize + 1);
    if (text == nullptr)
        return false;
    fileio_reportLeftOut(resolve(bitFilename(snippet), false).getFullPathName(), static_cast<const char*>(bit.getData()),
                         bitSize);
    state_createUndoPoint();
    if (isOldFormat(text, static_cast<size_t>(sceneSize)))
        initForV1();
    int length = filterLines(text, sceneSize, scene, scene != 0);
    std::memcpy(text + length, bit.getData(), bit.getSize());
    text[length + bitSize] = 0;
    length += filterLines(text + length, bitSize, 0, false);
    app_sendNodeData(text, length);
    return true;
}
