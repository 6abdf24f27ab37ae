#include "widgets/facetypeface.h"

#include "widgets/fontnaming.h"

#include "model/utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <set>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace look
{
namespace
{
// One FreeType library for every face; each face keeps it alive.
struct Library
{
    Library()
    {
        if (FT_Init_FreeType(&ft) != 0)
            ft = nullptr;
    }
    ~Library()
    {
        if (ft != nullptr)
            FT_Done_FreeType(ft);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    FT_Library ft = nullptr;
};

// The faces drawn with; the reading of the font folders has a library of
// its own, so that it may run on beside them.
std::shared_ptr<Library> library()
{
    static const auto shared = std::make_shared<Library>();
    return shared;
}

struct Face
{
    Face(std::shared_ptr<Library> lib, const juce::File& file, int index) : owner(std::move(lib))
    {
        if (owner->ft == nullptr
            || FT_New_Face(owner->ft, file.getFullPathName().toRawUTF8(), index, &face) != 0)
            face = nullptr;
    }
    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face(face);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    std::shared_ptr<Library> owner;
    FT_Face face = nullptr;
};

struct KnownFace
{
    juce::File file;
    int index;
    juce::String family, style;
    bool monospaced, sansSerif;
};

// The folders the framework scans: JUCE_FONT_PATH, else the <dir> entries
// of the first fontconfig file found, else the old X11 folder.
juce::StringArray fontFolders()
{
    juce::StringArray folders;
    const char* const env = std::getenv("JUCE_FONT_PATH");
    folders.addTokens(utf8_toString(env, env != nullptr ? std::strlen(env) : 0), ";,", "");
    folders.removeEmptyStrings(true);
    if (folders.isEmpty())
    {
        for (const char* conf : { "/etc/fonts/fonts.conf", "/usr/share/fonts/fonts.conf",
                                  "/usr/local/etc/fonts/fonts.conf", "/usr/share/defaults/fonts/fonts.conf" })
        {
            const auto xml = juce::parseXML(juce::File(conf));
            if (xml == nullptr)
                continue;
            for (const auto* dir : xml->getChildWithTagNameIterator("dir"))
            {
                juce::String path = dir->getAllSubText().trim();
                if (path.isEmpty())
                    continue;
                if (dir->getStringAttribute("prefix") == "xdg")
                {
                    juce::String dataHome = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {});
                    if (dataHome.trimStart().isEmpty())
                        dataHome = "~/.local/share";
                    path = juce::File(dataHome).getChildFile(path).getFullPathName();
                }
                folders.add(path);
            }
            break;
        }
    }
    if (folders.isEmpty())
        folders.add("/usr/X11R6/lib/X11/fonts");
    folders.removeDuplicates(false);
    return folders;
}

bool sansSerifFamily(const juce::String& family)
{
    for (const char* name : { "Sans", "Verdana", "Arial", "Ubuntu" })
        if (family.containsIgnoreCase(name))
            return true;
    return false;
}

void addFacesOf(const std::shared_ptr<Library>& reading, const juce::File& file, std::vector<KnownFace>& faces)
{
    int count = 0;
    int index = 0;
    do
    {
        const Face f(reading, file, index);
        if (f.face != nullptr)
        {
            if (index == 0)
                count = static_cast<int>(f.face->num_faces);
            if ((f.face->face_flags & FT_FACE_FLAG_SCALABLE) != 0)
            {
                const juce::String family(f.face->family_name);
                faces.push_back({ file, index, family, juce::String(f.face->style_name),
                                  (f.face->face_flags & FT_FACE_FLAG_FIXED_WIDTH) != 0, sansSerifFamily(family) });
            }
        }
        ++index;
    } while (index < count);
}

// Regular styles before bold, bold before italic, as the framework orders
// a family's faces; the first match of a family and style wins.
int styleRank(const juce::String& style)
{
    if (style == "Regular")
        return 0;
    if (style == "Roman")
        return 1;
    if (style == "Book")
        return 2;
    if (style.containsIgnoreCase("Bold"))
        return 3;
    if (style.containsIgnoreCase("Italic"))
        return 4;
    return 5;
}

std::vector<juce::File> fontFiles()
{
    std::vector<juce::File> files;
    // A relative folder is taken from the home folder, the editor's working
    // folder, whenever and on whatever thread the reading runs.
    const juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    for (const juce::String& folder : fontFolders())
        for (const auto& entry : juce::RangedDirectoryIterator(home.getChildFile(folder), true))
            if (entry.getFile().hasFileExtension("ttf;pfb;pcf;otf"))
                files.push_back(entry.getFile());
    return files;
}

void sortFaces(std::vector<KnownFace>& faces)
{
    const auto order = [](const KnownFace& f) {
        return std::make_tuple(f.family, styleRank(f.style), f.style, f.sansSerif, f.monospaced, f.index, f.file);
    };
    std::sort(faces.begin(), faces.end(), [&](const KnownFace& a, const KnownFace& b) { return order(a) < order(b); });
}

// The framework's default sans-serif family: the first of these installed.
const std::initializer_list<const char*> sansPreferred = { "Verdana",         "Bitstream Vera Sans", "Luxi Sans",
                                                           "Liberation Sans", "DejaVu Sans",         "Sans" };

// The families the look's own text is drawn in: Arial, or Liberation Sans
// standing in for it, which is also the default sans-serif family unless
// one preferred before it is installed.
const juce::StringArray lookFamilies = [] {
    juce::StringArray families{ "Arial" };
    for (const char* name : sansPreferred)
    {
        families.add(name);
        if (families.strings.getLast() == "Liberation Sans")
            break;
    }
    return families;
}();

bool isLookFamily(const juce::String& family) { return lookFamilies.contains(family, true); }

// The font folders are read in two parts: first the faces of the look's
// families, for which only the files that may hold them are opened, then
// every other file. Every face of a look family is among the first, in the
// order of the whole list, so that what is chosen from them is what the
// whole list gives.
struct FirstReading
{
    std::vector<KnownFace> lookFaces;
    std::vector<juce::File> otherFiles;
};

const FirstReading& firstReading()
{
    static const FirstReading first = [] {
        FirstReading read;
        const auto reading = std::make_shared<Library>();
        for (const juce::File& file : fontFiles())
        {
            if (mayNameFamily(file, lookFamilies))
                addFacesOf(reading, file, read.lookFaces);
            else
                read.otherFiles.push_back(file);
        }
        sortFaces(read.lookFaces);
        return read;
    }();
    return first;
}

const std::vector<KnownFace>& knownFaces()
{
    static const std::vector<KnownFace> faces = [] {
        std::vector<KnownFace> all = firstReading().lookFaces;
        const auto reading = std::make_shared<Library>();
        for (const juce::File& file : firstReading().otherFiles)
            addFacesOf(reading, file, all);
        sortFaces(all);
        return all;
    }();
    return faces;
}

// The faces to choose a face of the family from.
const std::vector<KnownFace>& facesFor(const juce::String& family)
{
    return isLookFamily(family) ? firstReading().lookFaces : knownFaces();
}

const KnownFace* match(const juce::String& family, const juce::String& style)
{
    for (const KnownFace& f : facesFor(family))
        if (f.family == family && (style.isEmpty() || f.style.equalsIgnoreCase(style)))
            return &f;
    return nullptr;
}

std::unique_ptr<Face> openFace(const juce::String& family, const juce::String& style)
{
    const KnownFace* known = match(family, style);
    if (known == nullptr)
        known = match(family, "Regular");
    if (known == nullptr)
        known = match(family, {});
    if (known == nullptr)
        return nullptr;
    auto opened = std::make_unique<Face>(library(), known->file, known->index);
    if (opened->face == nullptr)
        return nullptr;
    if (FT_Select_Charmap(opened->face, FT_ENCODING_UNICODE) != 0)
        FT_Set_Charmap(opened->face, opened->face->charmaps[0]);
    return opened;
}

// A glyph's outline in units of the face's height (ascender to descender),
// y pointing down, from the points of a FreeType outline; false for an
// outline with a malformed cubic segment.
bool outlineToPath(const FT_Outline& outline, float scale, juce::Path& path)
{
    const auto x = [&](int p) { return scale * static_cast<float>(outline.points[p].x); };
    const auto y = [&](int p) { return -scale * static_cast<float>(outline.points[p].y); };
    const auto tag = [&](int p) { return FT_CURVE_TAG(outline.tags[p]); };
    for (int c = 0; c < outline.n_contours; ++c)
    {
        const int first = c == 0 ? 0 : outline.contours[c - 1] + 1;
        const int last = outline.contours[c];
        for (int p = first; p <= last; ++p)
        {
            const float px = x(p), py = y(p);
            if (p == first)
            {
                if (tag(p) == FT_CURVE_TAG_CONIC)
                {
                    // A contour may start off the curve: it then starts at
                    // the last point, or halfway to it when that is off too.
                    float x2 = x(last), y2 = y(last);
                    if (tag(last) != FT_CURVE_TAG_ON)
                    {
                        x2 = (px + x2) * 0.5f;
                        y2 = (py + y2) * 0.5f;
                    }
                    path.startNewSubPath(x2, y2);
                }
                else
                    path.startNewSubPath(px, py);
            }
            if (tag(p) == FT_CURVE_TAG_ON)
            {
                if (p != first)
                    path.lineTo(px, py);
            }
            else if (tag(p) == FT_CURVE_TAG_CONIC)
            {
                const int next = p == last ? first : p + 1;
                float x2 = x(next), y2 = y(next);
                if (tag(next) == FT_CURVE_TAG_CONIC)
                {
                    x2 = (px + x2) * 0.5f;
                    y2 = (py + y2) * 0.5f;
                }
                else
                    ++p;
                path.quadraticTo(px, py, x2, y2);
            }
            else if (tag(p) == FT_CURVE_TAG_CUBIC)
            {
                const int next1 = p + 1;
                const int next2 = p == last - 1 ? first : p + 2;
                if (p >= last || tag(next1) != FT_CURVE_TAG_CUBIC || tag(next2) != FT_CURVE_TAG_ON)
                    return false;
                path.cubicTo(px, py, x(next1), y(next1), x(next2), y(next2));
                p += 2;
            }
        }
        path.closeSubPath();
    }
    return true;
}

class FaceTypeface final : public juce::Typeface
{
public:
    FaceTypeface(const juce::Font& font, std::unique_ptr<Face> opened)
        : Typeface(font.getTypefaceName(), font.getTypefaceStyle()), face(std::move(opened)),
          height(static_cast<float>(face->face->ascender - face->face->descender)),
          ascent(face->face->ascender / height), kerned((face->face->face_flags & FT_FACE_FLAG_KERNING) != 0)
    {
    }

    float getAscent() const override { return ascent; }
    float getDescent() const override { return 1.0f - ascent; }
    float getHeightToPointsFactor() const override { return ascent; }

    float getStringWidth(const juce::String& text) override
    {
        float x = 0.0f;
        for (auto t = text.getCharPointer(); !t.isEmpty();)
        {
            const juce::juce_wchar c = t.getAndAdvance();
            if (const Glyph* glyph = find(c))
                x += spacing(c, *glyph, *t);
            else if (const auto fallback = otherFallback())
                x += fallback->getStringWidth(juce::String::charToString(c));
        }
        return x;
    }

    void getGlyphPositions(const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
    {
        xOffsets.add(0.0f);
        float x = 0.0f;
        for (auto t = text.getCharPointer(); !t.isEmpty();)
        {
            float width = 0.0f;
            int glyphNumber = 0;
            const juce::juce_wchar c = t.getAndAdvance();
            if (const Glyph* glyph = find(c))
            {
                width = spacing(c, *glyph, *t);
                glyphNumber = static_cast<int>(c);
            }
            else if (const auto fallback = otherFallback())
            {
                juce::Array<int> subGlyphs;
                juce::Array<float> subOffsets;
                fallback->getGlyphPositions(juce::String::charToString(c), subGlyphs, subOffsets);
                if (!subGlyphs.isEmpty())
                {
                    glyphNumber = subGlyphs.getFirst();
                    width = subOffsets[1];
                }
            }
            x += width;
            glyphs.add(glyphNumber);
            xOffsets.add(x);
        }
    }

    bool getOutlineForGlyph(int glyphNumber, juce::Path& path) override
    {
        if (const Glyph* glyph = find(static_cast<juce::juce_wchar>(glyphNumber)))
        {
            path = glyph->path;
            return true;
        }
        if (const auto fallback = otherFallback())
            return fallback->getOutlineForGlyph(glyphNumber, path);
        return false;
    }

    juce::EdgeTable* getEdgeTableForGlyph(int glyphNumber, const juce::AffineTransform& transform,
                                          float fontHeight) override
    {
        if (const Glyph* glyph = find(static_cast<juce::juce_wchar>(glyphNumber)))
        {
            if (glyph->path.isEmpty())
                return nullptr;
            return new juce::EdgeTable(
                glyph->path.getBoundsTransformed(transform).getSmallestIntegerContainer().expanded(1, 0), glyph->path,
                transform);
        }
        if (const auto fallback = otherFallback())
            return fallback->getEdgeTableForGlyph(glyphNumber, transform, fontHeight);
        return nullptr;
    }

private:
    struct Glyph
    {
        FT_UInt index;
        juce::Path path;
        float advance;
    };

    std::unique_ptr<Face> face;
    const float height;
    const float ascent;
    const bool kerned;
    // Loaded glyphs by character; a character the face cannot draw as an
    // outline is remembered as missing, and the fallback typeface draws it.
    std::unordered_map<juce::juce_wchar, std::unique_ptr<Glyph>> glyphs;
    std::unordered_map<std::uint64_t, float> kerning;

    const Glyph* find(juce::juce_wchar c)
    {
        const auto known = glyphs.find(c);
        if (known != glyphs.end())
            return known->second.get();
        return glyphs.emplace(c, load(c)).first->second.get();
    }

    // A character missing from the face loads the face's glyph 0, as the
    // framework's typeface does.
    std::unique_ptr<Glyph> load(juce::juce_wchar c) const
    {
        FT_Face f = face->face;
        const FT_UInt index = FT_Get_Char_Index(f, static_cast<FT_ULong>(c));
        if (FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING)
                != 0
            || f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return nullptr;
        const float scale = 1.0f / height;
        auto glyph = std::make_unique<Glyph>();
        if (!outlineToPath(f->glyph->outline, scale, glyph->path))
            return nullptr;
        glyph->index = index;
        glyph->advance = static_cast<float>(f->glyph->metrics.horiAdvance) * scale;
        return glyph;
    }

    // The advance from c to the next character: the glyph's width plus the
    // face's kerning of the pair, where the next is a character of the face.
    float spacing(juce::juce_wchar c, const Glyph& glyph, juce::juce_wchar next)
    {
        if (next == 0 || !kerned)
            return glyph.advance;
        const std::uint64_t pair = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c)) << 32)
                                   | static_cast<std::uint32_t>(next);
        auto known = kerning.find(pair);
        if (known == kerning.end())
            known = kerning.emplace(pair, kerningOf(glyph.index, next)).first;
        return known->second == 0.0f ? glyph.advance : glyph.advance + known->second;
    }

    float kerningOf(FT_UInt left, juce::juce_wchar next) const
    {
        FT_Face f = face->face;
        const FT_UInt right = FT_Get_Char_Index(f, static_cast<FT_ULong>(next));
        FT_Vector amount;
        if (right == 0 || FT_Get_Kerning(f, left, right, FT_KERNING_UNSCALED, &amount) != 0 || amount.x == 0)
            return 0.0f;
        return static_cast<float>(amount.x) / height;
    }

    juce::Typeface::Ptr otherFallback()
    {
        auto fallback = getFallbackTypeface();
        return fallback.get() == this ? nullptr : fallback;
    }
};
// The framework's choice of a default family: a preferred name found among
// the families (the name itself then), else the first family starting with
// one, else the first containing one, else the first family.
juce::String pickFamily(const juce::StringArray& families, std::initializer_list<const char*> preferred)
{
    for (const char* name : preferred)
        if (families.contains(name, true))
            return name;
    for (const char* name : preferred)
        for (const juce::String& family : families)
            if (family.startsWithIgnoreCase(name))
                return family;
    for (const char* name : preferred)
        for (const juce::String& family : families)
            if (family.containsIgnoreCase(name))
                return family;
    return families[0];
}

template <typename Pred>
juce::StringArray familiesWhere(const std::vector<KnownFace>& faces, Pred pred)
{
    juce::StringArray families;
    for (const KnownFace& f : faces)
        if (pred(f))
            families.addIfNotAlreadyThere(f.family);
    return families;
}

bool sansSerif(const KnownFace& f) { return f.sansSerif; }

// The look's faces settle the default sans-serif family once a preferred
// family is among them: those preferred before it are look families too,
// and so known to be missing.
juce::String defaultSansFamily()
{
    static const juce::String family = [] {
        const juce::StringArray first = familiesWhere(firstReading().lookFaces, sansSerif);
        for (const char* name : sansPreferred)
        {
            if (!isLookFamily(name))
                break;
            if (first.contains(name, true))
                return juce::String(name);
        }
        return pickFamily(familiesWhere(knownFaces(), sansSerif), sansPreferred);
    }();
    return family;
}

juce::String defaultSerifFamily()
{
    static const juce::String family =
        pickFamily(familiesWhere(knownFaces(), [](const KnownFace& f) { return !(f.sansSerif || f.monospaced); }),
                   { "Bitstream Vera Serif", "Times", "Nimbus Roman", "Liberation Serif", "DejaVu Serif", "Serif" });
    return family;
}

juce::String defaultMonospacedFamily()
{
    static const juce::String family =
        pickFamily(familiesWhere(knownFaces(), [](const KnownFace& f) { return f.monospaced; }),
                   { "DejaVu Sans Mono", "Bitstream Vera Sans Mono", "Sans Mono", "Liberation Mono", "Courier",
                     "DejaVu Mono", "Mono" });
    return family;
}
} // namespace

juce::Typeface::Ptr installedFace(const juce::Font& font)
{
    auto opened = openFace(font.getTypefaceName(), font.getTypefaceStyle());
    if (opened == nullptr)
        return nullptr;
    return new FaceTypeface(font, std::move(opened));
}

juce::StringArray installedFamilies()
{
    std::set<juce::String> families;
    for (const KnownFace& f : knownFaces())
        families.insert(f.family);
    juce::StringArray names;
    for (const juce::String& family : families)
        names.add(family);
    return names;
}

bool isInstalled(const juce::String& family)
{
    const auto& faces = facesFor(family);
    return std::any_of(faces.begin(), faces.end(), [&](const KnownFace& f) { return f.family == family; });
}

juce::Typeface::Ptr defaultFace(const juce::Font& font)
{
    const juce::String name = font.getTypefaceName();
    juce::Font resolved(font);
    if (name == juce::Font::getDefaultSansSerifFontName())
        resolved.setTypefaceName(defaultSansFamily());
    else if (name == juce::Font::getDefaultSerifFontName())
        resolved.setTypefaceName(defaultSerifFamily());
    else if (name == juce::Font::getDefaultMonospacedFontName())
        resolved.setTypefaceName(defaultMonospacedFamily());
    juce::StringArray styles;
    for (const KnownFace& f : facesFor(resolved.getTypefaceName()))
        if (f.family == resolved.getTypefaceName())
            styles.addIfNotAlreadyThere(f.style);
    if (!styles.contains(font.getTypefaceStyle()))
        resolved.setTypefaceStyle(styles[0]);
    return installedFace(resolved);
}

// The font folders are read once, by whichever thread asks first; the
// others wait for that part of the reading they need. Without a thread to
// spare they are read when first needed.
FacesAhead::FacesAhead()
{
    try
    {
        reading = std::thread([] { knownFaces(); });
    }
    catch (const std::system_error&)
    {
    }
}

FacesAhead::~FacesAhead()
{
    if (reading.joinable())
        reading.join();
}
} // namespace look
