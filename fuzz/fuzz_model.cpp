// Feeds arbitrary text to the model reader, then walks everything the
// display list would be compiled from, reading every float handed out.
#include <cstdint>
#include <sstream>
#include <string>

#include "render/Model.h"

namespace {
struct Reader : Model::Emitter
{
    float sum = 0;
    void begin(GLenum) override {}
    void end() override {}
    void color(const float* c) override { sum += c[0] + c[1] + c[2]; }
    void normal(const float* n) override { sum += n[0] + n[1] + n[2]; }
    void vertex(const float* v) override { sum += v[0] + v[1] + v[2]; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Model model;
    model.read(in, "fuzz.model");
    Reader r;
    model.emit(r);
    return r.sum == 12345.678f ? 1 : 0;
}
