// Arbitrary bytes read as a script file: whatever steps come out fit the list line, read back
// from it unchanged, and survive a save and a new read.

#include "mousebot/MouseScript.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* property)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<MouseStep> steps = MouseScript::F_Parse(QByteArrayView(data, qsizetype(size)));
    for (const MouseStep& step : steps) {
        require(step.fitsListLine(), "a read step fits the list line");
        const auto back = MouseStep::F_FromListLine(step.F_ListLine());
        require(back && *back == step, "the list line reads back as the step");
    }
    require(MouseScript::F_Parse(MouseScript::F_Serialize(steps)) == steps, "saved steps read back the same");
    return 0;
}
