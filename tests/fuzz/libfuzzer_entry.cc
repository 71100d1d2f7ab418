// The libFuzzer program of one harness (TAVORO_FUZZ_HARNESS names it), built only by
// the TAVORO_FUZZ configuration. Not a .cpp file, so the test build leaves it out.
#include "Harnesses.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        fuzz::TAVORO_FUZZ_HARNESS(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const fuzz::Broken& broken) {
        std::fprintf(stderr, "broken promise: %s\n", broken.what());
        std::abort();
    }
    return 0;
}
