#pragma once
// Text formatting as the platform the game was written for prints it: composite formats
// ("{0}", "{0:0.000}", "{1: 0.000}", "{0:u}", "{1:yyyyMMdd}"), booleans as "True"/"False",
// the default (shortest round-trip) float text, and culture-invariant numbers.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    static DateTime Now();  // local time
    static DateTime UtcNow();
    static DateTime FromTimePoint(std::chrono::system_clock::time_point tp, bool utc);
};

// `text` as it goes into a log line: at most `maxChars` characters, a longer text cut with a note
// of its full length ("abc... (52428800 characters)").
std::string Abbreviated(std::string_view text, size_t maxChars = 200);

// One argument of a composite format.
using FormatArg = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string, DateTime>;

namespace Fmt {
std::string ToString(bool v);  // "True" / "False"
std::string ToString(int v);
std::string ToString(int64_t v);
std::string ToString(float v);   // shortest text that reads back as the same float
std::string ToString(double v);  // shortest text that reads back as the same double
// A number with a custom ("0.000", "0.0000000", "#.##") or standard ("F2", "N0") format.
std::string Number(double v, std::string_view format, bool isFloat = false);
std::string Date(const DateTime& d, std::string_view format);  // "u", "yyyyMMdd", "HH:mm:ss" ...
std::string Arg(const FormatArg& a, std::string_view format);
}  // namespace Fmt

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <class T>
FormatArg ToFormatArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return FormatArg(v);
    else if constexpr (std::is_same_v<T, float>)
        return FormatArg(v);
    else if constexpr (std::is_same_v<T, double>)
        return FormatArg(v);
    else if constexpr (std::is_enum_v<T>)
        return FormatArg(static_cast<int64_t>(v));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return FormatArg(static_cast<int64_t>(v));
    else if constexpr (std::is_integral_v<T>)
        return FormatArg(static_cast<uint64_t>(v));
    else if constexpr (std::is_same_v<T, DateTime>)
        return FormatArg(v);
    else
        return FormatArg(std::string(v));
}

// Format("Config for placement {0} not found", 3). Enums print by number here; pass the
// member name as a string where the text needs it.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{ToFormatArg(args)...});
}

}  // namespace Engine
