#include "RUR/RURUnicodeSortKeyGetter.h"

#include <vector>

#include "RUR/RURUnicodeCollation.h"
#include "RUR/RURUnicodeCollator.h"
#include "Support/ErrorException.h"
#include "Support/Vireo.h"
#include "vireotools.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // Most keys fit without growing.
        const vireo_uint32 INITIAL_KEY_CAPACITY = 100;

        // The support layer's general error with one text.
        [[noreturn]] void ThrowSortKeyError(const wchar_t* in_text)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_text));
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"WrapperMessage", params));
        }
    }

    RURUnicodeSortKeyGetter::RURUnicodeSortKeyGetter(const RURCollatingSequence& in_collatingSequence,
                                                     EncodingType in_encoding) :
        m_collator(RURUnicodeCollation::CreateCollator(
            in_collatingSequence, in_encoding,
            RURUnicodeCollation::CreateUnicodeLocaleString(in_collatingSequence).c_str())),
        m_capacity(INITIAL_KEY_CAPACITY),
        m_converterName((ENC_UTF16_LE == in_encoding) ? nullptr : EncodingInfo::GetEncodingName(in_encoding))
    {
        try
        {
            m_keyBuffer.reset(new uint8_t[INITIAL_KEY_CAPACITY]);
            m_trimmer.Reset(RightTrimmer::CreateRightTrimmer(in_encoding));
        }
        catch (...)
        {
            ucol_close(m_collator);
            throw;
        }
    }

    RURUnicodeSortKeyGetter::~RURUnicodeSortKeyGetter()
    {
        ucol_close(m_collator);
    }

    vireo_uint32 RURUnicodeSortKeyGetter::GetSortKeyLength(const void* in_value, vireo_uint32 in_length)
    {
        vireo_int32 units = 0;
        const UChar* text = Prepare(in_value, in_length, units);
        const vireo_int32 length = ucol_getSortKey(m_collator, text, units, nullptr, 0);
        if (0 == length)
        {
            ThrowSortKeyError(L"An Error has occured within the ICU Function: ucol_getSortKey returned 0");
        }
        return static_cast<vireo_uint32>(length);
    }

    vireo_uint32 RURUnicodeSortKeyGetter::GetSortKey(const void* in_value, vireo_uint32 in_length,
                                                     void* out_key, vireo_uint32 in_keyLength)
    {
        const vireo_uint32 keyLength = GetSortKeyLength(in_value, in_length);
        if (m_capacity < keyLength)
        {
            m_keyBuffer.reset(new uint8_t[keyLength]);
            m_capacity = keyLength;
        }
        vireo_int32 units = 0;
        const UChar* text = Prepare(in_value, in_length, units);
        const vireo_int32 written = ucol_getSortKey(m_collator, text, units, m_keyBuffer.get(),
                                                    static_cast<int32_t>(m_capacity));
        if (static_cast<vireo_uint32>(written) != keyLength)
        {
            ThrowSortKeyError(L"An Error has occured within the ICU Function: ucol_getSortKey return "
                              L"length not same as computed original sort key length");
        }
        vireo_memcpy(out_key, in_keyLength, m_keyBuffer.get(), keyLength);
        return keyLength;
    }

    bool RURUnicodeSortKeyGetter::GetSortKeyProperty(SortKeyProperties in_property)
    {
        VIREO_ASSERT_MSG((SORT_KEY_PROPERTY_0 == in_property) || (SORT_KEY_PROPERTY_1 == in_property),
                         "%s", "Invalid Sort Key Property.");
        return false;
    }

    const UChar* RURUnicodeSortKeyGetter::Prepare(const void* in_value, vireo_uint32 in_length,
                                                  vireo_int32& out_units)
    {
        VIREO_ASSERT(in_value);
        const RightTrimmer::Result trimmed =
            m_trimmer->RightTrim(static_cast<const unsigned char*>(in_value), in_length);
        if (0 == trimmed.second)
        {
            out_units = 0;
            return RURUnicodeCollator::AsUChars(nullptr);
        }
        if (nullptr == m_converterName)
        {
            out_units = static_cast<vireo_int32>(trimmed.second / 2);
            return reinterpret_cast<const UChar*>(trimmed.first);
        }
        m_converted = icu::UnicodeString(reinterpret_cast<const char*>(trimmed.first),
                                         static_cast<int32_t>(trimmed.second), m_converterName);
        out_units = m_converted.length();
        return m_converted.getBuffer();
    }
}
}
