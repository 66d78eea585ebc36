#ifndef VIREO_SUPPORT_ISORTKEYGETTER_H
#define VIREO_SUPPORT_ISORTKEYGETTER_H

namespace Vireo
{
namespace Support
{
    class SqlData;

    // Yes/no questions a sort-key maker answers about its keys.
    enum SortKeyProperties
    {
        SKP_VARIABLE_LENGTH,
        SKP_NULL_FREE
    };

    // A per-type maker of sort keys: byte strings whose memcmp order is the
    // value order of the column. The static operations rewrite a variable-length
    // key so that it holds no zero byte (every byte has its top bit set), and
    // back; the rewriting keeps the order of keys of equal length.
    //
    // Preconditions of the static operations are assertions (they throw): the
    // calling engine code sizes its buffers with the two length functions.
    class ISortKeyGetter
    {
    public:
        virtual ~ISortKeyGetter() = default;

        virtual void GetSortKey(const void* in_value, unsigned in_length, void* out_key,
                                unsigned in_keyLength) = 0;

        virtual unsigned GetSortKeyLength(const void* in_value, unsigned in_length) = 0;

        // The base answers false for every property.
        virtual bool GetSortKeyProperty(SortKeyProperties in_property);

        // Rebuilds a value from its key; the base throws "NotImplYet".
        virtual void RetrieveData(const void* in_key, unsigned in_length, SqlData& out_data,
                                  int in_arg1, int in_arg2);

        // ceil(8n / 7).
        static unsigned GetEncodeNullsBufferLength(const void* in_variableSortKeyBuffer,
                                                   unsigned in_length);

        // Writes the null-free form of the key; returns the bytes written.
        static unsigned EncodeNulls(const void* in_variableSortKeyBuffer, unsigned in_length,
                                    void* out_nonNullSortKeyBuffer,
                                    unsigned in_nonNullSortKeyBufferLength);

        // floor(7m / 8).
        static unsigned GetDecodeNullsBufferLength(const void* in_nonNullSortKeyBuffer,
                                                   unsigned in_nonNullSortKeyBufferLength);

        // Restores the key; throws "InvalidArgument" when the fill bits of the
        // last byte are not zero.
        static unsigned DecodeNulls(const void* in_nonNullSortKeyBuffer,
                                    unsigned in_nonNullSortKeyBufferLength,
                                    void* out_variableSortKeyBuffer, unsigned in_length);
    };
}
}

#endif
