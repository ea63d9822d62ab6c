#pragma once
// A TrueType font file, loaded as a resource ("Fonts/DejaVuSans" -> assets/Fonts/DejaVuSans.ttf).
#include <memory>
#include <string>

namespace Engine {

class Font {
public:
    std::string name;
    std::string file;  // path of the font file

    // The application's default UI font.
    static std::shared_ptr<Font> Default();
};

}  // namespace Engine
