/*
 * Checks names against ASCII ranges directly, so accented letters fail, and counts UTF-8
 * characters.
 */
#include "services/EventNameCheck.h"

namespace EventNameCheck {

namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
}  // namespace

bool IsValidName(const std::string& name) {
    if (name.size() < 2 || !IsLetter(name[0])) return false;
    for (size_t i = 1; i < name.size(); ++i)
        if (!IsWordChar(name[i])) return false;
    return true;
}

size_t Length(const std::string& text) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "é" is C3 A9, two bytes
    // but one character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace EventNameCheck
