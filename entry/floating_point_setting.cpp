// The module's load-time floating-point setting: every floating-point exception is masked for the
// thread that loads the library, so arithmetic faults give infinities or NaN instead of traps.
// That holds for the host's code on the same thread too; unloading restores nothing.
#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <xmmintrin.h>
#endif

namespace {

#if defined(__x86_64__) || defined(__i386__)
// x87 masks: invalid, denormal operand, zero divide, overflow, underflow, precision.
constexpr fpu_control_t kX87Masks =
    _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
// SSE masks, bits 7 to 12 of MXCSR, the same six exceptions.
constexpr unsigned kSseMasks = 0x1F80;
#endif

void maskFloatingPointExceptions() {
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t word;
    _FPU_GETCW(word);
    word |= kX87Masks;
    _FPU_SETCW(word);
    __fpu_control |= kX87Masks;  // the run time's default control word
    _mm_setcsr(_mm_getcsr() | kSseMasks);
#elif defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
#endif
}

[[maybe_unused]] const bool floatingPointMasked = (maskFloatingPointExceptions(), true);

}  // namespace
