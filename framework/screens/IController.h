/*
 * Lets a screen be asked for its scene's name through an abstract base.
 */
#pragma once
#include <string>

namespace Zarn::View {

class IController {
public:
    virtual ~IController() = default;
    virtual std::string SceneName() const = 0;
};

}  // namespace Zarn::View
