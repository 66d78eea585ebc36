#ifndef VIREO_QIX_SICONV_H
#define VIREO_QIX_SICONV_H

#include "Support/VireoTypes.h"

namespace Vireo
{
    struct BUF;

    // The encodings the library converts between by itself; the numbering is
    // that of the first seven encoding types of the support layer.
    enum SICONV_TYPE : int
    {
        SICONV_UTF8 = 0,
        SICONV_UTF16LE = 1,
        SICONV_UTF16BE = 2,
        SICONV_UTF32LE = 3,
        SICONV_UTF32BE = 4,
        SICONV_LATIN1 = 5,
        SICONV_CP1252 = 6,
        SICONV_TYPE_COUNT = 7
    };

    // Converter flags.
    enum
    {
        SICONV_FINAL = 1, // the input ends with this buffer
        SICONV_ICU69 = 2  // decode ill-formed UTF-8 as ICU 69 does (maximal subparts)
    };

    // Converter results; siconv_errname[-result] names them.
    enum
    {
        SICONV_OK = 0,
        SICONV_BAD_INPUT = -1,
        SICONV_INCOMPLETE = -2,
        SICONV_OUTPUT_FULL = -3
    };

    // Reads io_in from get to put (advancing get over what it converted) and
    // appends to io_out at put, never past its size and never growing it.
    // Bytes between io_out's new put and its size may be overwritten.
    typedef int (*SICONV_PROC)(BUF* io_in, BUF* io_out, int in_flags);

    extern const char* const siconv_name[SICONV_TYPE_COUNT];
    extern const char* const siconv_errname[4];

    // The type for an encoding name (case-insensitive), or -1 when unknown.
    SICONV_TYPE str2siconv(const char* in_name);

    // The converter for the pair, or null when there is none (use ICU then).
    SICONV_PROC siconv_proc(SICONV_TYPE in_src, SICONV_TYPE in_dst);

    // An upper bound of the output bytes for in_count input bytes, or
    // 0xFFFFFFFF when a type is unknown or the bound does not fit 32 bits.
    vireo_uint32 siconv_size(SICONV_TYPE in_src, SICONV_TYPE in_dst, vireo_uint32 in_count);

    // Appends the target's substitution sequence, growing io_out as needed.
    int siconv_sub(SICONV_TYPE in_dst, BUF* io_out);

    // The converter of a supported pair with the flags fixed to
    // SICONV_FINAL | SICONV_ICU69. Only the 22 supported pairs exist.
    template <SICONV_TYPE S, SICONV_TYPE D>
    int siconv_proc_icu69_final(BUF* io_in, BUF* io_out);

#define VIREO_SICONV_FINAL_PAIRS(X)                                                              \
    X(SICONV_UTF8, SICONV_UTF16LE)                                                               \
    X(SICONV_UTF8, SICONV_UTF16BE)                                                               \
    X(SICONV_UTF8, SICONV_UTF32LE)                                                               \
    X(SICONV_UTF8, SICONV_UTF32BE)                                                               \
    X(SICONV_UTF8, SICONV_LATIN1)                                                                \
    X(SICONV_UTF8, SICONV_CP1252)                                                                \
    X(SICONV_UTF16LE, SICONV_UTF8)                                                               \
    X(SICONV_UTF16LE, SICONV_LATIN1)                                                             \
    X(SICONV_UTF16LE, SICONV_CP1252)                                                             \
    X(SICONV_UTF16BE, SICONV_UTF8)                                                               \
    X(SICONV_UTF16BE, SICONV_LATIN1)                                                             \
    X(SICONV_UTF16BE, SICONV_CP1252)                                                             \
    X(SICONV_LATIN1, SICONV_UTF8)                                                                \
    X(SICONV_LATIN1, SICONV_UTF16LE)                                                             \
    X(SICONV_LATIN1, SICONV_UTF16BE)                                                             \
    X(SICONV_LATIN1, SICONV_UTF32LE)                                                             \
    X(SICONV_LATIN1, SICONV_UTF32BE)                                                             \
    X(SICONV_LATIN1, SICONV_CP1252)                                                              \
    X(SICONV_CP1252, SICONV_UTF8)                                                                \
    X(SICONV_CP1252, SICONV_UTF16LE)                                                             \
    X(SICONV_CP1252, SICONV_UTF16BE)                                                             \
    X(SICONV_CP1252, SICONV_LATIN1)

#define VIREO_SICONV_DECLARE_FINAL(S, D)                                                         \
    extern template int siconv_proc_icu69_final<S, D>(BUF * io_in, BUF * io_out);
    VIREO_SICONV_FINAL_PAIRS(VIREO_SICONV_DECLARE_FINAL)
#undef VIREO_SICONV_DECLARE_FINAL
}

#endif
