/*
 * Converts fixed-width integers and bits to sort keys and back through a pair of functions given
 * as template arguments. A key has exactly as many bytes as the integer type, which lets the
 * length be known without a value. GetSortKey copies the value in and calls ENCODE; RetrieveData
 * calls DECODE and copies the value out. No state is kept between calls.
 */
#include "SQLEngine/RURExt/IntegerTypeSortKeyGetter.h"

#include <cstring>

#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    // ENCODE and DECODE must be inverses of each other for the same T, since RetrieveData has to
    // give back what GetSortKey was given. Being template arguments, they are fixed at compile
    // time and no function pointer is stored in the object.
    template <typename T, void (*ENCODE)(T, unsigned char*, vireo_uint16),
              void (*DECODE)(T&, const unsigned char*, vireo_uint16)>
    IntegerTypeSortKeyGetter<T, ENCODE, DECODE>::IntegerTypeSortKeyGetter()
    {
    }

    template <typename T, void (*ENCODE)(T, unsigned char*, vireo_uint16),
              void (*DECODE)(T&, const unsigned char*, vireo_uint16)>
    IntegerTypeSortKeyGetter<T, ENCODE, DECODE>::~IntegerTypeSortKeyGetter()
    {
    }

    // Neither length parameter is looked at: in_value must supply sizeof(T) bytes and out_key must
    // have room for as many. A vireo_int32 reads 4 bytes, writes a 4-byte key and returns 4.
    template <typename T, void (*ENCODE)(T, unsigned char*, vireo_uint16),
              void (*DECODE)(T&, const unsigned char*, vireo_uint16)>
    vireo_uint32 IntegerTypeSortKeyGetter<T, ENCODE, DECODE>::GetSortKey(const void* in_value, vireo_uint32,
                                                                         void* out_key, vireo_uint32)
    {
        T value;
        // Copied byte by byte because in_value need not be aligned for T; reading it through a T
        // pointer would be undefined behaviour then.
        std::memcpy(&value, in_value, sizeof(T));
        // The cast to vireo_uint16 loses nothing, as the widest type instantiated below has 8
        // bytes.
        ENCODE(value, static_cast<unsigned char*>(out_key), static_cast<vireo_uint16>(sizeof(T)));
        return static_cast<vireo_uint32>(sizeof(T));
    }

    // Gives the same number that GetSortKey returns, so a buffer of this size fits any value of
    // the type.
    template <typename T, void (*ENCODE)(T, unsigned char*, vireo_uint16),
              void (*DECODE)(T&, const unsigned char*, vireo_uint16)>
    vireo_uint32 IntegerTypeSortKeyGetter<T, ENCODE, DECODE>::GetSortKeyLength(const void*, vireo_uint32)
    {
        return static_cast<vireo_uint32>(sizeof(T));
    }

    // Answers true for both known properties, whatever the integer type; other enum values trip
    // the assertion.
    template <typename T, void (*ENCODE)(T, unsigned char*, vireo_uint16),
              void (*DECODE)(T&, const unsigned char*, vireo_uint16)>
    bool IntegerTypeSortKeyGetter<T, ENCODE, DECODE>::GetSortKeyProperty(Support::SortKeyProperties in_property)
    {
        VIREO_ASSERT_MSG((Support::SORT_KEY_PROPERTY_0 == in_property) || (Support::SORT_KEY_PROPERTY_1 == in_property),
                         "Invalid enum value %lld", static_cast<long long>(in_property));
        return true;
    }

    // The key length passed in is ignored, so in_key must hold at least sizeof(T) bytes. The value
    // is written in one piece, the last two parameters play no part, and the result is false for
    // every key.
    template <typename T, void (*ENCODE)(T, unsigned char*, vireo_uint16),
              void (*DECODE)(T&, const unsigned char*, vireo_uint16)>
    bool IntegerTypeSortKeyGetter<T, ENCODE, DECODE>::RetrieveData(const void* in_key, vireo_uint32,
                                                                   Support::SqlData& io_data, vireo_int32,
                                                                   vireo_int32)
    {
        T value = 0;
        DECODE(value, static_cast<const unsigned char*>(in_key), static_cast<vireo_uint16>(sizeof(T)));
        // The buffer of io_data must already have room for sizeof(T) bytes; nothing here enlarges
        // it.
        std::memcpy(io_data.GetBuffer(), &value, sizeof(T));
        io_data.SetNull(false);
        return false;
    }

    // Bits and unsigned 8-bit integers share vireo_uint8 as storage but use different functions,
    // which makes them two distinct classes. The definitions live in this source file, so a
    // combination not listed here fails to link when other code uses it.
    template class IntegerTypeSortKeyGetter<vireo_uint8, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoBit,
                                            &Support::IntegerSortKeyGetter::GetVireoBitFromSortKey>;
    template class IntegerTypeSortKeyGetter<vireo_int8, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoInt8,
                                            &Support::IntegerSortKeyGetter::GetVireoInt8FromSortKey>;
    template class IntegerTypeSortKeyGetter<vireo_uint8, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoUInt8,
                                            &Support::IntegerSortKeyGetter::GetVireoUInt8FromSortKey>;
    template class IntegerTypeSortKeyGetter<vireo_int16, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoInt16,
                                            &Support::IntegerSortKeyGetter::GetVireoInt16FromSortKey>;
    template class IntegerTypeSortKeyGetter<vireo_uint16, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoUInt16,
                                            &Support::IntegerSortKeyGetter::GetVireoUInt16FromSortKey>;
    template class IntegerTypeSortKeyGetter<vireo_int32, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoInt32,
                                            &Support::IntegerSortKeyGetter::GetVireoInt32FromSortKey>;
    template class IntegerTypeSortKeyGetter<vireo_uint32, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoUInt32,
                                            &Support::IntegerSortKeyGetter::GetVireoUInt32FromSortKey>;
    template class IntegerTypeSortKeyGetter<vireo_int64, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoInt64,
                                            &Support::IntegerSortKeyGetter::GetVireoInt64FromSortKey>;
    template class IntegerTypeSortKeyGetter<vireo_uint64, &Support::IntegerSortKeyGetter::GetSortKeyFromVireoUInt64,
                                            &Support::IntegerSortKeyGetter::GetVireoUInt64FromSortKey>;
}
}
