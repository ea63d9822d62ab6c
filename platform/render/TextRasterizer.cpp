/*
 * Asks the current backend on each call; without a backend the result is null.
 */
#include "platform/render/TextRasterizer.h"

#include "platform/engine/Runtime.h"

namespace Engine {

TextRasterizer* TextRasterizer::Get() {
    Backend* backend = Runtime::backend();
    return backend ? backend->textRasterizer() : nullptr;
}

}  // namespace Engine
