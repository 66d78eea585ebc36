#ifndef VIREO_SUPPORT_VIREO_STRTOD_H
#define VIREO_SUPPORT_VIREO_STRTOD_H

namespace Vireo
{
namespace Support
{
    // strtod over an explicit range, without locale: skips leading white
    // space and one leading "+", then reads a decimal number, "inf",
    // "infinity" or "nan". Always sets errno: 0 on success, ERANGE when
    // non-zero digits overflow to an infinity or underflow to zero (the
    // value is still returned), EINVAL when no number starts there (0.0 is
    // returned and *out_end is left after the skipped blanks and "+").
    // Null in_begin or in_end: EINVAL, 0.0, *out_end not written.
    double vireo_strtod(const char* in_begin, const char* in_end, const char** out_end);

    // The same over NUL-terminated text; a null text gives EINVAL and 0.0.
    double vireo_strtod(const char* in_str, char** out_end = nullptr);
}
}

#endif
