#ifndef VIREO_SQLENGINE_INTEGERTYPESORTKEYGETTER_H
#define VIREO_SQLENGINE_INTEGERTYPESORTKEYGETTER_H

#include "Support/ISortKeyGetter.h"
#include "Support/IntegerSortKeyGetter.h"

namespace Vireo
{
namespace SQLEngine
{
    // The sort key of an integer column: sizeof(T) bytes written by one of
    // the integer key routines, decoded by its inverse. Stateless; neither
    // length argument is read, since the key is always sizeof(T) bytes.
    // The instances are the typedefs below; the bodies are compiled once.
    template <typename T, void (*ENCODE)(T, unsigned char*, vireo_uint16),
              void (*DECODE)(T&, const unsigned char*, vireo_uint16)>
    class IntegerTypeSortKeyGetter : public Support::ISortKeyGetter
    {
    public:
        IntegerTypeSortKeyGetter();

        ~IntegerTypeSortKeyGetter() override;

        // Reads one T from in_value (any alignment); returns sizeof(T).
        vireo_uint32 GetSortKey(const void* in_value, vireo_uint32 in_length, void* out_key,
                                vireo_uint32 in_keyLength) override;

        // sizeof(T).
        vireo_uint32 GetSortKeyLength(const void* in_value, vireo_uint32 in_length) override;

        // True for both properties; any other value is an assertion.
        bool GetSortKeyProperty(Support::SortKeyProperties in_property) override;

        // Writes the value into io_data's buffer, marks it not NULL and
        // answers false: the whole value is delivered at once.
        bool RetrieveData(const void* in_key, vireo_uint32 in_keyLength, Support::SqlData& io_data,
                          vireo_int32 in_offset, vireo_int32 in_maxLength) override;
    };

    typedef IntegerTypeSortKeyGetter<vireo_uint8, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoBit,
                                     &Support::IntegerSortKeyGetter::GetVireoBitFromSortKey>
        BitSortKeyGetter;
    typedef IntegerTypeSortKeyGetter<vireo_int8, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoInt8,
                                     &Support::IntegerSortKeyGetter::GetVireoInt8FromSortKey>
        Int8SortKeyGetter;
    typedef IntegerTypeSortKeyGetter<vireo_uint8, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoUInt8,
                                     &Support::IntegerSortKeyGetter::GetVireoUInt8FromSortKey>
        UInt8SortKeyGetter;
    typedef IntegerTypeSortKeyGetter<vireo_int16, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoInt16,
                                     &Support::IntegerSortKeyGetter::GetVireoInt16FromSortKey>
        Int16SortKeyGetter;
    typedef IntegerTypeSortKeyGetter<vireo_uint16, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoUInt16,
                                     &Support::IntegerSortKeyGetter::GetVireoUInt16FromSortKey>
        UInt16SortKeyGetter;
    typedef IntegerTypeSortKeyGetter<vireo_int32, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoInt32,
                                     &Support::IntegerSortKeyGetter::GetVireoInt32FromSortKey>
        Int32SortKeyGetter;
    typedef IntegerTypeSortKeyGetter<vireo_uint32, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoUInt32,
                                     &Support::IntegerSortKeyGetter::GetVireoUInt32FromSortKey>
        UInt32SortKeyGetter;
    typedef IntegerTypeSortKeyGetter<vireo_int64, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoInt64,
                                     &Support::IntegerSortKeyGetter::GetVireoInt64FromSortKey>
        Int64SortKeyGetter;
    typedef IntegerTypeSortKeyGetter<vireo_uint64, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoUInt64,
                                     &Support::IntegerSortKeyGetter::GetVireoUInt64FromSortKey>
        UInt64SortKeyGetter;
}
}

#endif
