/*
 * Turns the text of a remote config value into a number or a boolean. The Parse functions are
 * strict: the whole text must be a valid value, or they throw FormatException with a shortened
 * copy of it. The member getters skip parsing for a StaticValue source and return zero or false.
 */
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/firebase_sdk.h"
#include "platform/format.h"

namespace Engine::Sdk {

namespace {
std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}
}  // namespace

int64_t ConfigValue::ParseLong(const std::string& text) {
    std::string_view t = Trim(text);
    // std::from_chars does not accept a leading plus, so " +42 " becomes "42" here.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Overflow shows up in ec, and trailing text leaves end short: "12abc" parses 12 but stops at
    // 'a', so it throws.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw FormatException("ConfigValue '" + Abbreviated(text) + "' is not an integer value");
    return v;
}

double ConfigValue::ParseDouble(const std::string& text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars also accepts "inf" and "nan"; the isfinite test turns those away.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
        throw FormatException("ConfigValue '" + Abbreviated(text) + "' is not a number");
    return v;
}

bool ConfigValue::ParseBoolean(const std::string& text) {
    // Exact match without trimming, so "True" and " true" both throw.
    if (text == "true") return true;
    if (text == "false") return false;
    throw FormatException("ConfigValue '" + Abbreviated(text) + "' is not a boolean value");
}

int64_t ConfigValue::LongValue() const { return m_Source == ValueSource::StaticValue ? 0 : ParseLong(m_Data); }
double ConfigValue::DoubleValue() const { return m_Source == ValueSource::StaticValue ? 0.0 : ParseDouble(m_Data); }
bool ConfigValue::BooleanValue() const { return m_Source == ValueSource::StaticValue ? false : ParseBoolean(m_Data); }

}  // namespace Engine::Sdk
