// A stage file as the game reads it at launch: parsed and checked, and a stage that passes is
// prepared (surfaces and covers rasterised) as every launch does.
#include <string>

#include "fuzz/FuzzWorld.h"
#include "gameplay/stages/StageBuilder.h"
#include "gameplay/stages/StageFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    (void)Fuzzing::DataDir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto format = StageFormat::Parse(text, "Stage_fuzz")) (void)StageBuilder::Prepare(std::move(*format));
    return 0;
}
