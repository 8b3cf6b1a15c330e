// Loading the module library: its load-time floating-point setting on the loading thread.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <xmmintrin.h>
#endif

namespace {

// The exceptions are unmasked first, so a zero from fegetexcept after dlopen can only come from
// loading the library; the assertion below makes sure the unmasking took effect.
TEST(ModuleLoad, MasksEveryFloatingPointExceptionOfTheLoadingThread) {
    feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
#if defined(__x86_64__) || defined(__i386__)
    _mm_setcsr(_mm_getcsr() & ~0x0100u);  // the denormal-operand exception too
#endif
    ASSERT_NE(fegetexcept(), 0);

    // RTLD_NOW resolves every symbol during the call, so the library's load-time code has run
    // before the checks below.
    void* module = dlopen(BOLETIMABATE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();

    EXPECT_EQ(fegetexcept(), 0);
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t word;
    _FPU_GETCW(word);
    EXPECT_EQ(word & 0x3F, 0x3F) << "x87 control word";
    EXPECT_EQ(__fpu_control & 0x3F, 0x3F) << "default x87 control word";
    EXPECT_EQ(_mm_getcsr() & 0x1F80u, 0x1F80u) << "MXCSR";
#endif
    // volatile keeps both divisions at run time; with exceptions masked they give infinity and NaN
    // instead of trapping.
    volatile double zero = 0;
    EXPECT_TRUE(std::isinf(1.0 / zero));
    EXPECT_TRUE(std::isnan(zero / zero));

    dlclose(module);
    EXPECT_EQ(fegetexcept(), 0) << "unloading restores nothing";
}

}  // namespace
