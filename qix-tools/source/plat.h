#ifndef VIREO_QIX_PLAT_H
#define VIREO_QIX_PLAT_H

// Helpers of the SQL engine's storage code: unique swap-file names, the
// level-2 cache size, and decimal integers read from text.

#include <cstddef>
#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
    // A bare file name unique within the process: a fixed prefix, the process
    // identifier, "-", a process-wide counter (1 for the first name) and
    // ".swp".
    std::string GetSwapFileName();

    // The level-2 cache size in bytes, or -1 (traced) when the system cannot
    // tell; the caller puts its own default in place of -1.
    vireo_int64 GetL2CacheSize();

    // Reads a decimal integer: blanks and control characters, an optional
    // sign, then digits. With io_length, *io_length is the number of
    // characters that may be read on entry (at most 31 are looked at; 0
    // reads nothing) and the number consumed on return; without it the text
    // is read up to its NUL.
    //
    // atobig takes a twentieth digit only while the value fits 64 bits and
    // negates in two's complement for '-'.
    vireo_uint64 atobig(const char* in_text, size_t* io_length);

    // Saturates to the signed 64-bit range by the written sign when the
    // number does not fit or a digit follows the digits read.
    vireo_int64 atobigs(const char* in_text, size_t* io_length);

    // Clamps to the signed 32-bit range by the written sign.
    vireo_int32 atoint(const char* in_text, size_t* io_length);
}

#endif
