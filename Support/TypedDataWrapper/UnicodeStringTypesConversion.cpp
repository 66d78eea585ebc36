/*
 * Turns text into a null-terminated char string by keeping the low byte of each code unit.
 * NarrowInto does the work and refuses text with a wider unit that does not fit one byte.
 * ConvertToChar wraps it with a heap buffer handed to the caller, NarrowedText with a buffer that
 * the object itself owns; both make room for the terminator before they call it.
 */
#include "Support/TypedDataWrapper/UnicodeStringTypesConversion.h"

#include <cstring>

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

namespace Vireo
{
namespace Support
{
    // Counts whole units: 5 bytes of UTF-16 give 2, and the odd byte is dropped. Zero and negative
    // lengths give 0.
    vireo_int32 UnicodeStringTypesConversion::GetCodeUnitCount(vireo_int32 in_byteLength,
                                                               EncodingType in_encoding)
    {
        return (in_byteLength <= 0) ? 0 : in_byteLength / SqlToCCodeUnitWidth(in_encoding);
    }

    // out_text needs room for in_units + 1 characters. After a false result it may be partly
    // written and has no terminator, so its content must not be used.
    bool UnicodeStringTypesConversion::NarrowInto(const char* in_source, size_t in_units,
                                                  EncodingType in_encoding, char* out_text)
    {
        const vireo_int32 width = SqlToCCodeUnitWidth(in_encoding);
        if (1 == width)
        {
            std::memcpy(out_text, in_source, in_units);
            out_text[in_units] = '\0';
            return true;
        }
        // The low-order byte is the unit's last one in the big-endian forms.
        const bool isBigEndian = (ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        const vireo_int32 low = isBigEndian ? width - 1 : 0;
        const unsigned char* unit = reinterpret_cast<const unsigned char*>(in_source);
        for (size_t i = 0; i < in_units; ++i, unit += width)
        {
            // A unit fits when its bytes other than the low one are zero: little-endian E9 00
            // becomes E9, while AC 20 has 20 left over and is refused.
            unsigned char others = 0;
            for (vireo_int32 b = 0; b < width; ++b)
            {
                if (b != low)
                {
                    others |= unit[b];
                }
            }
            if (0 != others)
            {
                return false;
            }
            out_text[i] = static_cast<char>(unit[low]);
        }
        out_text[in_units] = '\0';
        return true;
    }

    // The returned count includes the terminator, so empty text gives 1, and a failure gives 0
    // with a null pointer. The caller releases the array with delete[].
    std::pair<vireo_int32, char*> UnicodeStringTypesConversion::ConvertToChar(
        const char* in_source, vireo_int32 in_byteLength, const EncodingType& in_encoding)
    {
        const vireo_int32 units = GetCodeUnitCount(in_byteLength, in_encoding);
        char* text = new char[static_cast<size_t>(units) + 1];
        if (!NarrowInto(in_source, units, in_encoding, text))
        {
            delete[] text;
            return std::pair<vireo_int32, char*>(0, nullptr);
        }
        return std::pair<vireo_int32, char*>(units + 1, text);
    }

    UnicodeStringTypesConversion::NarrowedText::NarrowedText(const char* in_source,
                                                             vireo_uint32 in_byteLength,
                                                             EncodingType in_encoding)
        : m_heap(nullptr), m_text(nullptr), m_length(0)
    {
        const vireo_uint32 units =
            in_byteLength / static_cast<vireo_uint32>(SqlToCCodeUnitWidth(in_encoding));
        char* text = m_inline;
        // A text of exactly INLINE_SIZE units already goes to the heap, because the terminator
        // needs one more place.
        if (units >= static_cast<vireo_uint32>(INLINE_SIZE))
        {
            // Counted in size_t: a length near 4 GiB must not wrap to a
            // small array.
            m_heap = new char[static_cast<size_t>(units) + 1];
            text = m_heap;
        }
        // On failure m_text stays null and m_length 0, and the destructor still frees a heap
        // buffer. On success m_text points into this object or its heap buffer, so it must not
        // outlive the object.
        if (NarrowInto(in_source, units, in_encoding, text))
        {
            m_text = text;
            m_length = units;
        }
    }

    UnicodeStringTypesConversion::NarrowedText::~NarrowedText()
    {
        delete[] m_heap;
    }
}
}
