#ifndef VIREO_SUPPORT_INTEGERSORTKEYGETTER_H
#define VIREO_SUPPORT_INTEGERSORTKEYGETTER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Integers as sort keys: big-endian bytes, signed values with the sign
    // bit flipped, so that unsigned byte order is value order. The length
    // arguments are passed through and not tested: the caller gives exactly
    // the key's bytes.
    class IntegerSortKeyGetter
    {
    public:
        static void GetSortKeyFromVireoUInt8(vireo_uint8 in_value, unsigned char* out_key,
                                             vireo_uint16 /* in_length */)
        {
            out_key[0] = in_value;
        }

        static void GetVireoUInt8FromSortKey(vireo_uint8& out_value, const unsigned char* in_key,
                                             vireo_uint16 /* in_length */)
        {
            out_value = in_key[0];
        }

        static void GetSortKeyFromVireoUInt16(vireo_uint16 in_value, unsigned char* out_key,
                                              vireo_uint16 /* in_length */)
        {
            out_key[0] = static_cast<unsigned char>(in_value >> 8);
            out_key[1] = static_cast<unsigned char>(in_value);
        }

        static void GetVireoUInt16FromSortKey(vireo_uint16& out_value, const unsigned char* in_key,
                                              vireo_uint16 /* in_length */)
        {
            out_value = static_cast<vireo_uint16>((in_key[0] << 8) | in_key[1]);
        }

        static void GetSortKeyFromVireoInt16(vireo_int16 in_value, unsigned char* out_key,
                                             vireo_uint16 in_length)
        {
            GetSortKeyFromVireoUInt16(
                static_cast<vireo_uint16>(static_cast<vireo_uint16>(in_value) ^ 0x8000U), out_key,
                in_length);
        }

        static void GetVireoInt16FromSortKey(vireo_int16& out_value, const unsigned char* in_key,
                                             vireo_uint16 in_length)
        {
            vireo_uint16 biased = 0;
            GetVireoUInt16FromSortKey(biased, in_key, in_length);
            out_value = static_cast<vireo_int16>(biased ^ 0x8000U);
        }

        static void GetSortKeyFromVireoUInt32(vireo_uint32 in_value, unsigned char* out_key,
                                              vireo_uint16 /* in_length */)
        {
            out_key[0] = static_cast<unsigned char>(in_value >> 24);
            out_key[1] = static_cast<unsigned char>(in_value >> 16);
            out_key[2] = static_cast<unsigned char>(in_value >> 8);
            out_key[3] = static_cast<unsigned char>(in_value);
        }

        static void GetVireoUInt32FromSortKey(vireo_uint32& out_value, const unsigned char* in_key,
                                              vireo_uint16 /* in_length */)
        {
            out_value = (static_cast<vireo_uint32>(in_key[0]) << 24) |
                        (static_cast<vireo_uint32>(in_key[1]) << 16) |
                        (static_cast<vireo_uint32>(in_key[2]) << 8) |
                        static_cast<vireo_uint32>(in_key[3]);
        }

        static void GetSortKeyFromVireoInt32(vireo_int32 in_value, unsigned char* out_key,
                                             vireo_uint16 in_length)
        {
            GetSortKeyFromVireoUInt32(static_cast<vireo_uint32>(in_value) ^ 0x80000000U, out_key,
                                      in_length);
        }

        static void GetVireoInt32FromSortKey(vireo_int32& out_value, const unsigned char* in_key,
                                             vireo_uint16 in_length)
        {
            vireo_uint32 biased = 0;
            GetVireoUInt32FromSortKey(biased, in_key, in_length);
            out_value = static_cast<vireo_int32>(biased ^ 0x80000000U);
        }
    };
}
}

#endif
