/* Force-included into everything built for the Linux packages. Against the bullseye sysroot
   (glibc 2.31) these maths functions bind to their GLIBC_2.29 versions; the older versions
   compute the same results and keep the floor at glibc 2.28 (UOS 20, deepin). */
#ifndef __ASSEMBLER__
#if defined(__x86_64__)
#define STEAMCALC_GLIBC_BASE "GLIBC_2.2.5"
#elif defined(__aarch64__)
#define STEAMCALC_GLIBC_BASE "GLIBC_2.17"
#else
#error "no glibc base version known for this architecture"
#endif
__asm__(".symver exp,exp@" STEAMCALC_GLIBC_BASE);
__asm__(".symver exp2,exp2@" STEAMCALC_GLIBC_BASE);
__asm__(".symver log,log@" STEAMCALC_GLIBC_BASE);
__asm__(".symver log2,log2@" STEAMCALC_GLIBC_BASE);
__asm__(".symver pow,pow@" STEAMCALC_GLIBC_BASE);
#undef STEAMCALC_GLIBC_BASE
#endif
