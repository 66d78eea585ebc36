#ifndef VIREO_SUPPORT_ISORTKEYGETTER_H
#define VIREO_SUPPORT_ISORTKEYGETTER_H

#include "Support/SortKeyProperties.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;

    // Makes the sort keys of one type: byte strings whose memcmp order is the
    // value order. Variable-length keys use the null-free form below, whose
    // bytes all have the top bit set, so that a terminating 0x00 sorts a
    // value before every longer value it is a prefix of.
    class ISortKeyGetter
    {
    public:
        virtual ~ISortKeyGetter();

        // Writes the key of one value; the number of key bytes written.
        virtual vireo_uint32 GetSortKey(const void* in_value, vireo_uint32 in_length,
                                        void* out_key, vireo_uint32 in_keyLength) = 0;

        // The key length of one value.
        virtual vireo_uint32 GetSortKeyLength(const void* in_value, vireo_uint32 in_length) = 0;

        // The base answers false for every property.
        virtual bool GetSortKeyProperty(SortKeyProperties in_property);

        // Rebuilds the value of a key into io_data from in_offset, at most
        // in_maxLength bytes (-1 for all); true when the value was cut. The
        // base refuses: "NotImplYet".
        virtual bool RetrieveData(const void* in_key, vireo_uint32 in_keyLength, SqlData& io_data,
                                  vireo_int32 in_offset, vireo_int32 in_maxLength);

        // ceil(8n / 7): the null-free size of an n-byte key.
        static vireo_uint32 GetEncodeNullsBufferLength(const void* in_variableSortKeyBuffer,
                                                       vireo_uint32 in_length);

        // Packs the key's bits seven to a byte, most significant first, each
        // byte with its top bit set; the bytes written. The key must not be
        // empty and the output must hold GetEncodeNullsBufferLength bytes.
        static vireo_uint32 EncodeNulls(const void* in_variableSortKeyBuffer,
                                        vireo_uint32 in_length, void* out_nonNullSortKeyBuffer,
                                        vireo_uint32 in_nonNullSortKeyBufferLength);

        // floor(7m / 8): the unpacked size of an m-byte null-free key.
        static vireo_uint32 GetDecodeNullsBufferLength(const void* in_nonNullSortKeyBuffer,
                                                       vireo_uint32 in_nonNullSortKeyBufferLength);

        // The inverse of EncodeNulls; the bytes written. Fill bits that are
        // not zero are an "InvalidArgument" error.
        static vireo_uint32 DecodeNulls(const void* in_nonNullSortKeyBuffer,
                                        vireo_uint32 in_nonNullSortKeyBufferLength,
                                        void* out_variableSortKeyBuffer, vireo_uint32 in_length);
    };
}
}

#endif
