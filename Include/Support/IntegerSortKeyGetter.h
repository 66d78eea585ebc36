/*
 * Turns fixed-width integers into byte strings that compare bytewise in value order, and back
 * again. Each public pair fixes only the integer type; the work is done by the private templates
 * WriteKey and ReadKey, which deduce T from the value argument and share Bias, so one rule covers
 * every width. Nothing is stored between calls. A key carries no mark of its type: signed 0 in one
 * byte is 80 and unsigned 0 is 00, so a key must be read, and compared, only as the type that
 * wrote it.
 */
#ifndef VIREO_SUPPORT_INTEGERSORTKEYGETTER_H
#define VIREO_SUPPORT_INTEGERSORTKEYGETTER_H

#include <type_traits>

#include "Support/FileUtils.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Integers as sort keys: big-endian bytes, signed values with the sign
    // bit flipped (biased by half their range), so that unsigned byte order
    // is value order. Each reader is the exact inverse of its writer. The
    // length arguments are passed through and not tested: the caller gives
    // exactly the key's bytes.
    class IntegerSortKeyGetter
    {
    public:
        static void GetSortKeyFromVireoInt8(vireo_int8 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoInt8FromSortKey(vireo_int8& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

        // The unsigned forms have a bias of 0, so the key is the plain value.
        static void GetSortKeyFromVireoUInt8(vireo_uint8 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoUInt8FromSortKey(vireo_uint8& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

        // The bit shares the vireo_uint8 instantiation of WriteKey. Nothing reduces the value to 0
        // or 1: a 2 would be stored as 2 and sort after 1.
        static void GetSortKeyFromVireoBit(vireo_uint8 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoBitFromSortKey(vireo_uint8& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

        // For two-byte keys, -1 gives 7F FF, 0 gives 80 00 and 1 gives 80 01, which is their order
        // as bytes.
        static void GetSortKeyFromVireoInt16(vireo_int16 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoInt16FromSortKey(vireo_int16& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

        static void GetSortKeyFromVireoUInt16(vireo_uint16 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoUInt16FromSortKey(vireo_uint16& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

        static void GetSortKeyFromVireoInt32(vireo_int32 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoInt32FromSortKey(vireo_int32& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

        static void GetSortKeyFromVireoUInt32(vireo_uint32 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoUInt32FromSortKey(vireo_uint32& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

        // The extremes meet the ends of the key range: the lowest value becomes eight 00 bytes and
        // the highest eight FF bytes.
        static void GetSortKeyFromVireoInt64(vireo_int64 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoInt64FromSortKey(vireo_int64& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

        static void GetSortKeyFromVireoUInt64(vireo_uint64 in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            WriteKey(in_value, out_key, in_length);
        }

        static void GetVireoUInt64FromSortKey(vireo_uint64& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            ReadKey(out_value, in_key, in_length);
        }

    private:
        // The sign bit of T's width for a signed T, else no bits.
        template <typename T>
        static constexpr typename std::make_unsigned<T>::type Bias()
        {
            typedef typename std::make_unsigned<T>::type U;
            // For one byte this is 1 << 7 = 128. A U narrower than int is promoted before the
            // shift, so the cast brings the result back to T's width.
            return std::is_signed<T>::value ? static_cast<U>(U(1) << (8 * sizeof(T) - 1)) : U(0);
        }

        template <typename T>
        static void WriteKey(T in_value, unsigned char* out_key, vireo_uint16 in_length)
        {
            typedef typename std::make_unsigned<T>::type U;
            // The inner cast keeps the bit pattern of a negative value, so the flip works on
            // unsigned bits. The outer cast undoes the promotion to int, so the buffer routine
            // receives exactly T's width.
            GetUIntByteBuffer(static_cast<U>(static_cast<U>(in_value) ^ Bias<T>()), out_key, in_length);
        }

        template <typename T>
        static void ReadKey(T& out_value, const unsigned char* in_key, vireo_uint16 in_length)
        {
            typedef typename std::make_unsigned<T>::type U;
            U biased = 0;
            // The length changes from unsigned to signed here; integer keys have at most 8 bytes,
            // far below the limit of short.
            LoadUIntByteBuffer(biased, in_key, static_cast<short>(in_length));
            // Flipping the same bit twice restores it: the key 7F FF loads as 0x7FFF, becomes
            // 0xFFFF and is -1 as a vireo_int16.
            out_value = static_cast<T>(static_cast<U>(biased ^ Bias<T>()));
        }
    };
}
}

#endif
