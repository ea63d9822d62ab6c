/*
 * Rewrites a demangled C++ type name in dotted form and takes the short name from its last part.
 * For example, "Ns::Box<int>" is cut to "Ns::Box", becomes "Ns.Box" in full and "Box" when short.
 */
#include "framework/core/TypeName.h"

#include "platform/engine/Object.h"

namespace Tollvik::Core {

std::string TypeFullName(const std::type_info& type) {
    std::string name = Engine::DemangledName(type);
    // Drop template arguments, then write scopes as the game writes them.
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            // Skips the second colon, so each pair gives one dot.
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

std::string TypeShortName(const std::type_info& type) {
    std::string full = TypeFullName(type);
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Tollvik::Core
