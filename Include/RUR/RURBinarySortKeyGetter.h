#ifndef VIREO_RUR_RURBINARYSORTKEYGETTER_H
#define VIREO_RUR_RURBINARYSORTKEYGETTER_H

#include <vector>

#include "RUR/RURCodePointOrder.h"
#include "Support/EncodingInfo.h"
#include "Support/ISortKeyGetter.h"

namespace Vireo
{
namespace RUR
{
    // The key of a byte string: its null-free form and one 0x00, so memcmp
    // orders keys as the bytes order and a prefix sorts first. Keeps every
    // byte, so the value can be rebuilt from its key. Text of a Unicode
    // form is keyed in its ordered bytes (RURCodePointOrder), so that keys
    // order as the byte-wise collator compares.
    class RURBinarySortKeyGetter : public Support::ISortKeyGetter
    {
    public:
        // Keys bytes as they stand.
        RURBinarySortKeyGetter();

        // Keys text of the encoding in the collator's order.
        explicit RURBinarySortKeyGetter(Support::EncodingType in_encoding);

        ~RURBinarySortKeyGetter() override;

        // The value must not be empty, and the key buffer must hold
        // GetSortKeyLength bytes.
        vireo_uint32 GetSortKey(const void* in_value, vireo_uint32 in_length, void* out_key,
                                vireo_uint32 in_keyLength) override;

        // ceil(8n / 7) + 1.
        vireo_uint32 GetSortKeyLength(const void* in_value, vireo_uint32 in_length) override;

        // Property 0: false; property 1: true; any other is an assertion.
        bool GetSortKeyProperty(Support::SortKeyProperties in_property) override;

        // From in_offset, at most in_maxLength bytes (-1 for all); true when
        // the value was cut. The offset must not exceed the value's length.
        bool RetrieveData(const void* in_key, vireo_uint32 in_keyLength, Support::SqlData& io_data,
                          vireo_int32 in_offset, vireo_int32 in_maxLength) override;

    private:
        const RURCodePointOrder::Form m_form;

        // The value in its ordered bytes, reused from key to key.
        std::vector<unsigned char> m_ordered;
    };
}
}

#endif
