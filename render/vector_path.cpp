// The run-time choice of the renderer's vector path.
#include "render/vector_path.h"

// The processor is tested once, and the resulting path is the starting choice that callers read or
// replace.
VectorPath BestVectorPath() {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? Avx2Path : PortablePath;
#else
    return PortablePath;
#endif
}

static VectorPath Chosen = BestVectorPath();

VectorPath CurrentVectorPath() {
    return Chosen;
}

void UseVectorPath(VectorPath path) {
    // A request for Avx2Path goes through the processor test again, so Chosen never names
    // unsupported instructions.
    Chosen = path == Avx2Path ? BestVectorPath() : PortablePath;
}
