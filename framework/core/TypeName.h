#pragma once
// Names of C++ types written the way the game names its types: "Ns.Inner.Type" in full, "Type"
// short (template arguments dropped).
#include <string>
#include <typeinfo>

namespace Tollvik::Core {

// Full name of a type from its run-time identity, namespaces joined with '.'.
std::string TypeFullName(const std::type_info& type);
// The last part of the full name.
std::string TypeShortName(const std::type_info& type);

template <class T>
std::string TypeFullName() {
    return TypeFullName(typeid(T));
}
template <class T>
std::string TypeShortName() {
    return TypeShortName(typeid(T));
}

}  // namespace Tollvik::Core
