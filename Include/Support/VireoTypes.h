#ifndef VIREO_SUPPORT_VIREOTYPES_H
#define VIREO_SUPPORT_VIREOTYPES_H

#include <cstddef>
#include <cstdint>

// The fixed-width names of every interface, and the pointer-wide integers
// (32 bits on i386, 64 on x86_64).
typedef int8_t vireo_int8;
typedef int16_t vireo_int16;
typedef int32_t vireo_int32;
typedef int64_t vireo_int64;
typedef uint8_t vireo_uint8;
typedef uint16_t vireo_uint16;
typedef uint32_t vireo_uint32;
typedef uint64_t vireo_uint64;
typedef intptr_t vireo_signed_native;
typedef uintptr_t vireo_unsigned_native;
typedef size_t vireo_size_t;

#define VIREO_SIZE_MAX SIZE_MAX
#define VIREO_INT32_MAX INT32_MAX
#define VIREO_INT32_MIN INT32_MIN
#define VIREO_UINT32_MAX UINT32_MAX

// The length argument that means "up to the terminating NUL".
#define VIREO_NTS (-3)

#endif
