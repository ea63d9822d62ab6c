#pragma once
// The naming rules of analytics and attribution events: a name is a letter followed by at
// least one letter, digit or underscore; lengths count characters, not bytes.
#include <cstddef>
#include <string>

namespace EventNameCheck {
bool IsValidName(const std::string& name);
size_t Length(const std::string& text);
}  // namespace EventNameCheck
