/*
 * Renders values as text for composite formats. FormatArgs walks the format once and hands each
 * brace item to Arg, which picks a renderer by the type the argument holds: Number for numeric
 * formats, Date for times. Number gets its digits either from Shortest, which keeps the digits
 * that read back to the same value, or from Fixed, which rounds at a given decimal place. Both
 * work on decimal digit strings and an exponent instead of doing arithmetic on the binary value.
 * Nothing is shared between calls, and every result is a new string.
 */
#include "platform/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace Engine {

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point tp, bool utc) {
    std::time_t t = std::chrono::system_clock::to_time_t(tp);
    std::tm tm{};
    if (utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    // The tm fields stop at whole seconds, so the milliseconds come from the time point itself.
    // They are the same for local time and UTC.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count() % 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}
DateTime DateTime::Now() { return FromTimePoint(std::chrono::system_clock::now(), false); }
DateTime DateTime::UtcNow() { return FromTimePoint(std::chrono::system_clock::now(), true); }

// The limit covers only the kept text, and the note comes on top: 250 characters at a limit of 200
// give the first 200 followed by "... (250 characters)". Lengths are counted in bytes.
std::string Abbreviated(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    return std::string(text.substr(0, maxChars)) + "... (" + std::to_string(text.size()) + " characters)";
}

namespace Fmt {

std::string ToString(bool v) { return v ? "True" : "False"; }
std::string ToString(int v) { return std::to_string(v); }
std::string ToString(int64_t v) { return std::to_string(v); }

namespace {
// Shortest round-trip digits, laid out the way the platform prints them: plain notation for
// exponents from -4 to 14, "E+XX" / "E-XX" beyond.
template <class F>
std::string Shortest(F v) {
    // NaN and the infinities must leave here, because their to_chars text has no exponent and the
    // stoi below would throw on it.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    // With no precision given, to_chars writes the fewest digits that identify the value in type
    // F. A float must therefore arrive as a float: 0.1f gives "1e-01", but widened to double it
    // would give 0.10000000149011612.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, r.ptr);
    bool neg = s[0] == '-';
    if (neg) s.erase(0, 1);
    size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp = std::stoi(s.substr(e + 1));
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // The digits read as d.ddd times ten to the power exp. 0.0001 has exp -4 and becomes "0." plus
    // three zeros plus "1", while 0.00001 falls to the other branch and prints as "1E-05".
    if (exp >= -4 && exp < 15) {
        if (exp < 0) {
            out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exp + 1) {
            // A whole number whose trailing zeros are not among the digits: 1200 arrives as "12"
            // with exp 3 and gets two zeros back.
            out = digits + std::string(static_cast<size_t>(exp + 1 - static_cast<int>(digits.size())), '0');
        } else {
            out = digits.substr(0, static_cast<size_t>(exp + 1)) + "." + digits.substr(static_cast<size_t>(exp + 1));
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += eb;
    }
    return neg ? "-" + out : out;
}

// A comma follows each digit that has a non-zero multiple of three characters to its right:
// "1234567" becomes "1,234,567". A sign would count as a character ("-123" would become "-,123"),
// so callers strip it first and put it back afterwards.
std::string Group(const std::string& intPart) {
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        out += intPart[static_cast<size_t>(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Rounds half away from zero at `decimals` places of the value's decimal text: 15 significant
// digits for doubles, the shortest round-trip digits for floats (as the platform does).
std::string Fixed(double v, int decimals, bool isFloat = false) {
    if (std::isnan(v) || std::isinf(v)) return Shortest(v);
    std::string digits;
    int exp = 0;
    if (v != 0) {
        char buf[64];
        std::string sci;
        if (isFloat) {
            auto r =
                std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<float>(v)), std::chars_format::scientific);
            sci.assign(buf, r.ptr);
        } else {
            // Fifteen significant digits hide the binary error before the rounding decision. 2.675
            // is stored slightly below that value, but reads here as 2.67500000000000e+00, so two
            // decimals give "2.68".
            std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
            sci = buf;
        }
        size_t e = sci.find('e');
        for (size_t i = 0; i < e; ++i)
            if (sci[i] != '.') digits += sci[i];
        exp = std::stoi(sci.substr(e + 1));
    } else {
        digits = "0";
    }
    // Plain decimal text: integer part and enough fraction digits.
    std::string ip, fp;
    // The digits are split at the decimal point the exponent implies: 1234.5 has exp 3, so four
    // digits go to the integer part and the rest to the fraction.
    if (exp >= 0) {
        if (static_cast<int>(digits.size()) > exp + 1) {
            ip = digits.substr(0, static_cast<size_t>(exp + 1));
            fp = digits.substr(static_cast<size_t>(exp + 1));
        } else {
            ip = digits + std::string(static_cast<size_t>(exp + 1) - digits.size(), '0');
        }
    } else {
        ip = "0";
        fp = std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    }
    // The fraction needs one digit beyond the requested places, since that digit decides the
    // rounding just below.
    if (fp.size() < static_cast<size_t>(decimals) + 1)
        fp += std::string(static_cast<size_t>(decimals) + 1 - fp.size(), '0');
    bool up = fp[static_cast<size_t>(decimals)] >= '5';
    std::string all = ip + fp.substr(0, static_cast<size_t>(decimals));
    // The carry runs leftwards through the nines, across the decimal point. 9.996 at two places
    // gives "999", which turns to "000" and gains a leading 1.
    if (up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) all = "1" + all;
    }
    // Counting the decimals from the right leaves a digit gained by the carry in the integer part,
    // so "1000" at two places splits into "10" and "00".
    std::string ipart = all.substr(0, all.size() - static_cast<size_t>(decimals));
    std::string fpart = all.substr(all.size() - static_cast<size_t>(decimals));
    while (ipart.size() > 1 && ipart[0] == '0') ipart.erase(0, 1);
    // A negative value that rounds to nothing loses its sign: -0.004 at two places prints "0.00".
    bool zero = true;
    for (char c : all)
        if (c != '0') zero = false;
    std::string out = ipart.empty() ? "0" : ipart;
    if (decimals > 0) out += "." + fpart;
    return (v < 0 && !zero) ? "-" + out : out;
}
}  // namespace

std::string ToString(float v) { return Shortest(v); }
std::string ToString(double v) { return Shortest(v); }

std::string Number(double v, std::string_view format, bool isFloat) {
    // A float arrives widened to double. Casting it back is exact and restores its own shortest
    // digits.
    if (format.empty()) return isFloat ? Shortest(static_cast<float>(v)) : Shortest(v);
    char kind = format[0];
    // A standard format is one letter with at most two digits after it. Anything else, such as
    // "0.00", is read as a custom pattern.
    bool standard = (format.size() <= 3) && std::strchr("FfNnDdGgPpRr", kind) != nullptr;
    if (standard) {
        for (size_t i = 1; i < format.size(); ++i)
            if (format[i] < '0' || format[i] > '9') standard = false;
    }
    if (standard) {
        // -1 marks a missing precision, which is different from an explicit zero: "F" gives two
        // decimals, "F0" none.
        int prec = format.size() > 1 ? std::stoi(std::string(format.substr(1))) : -1;
        switch (kind) {
            case 'F':
            case 'f': return Fixed(v, prec < 0 ? 2 : prec, isFloat);
            case 'N':
            case 'n': {
                std::string s = Fixed(v, prec < 0 ? 2 : prec, isFloat);
                bool neg = s[0] == '-';
                if (neg) s.erase(0, 1);
                size_t dot = s.find('.');
                std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
                std::string rest = dot == std::string::npos ? "" : s.substr(dot);
                return (neg ? "-" : "") + Group(ip) + rest;
            }
            case 'D':
            case 'd': {
                // The value is rounded to an integer, halves away from zero. The precision counts
                // digits without the sign, so -42 with "D5" gives "-00042".
                long long iv = std::llround(v);
                std::string s = std::to_string(std::llabs(iv));
                if (prec > 0 && static_cast<int>(s.size()) < prec)
                    s = std::string(static_cast<size_t>(prec) - s.size(), '0') + s;
                return (iv < 0 ? "-" : "") + s;
            }
            case 'P':
            case 'p': return Fixed(v * 100, prec < 0 ? 2 : prec, false) + " %";
            default: return isFloat ? Shortest(static_cast<float>(v)) : Shortest(v);
        }
    }
    // Custom format: literal prefix, a pattern of 0 # . , and a literal suffix.
    size_t b = 0;
    while (b < format.size() && std::strchr("0#.,", format[b]) == nullptr) ++b;
    // The pattern is the first unbroken run of placeholder characters. Whatever follows it is
    // suffix and is copied as it stands.
    size_t e = b;
    while (e < format.size() && std::strchr("0#.,", format[e]) != nullptr) ++e;
    std::string prefix(format.substr(0, b)), pattern(format.substr(b, e - b)), suffix(format.substr(e));
    // With no placeholder there is nowhere to put the number, so the format itself is the result.
    if (pattern.empty()) return std::string(format);
    size_t dot = pattern.find('.');
    std::string ipat = dot == std::string::npos ? pattern : pattern.substr(0, dot);
    std::string fpat = dot == std::string::npos ? "" : pattern.substr(dot + 1);
    bool grouping = ipat.find(',') != std::string::npos;
    int minInt = 0;
    for (char c : ipat)
        if (c == '0') ++minInt;
    int maxDec = 0, minDec = 0;
    // The last '0' sets how many decimals must appear and the last placeholder of either kind how
    // many may. "0.0##" gives 1 and 3, so 2.5 is rounded to "2.500" and then trimmed to "2.5", and
    // 2 becomes "2.0".
    for (size_t i = 0; i < fpat.size(); ++i) {
        if (fpat[i] == '0') minDec = static_cast<int>(i) + 1;
        if (fpat[i] == '0' || fpat[i] == '#') maxDec = static_cast<int>(i) + 1;
    }
    std::string s = Fixed(v, maxDec, isFloat);
    bool neg = s[0] == '-';
    if (neg) s.erase(0, 1);
    size_t sd = s.find('.');
    std::string ip = sd == std::string::npos ? s : s.substr(0, sd);
    std::string fp = sd == std::string::npos ? "" : s.substr(sd + 1);
    while (static_cast<int>(fp.size()) > minDec && !fp.empty() && fp.back() == '0') fp.pop_back();
    // Without a '0' in the integer pattern a lone zero is dropped: 0.5 with "#.##" prints ".5".
    if (ip == "0" && minInt == 0) ip = "";
    while (static_cast<int>(ip.size()) < minInt) ip = "0" + ip;
    // Grouping comes after the zero padding so that padded zeros are grouped too: 7 with "0,000"
    // gives "0,007".
    if (grouping && !ip.empty()) ip = Group(ip);
    std::string out = ip;
    if (!fp.empty()) out += "." + fp;
    if (out.empty()) out = "0";
    bool allZero = true;
    for (char c : out)
        if (c >= '1' && c <= '9') allZero = false;
    // The sign stands between prefix and digits: -1.5 with " 0.000" gives " -1.500".
    return prefix + ((neg && !allZero) ? "-" : "") + out + suffix;
}

std::string Date(const DateTime& d, std::string_view f) {
    // The fields print as they are, with no time zone conversion, so the trailing Z is only true
    // of a DateTime that holds UTC.
    if (f == "u") {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02dZ", d.year, d.month, d.day, d.hour, d.minute,
                      d.second);
        return buf;
    }
    if (f.empty() || f == "G") {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d.month, d.day, d.year, d.hour, d.minute,
                      d.second);
        return buf;
    }
    std::string out;
    size_t i = 0;
    // Counts how often c repeats from the current position. The loop consumes the whole run, so
    // "yyyyMMdd" is read as runs of 4, 2 and 2.
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < f.size() && f[i + n] == c) ++n;
        return n;
    };
    while (i < f.size()) {
        char c = f[i];
        size_t n = run(c);
        char buf[16];
        // The width is a minimum: month 3 with "MM" gives "03", and month 12 with "M" still gives
        // "12".
        auto num = [&](int v, size_t w) {
            std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(w), v);
            out += buf;
        };
        switch (c) {
            case 'y': num(n <= 2 ? d.year % 100 : d.year, n <= 2 ? 2 : n); break;
            case 'M': num(d.month, n); break;
            case 'd': num(d.day, n); break;
            case 'H': num(d.hour, n); break;
            case 'h': num(d.hour % 12 == 0 ? 12 : d.hour % 12, n); break;
            case 'm': num(d.minute, n); break;
            case 's': num(d.second, n); break;
            case 'f':
                // All three digits are written and then cut from the right, so fractions truncate
                // instead of rounding: 47 ms is "047", "04" with "ff" and "0" with "f".
                num(d.millisecond, 3);
                if (n < 3) out.resize(out.size() - (3 - n));
                break;
            default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

// The format matters only for numbers and dates; booleans and texts ignore it, and an empty
// argument prints nothing.
std::string Arg(const FormatArg& a, std::string_view format) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, bool>)
                return ToString(v);
            else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
                // Printing the integer directly keeps digits a double cannot hold, such as those
                // of 9007199254740993.
                if (format.empty()) return std::to_string(v);
                return Number(static_cast<double>(v), format, false);
            } else if constexpr (std::is_same_v<T, float>)
                return Number(v, format, true);
            else if constexpr (std::is_same_v<T, double>)
                return Number(v, format, false);
            else if constexpr (std::is_same_v<T, DateTime>)
                return Date(v, format);
            else
                return v;
        },
        a);
}

}  // namespace Fmt

// An item reads as index, optional alignment, optional format. "{0,6:0.00}" with 3.14159 renders
// "3.14" and pads it to "  3.14".
std::string FormatArgs(std::string_view f, const std::vector<FormatArg>& args) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '{') {
            if (i + 1 < f.size() && f[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = f.find('}', i);
            // An item that is not closed is copied through to the end of the text as it stands.
            if (close == std::string_view::npos) {
                out.append(f.substr(i));
                break;
            }
            std::string_view item = f.substr(i + 1, close - i - 1);
            std::string_view fmt;
            // The colon is split off before the comma is looked for, because a number format may
            // hold commas itself, as in "{0:#,##0}".
            size_t colon = item.find(':');
            if (colon != std::string_view::npos) {
                fmt = item.substr(colon + 1);
                item = item.substr(0, colon);
            }
            int align = 0;
            size_t comma = item.find(',');
            if (comma != std::string_view::npos) {
                align = std::atoi(std::string(item.substr(comma + 1)).c_str());
                item = item.substr(0, comma);
            }
            // from_chars leaves -1 in place when it reads no number. That case and an index past
            // the arguments both render as empty text.
            int index = -1;
            std::from_chars(item.data(), item.data() + item.size(), index);
            std::string text = (index >= 0 && static_cast<size_t>(index) < args.size())
                                   ? Fmt::Arg(args[static_cast<size_t>(index)], fmt)
                                   : "";
            // A positive alignment pads on the left and a negative one on the right. Text that is
            // already wide enough is not cut.
            if (align > 0 && static_cast<int>(text.size()) < align)
                text = std::string(static_cast<size_t>(align) - text.size(), ' ') + text;
            if (align < 0 && static_cast<int>(text.size()) < -align)
                text += std::string(static_cast<size_t>(-align) - text.size(), ' ');
            // The rendered text goes straight to the output and is not scanned again, so braces
            // inside an argument stay as they are.
            out += text;
            i = close;
        } else if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') {
            out += '}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Engine
