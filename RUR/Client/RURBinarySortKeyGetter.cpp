#include "RUR/RURBinarySortKeyGetter.h"

#include <vector>

#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_int32 WHOLE_VALUE = -1;
    }

    RURBinarySortKeyGetter::RURBinarySortKeyGetter() : m_form(RURCodePointOrder::BYTES)
    {
    }

    RURBinarySortKeyGetter::RURBinarySortKeyGetter(Support::EncodingType in_encoding) :
        m_form(RURCodePointOrder::FormOf(in_encoding))
    {
    }

    RURBinarySortKeyGetter::~RURBinarySortKeyGetter()
    {
    }

    vireo_uint32 RURBinarySortKeyGetter::GetSortKey(const void* in_value, vireo_uint32 in_length,
                                                    void* out_key, vireo_uint32 in_keyLength)
    {
        VIREO_ASSERT(out_key);
        VIREO_ASSERT(0 != in_keyLength);
        const void* value = in_value;
        if ((RURCodePointOrder::BYTES != m_form) && (nullptr != in_value) && (0 != in_length))
        {
            if (m_ordered.size() < in_length)
            {
                m_ordered.resize(in_length);
            }
            RURCodePointOrder::ToOrderedBytes(m_form, static_cast<const unsigned char*>(in_value), in_length,
                                              m_ordered.data());
            value = m_ordered.data();
        }
        // The last byte is the terminator, not part of the null-free form.
        const vireo_uint32 encoded = EncodeNulls(value, in_length, out_key, in_keyLength - 1);
        static_cast<unsigned char*>(out_key)[encoded] = 0x00;
        return encoded + 1;
    }

    vireo_uint32 RURBinarySortKeyGetter::GetSortKeyLength(const void* in_value,
                                                          vireo_uint32 in_length)
    {
        return GetEncodeNullsBufferLength(in_value, in_length) + 1;
    }

    bool RURBinarySortKeyGetter::GetSortKeyProperty(Support::SortKeyProperties in_property)
    {
        switch (in_property)
        {
            case Support::SORT_KEY_PROPERTY_0:
                return false;
            case Support::SORT_KEY_PROPERTY_1:
                return true;
            default:
                VIREO_ASSERT_MSG(false, "%s", "Invalid Sort Key Property.");
                return false;
        }
    }

    bool RURBinarySortKeyGetter::RetrieveData(const void* in_key, vireo_uint32 in_keyLength,
                                              Support::SqlData& io_data, vireo_int32 in_offset,
                                              vireo_int32 in_maxLength)
    {
        VIREO_ASSERT(in_key);
        VIREO_ASSERT(0 != in_keyLength);
        const vireo_uint32 encodedLength = in_keyLength - 1;
        const vireo_uint32 valueLength = GetDecodeNullsBufferLength(in_key, encodedLength);
        std::vector<unsigned char> value(valueLength, 0);
        DecodeNulls(in_key, encodedLength, value.data(), valueLength);
        RURCodePointOrder::FromOrderedBytes(m_form, value.data(), valueLength);

        // An offset past the value is the caller's fault; cut nothing then
        // rather than read before or past the decoded bytes.
        const vireo_uint32 offset = static_cast<vireo_uint32>(in_offset);
        VIREO_ASSERT((0 <= in_offset) && (offset <= valueLength));
        vireo_uint32 length = valueLength - offset;
        bool truncated = false;
        if ((WHOLE_VALUE != in_maxLength) && (static_cast<vireo_uint32>(in_maxLength) < length))
        {
            length = static_cast<vireo_uint32>(in_maxLength);
            truncated = true;
        }

        io_data.SetLength(length);
        io_data.SetNull(false);
        if (0 != length)
        {
            vireo_memcpy(io_data.GetBuffer(), io_data.GetLength(), value.data() + offset, length);
        }
        return truncated;
    }
}
}
