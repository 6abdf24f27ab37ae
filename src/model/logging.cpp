/*
 * Formats text in the manner of printf, with its own rules for widths and decimals, and reads
 * integers back from text. myvspf walks the format, collects the flags of each conversion in a
 * Conversion and passes them with the argument to one of the write functions, which append through
 * a shared Writer. The output has no size limit, so the caller's buffer must hold the whole result
 * and its closing zero. myatoll does the parsing, and myatoi narrows its result to 32 bits.
 */
#include "logging.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr int maxRun = 1000000; // longest text or repeat a conversion writes

// Made afresh for each '%', so no flag carries over to the next conversion. widthGiven tells an
// explicit width of 0 from none, which matters to writeDecimal.
struct Conversion
{
    char pad = ' ';
    int width = 0;
    bool widthGiven = false;
    int precision = 0;
    bool plus = false;
    bool point = false;
    bool thousands = false;
};

class Writer
{
public:
    explicit Writer(char* out) : start(out), pos(out) {}
    void put(char c) { *pos++ = c; }
    void repeat(char c, int n)
    {
        for (int i = 0; i < n; ++i)
            put(c);
    }
    // The returned length leaves out the closing zero.
    int finish()
    {
        *pos = 0;
        return static_cast<int>(pos - start);
    }

private:
    char* start;
    char* pos;
};

// Counts the digits first, because the padding goes out before them. With zero padding the sign
// leads, with blanks it stands next to the digits: 42 gives "+0042" for "%+05d" and "  +42" for
// "%+5d".
void writeInteger(Writer& w, const Conversion& c, uint32_t v, bool negative, unsigned base)
{
    const bool sign = negative || c.plus;
    const char signChar = negative ? '-' : '+';
    int digits = 1;
    for (uint32_t rest = v / base; rest != 0; rest /= base)
        ++digits;
    if (sign && c.pad == '0')
        w.put(signChar);
    const int used = digits + (sign ? 1 : 0);
    if (c.width > used)
        w.repeat(c.pad, c.width - used);
    if (sign && c.pad != '0')
        w.put(signChar);
    // Base 2 needs the most room, 32 digits for a 32-bit value.
    char buf[33];
    for (int i = digits - 1; i >= 0; --i, v /= base)
        buf[i] = "0123456789ABCDEF"[v % base];
    for (int i = 0; i < digits; ++i)
        w.put(buf[i]);
}

// A width is both minimum and maximum: "%5s" turns "ab" into "ab" and three blanks, and "abcdefg"
// into "abcde". Null counts as empty text.
void writeText(Writer& w, const Conversion& c, const char* text)
{
    if (text == nullptr)
        text = "";
    if (c.width > 0)
    {
        int i = 0;
        for (; i < c.width && i < maxRun && text[i] != 0; ++i)
            w.put(text[i]);
        for (; i < c.width && i < maxRun; ++i)
            w.put(' ');
        return;
    }
    for (int i = 0; i < maxRun && text[i] != 0; ++i)
        w.put(text[i]);
}

void writeDecimal(Writer& w, const Conversion& c, double d)
{
    static const float roundingHalf[4] = { 0.5f, 0.05f, 0.005f, 0.0005f };
    double a = d < 0 ? -d : d;
    const bool sign = d < 0 || c.plus;
    const char signChar = d < 0 ? '-' : '+';
    int p = c.precision;
    // Adding half of the last place up front lets the digit loops simply cut off: 2.346 with two
    // decimals becomes 2.351 and prints as 2.35. Precisions above 3 are cut without rounding.
    if (p >= 0 && p <= 3)
        a += roundingHalf[p];
    char pointChar = '.';
    // The 'k' takes the place of the decimal point and one more decimal is kept: 1500 in "%k1f"
    // prints as "1k50".
    const bool thousandsForm = c.thousands && a >= 1000.0;
    if (thousandsForm)
    {
        a /= 1000.0;
        ++p;
        pointChar = 'k';
    }
    // Finds the count of digits before the point and the place value of the first: 123.46 gives n
    // = 3 and q = 100.
    int n = 1;
    float q = 1.0f;
    while (a >= static_cast<double>(q) * 10.0 && n < 40)
    {
        q *= 10.0f;
        ++n;
    }
    // What the width leaves for decimals after sign, point and whole digits. It goes negative when
    // the whole digits alone are too wide; they are still printed in full.
    const int r = c.width - (c.point ? 1 : 0) - (sign ? 1 : 0) - n;
    bool signPending = sign;
    if (sign && c.pad == '0')
    {
        w.put(signChar);
        signPending = false;
    }
    // With no room for decimals the point is dropped, and one pad character fills its place to
    // keep the width.
    if (c.point && !thousandsForm && r == 0)
        w.put(c.pad);
    int fractionDigits;
    if (r > p)
    {
        w.repeat(c.pad, r - p);
        fractionDigits = p;
    }
    else
        fractionDigits = c.widthGiven ? r : p;
    if (signPending)
        w.put(signChar);
    for (int i = 0; i < n; ++i)
    {
        const int digit = static_cast<int>(a / q);
        w.put(digit >= 10 ? '#' : static_cast<char>('0' + digit));
        a -= digit * static_cast<double>(q);
        q /= 10.0f;
    }
    if (fractionDigits > 0)
    {
        w.put(pointChar);
        for (int i = 0; i < fractionDigits; ++i)
        {
            a *= 10.0;
            const int digit = static_cast<int>(a);
            w.put(digit >= 10 ? '9' : static_cast<char>('0' + digit));
            a -= digit;
        }
    }
}
} // namespace

int myvspf(char* out, const char* format, va_list args)
{
    Writer w(out);
    const char* f = format;
    while (*f != 0)
    {
        if (*f != '%')
        {
            w.put(*f++);
            continue;
        }
        ++f;
        Conversion c;
        bool inConversion = true;
        while (inConversion)
        {
            const char ch = *f;
            // A format that ends inside a conversion ends the output there, still closed with a
            // zero.
            if (ch == 0)
                return w.finish();
            ++f;
            switch (ch)
            {
            case '+': c.plus = true; break;
            case '.': c.point = true; break;
            case 'k':
                c.thousands = true;
                c.point = true;
                break;
            case '%':
                w.put('%');
                inConversion = false;
                break;
            case 'd':
            {
                const int v = va_arg(args, int);
                const bool negative = v < 0;
                // Negating as unsigned also works for the lowest int, whose magnitude 2147483648
                // does not fit an int.
                const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
                writeInteger(w, c, magnitude, negative, 10);
                inConversion = false;
                break;
            }
            case 'x':
            case 'X':
                writeInteger(w, c, static_cast<uint32_t>(va_arg(args, int)), false, 16);
                inConversion = false;
                break;
            case 'b':
                writeInteger(w, c, static_cast<uint32_t>(va_arg(args, int)), false, 2);
                inConversion = false;
                break;
            case 'c':
                w.put(static_cast<char>(va_arg(args, int)));
                inConversion = false;
                break;
            case 's':
                writeText(w, c, va_arg(args, const char*));
                inConversion = false;
                break;
            case 'f':
                writeDecimal(w, c, va_arg(args, double));
                inConversion = false;
                break;
            // Unlike in printf, this repeats the next format character and takes no argument:
            // "%5n-" writes five dashes. Without a width that character stays ordinary text.
            case 'n':
                if (c.width > 0)
                {
                    if (*f == 0)
                        return w.finish();
                    w.repeat(*f, c.width < maxRun ? c.width : maxRun);
                    ++f;
                }
                inConversion = false;
                break;
            default:
                if (ch >= '0' && ch <= '9')
                {
                    // Only a leading 0 selects zero padding; in "%10d" the 1 has already set
                    // widthGiven, so the 0 counts as a digit.
                    if (ch == '0' && !c.widthGiven && !c.point)
                        c.pad = '0';
                    if (c.point)
                        c.precision = c.precision * 10 + (ch - '0');
                    else
                    {
                        c.width = c.width * 10 + (ch - '0');
                        c.widthGiven = true;
                    }
                }
                else
                {
                    w.put('?');
                    inConversion = false;
                }
                break;
            }
        }
    }
    return w.finish();
}

int myspf(char* out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = myvspf(out, format, args);
    va_end(args);
    return n;
}

// Reads a number at the start of text and returns how many characters it used, 0 when there is
// none. A leading '%' selects binary, so "%101" gives 5 with 4 characters used; "12ab" gives 12
// with 2.
int myatoll(int64_t* out, const char* text, int length)
{
    *out = 0;
    if (length <= 0 || text == nullptr)
        return 0;
    int base = 10;
    bool negative = false;
    int64_t value = 0;
    const char first = text[0];
    if (first == '-')
        negative = true;
    else if (first == '%')
        base = 2;
    else if (first >= '0' && first <= '9')
        value = first - '0';
    else if (first != '+')
        return 0;
    int used = 1;
    for (; used < length; ++used)
    {
        const int digit = text[used] - '0';
        if (digit < 0 || digit >= base)
            break;
        // The magnitude is capped at each digit, so however long the text, this product cannot
        // overflow 64 bits.
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL)
            value = 0xFFFFFFFFLL;
    }
    *out = negative ? -value : value;
    return used;
}

// Keeps the low 32 bits, so "4294967295" comes out as -1 and full 32-bit masks survive.
int myatoi(int* out, const char* text, int length)
{
    int64_t value = 0;
    const int used = myatoll(&value, text, length);
    *out = static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF));
    return used;
}
