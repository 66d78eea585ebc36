/*
 * Holds one value as wide text plus a tag for the type it came from. The constructors here turn
 * numbers and booleans into text, and the getters convert that text again on each call, so a value
 * can be read as another type than it was set from. Assignments go through a temporary Variant and
 * a swap. Reading as a boolean ends in StringToBool, which takes a short list of texts as false
 * and other non-empty text as true.
 */
#include "Support/Variant.h"

#include <cstring>

#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "Support/vireo_string.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Texts other than the single characters that read as false, in any
        // case.
        const char* const FALSE_WORDS[] = { "false", "no", "off", "disabled" };

        bool IsFalseCharacter(vireo_uint32 in_char)
        {
            switch (in_char)
            {
                case '0':
                case 'F':
                case 'f':
                case 'N':
                case 'n':
                    return true;
                default:
                    return false;
            }
        }

        // The false words as wide strings, made once.
        const vireo_wstring* GetWideFalseWords()
        {
            // Must hold the same words as FALSE_WORDS, and as many: the wide StringToBool takes
            // its loop bound from that array but its texts from here. A function-local static is
            // built on the first call, so it does not depend on the start-up order of other
            // globals.
            static const vireo_wstring words[] = { vireo_wstring(L"false"), vireo_wstring(L"no"),
                                                   vireo_wstring(L"off"),
                                                   vireo_wstring(L"disabled") };
            return words;
        }
    }

    // Once the number is text, only the tag still tells the width and signedness of the source.
    Variant::Variant(vireo_uint16 in_value)
        : m_value(NumberConverter::ConvertUInt16ToWString(in_value)), m_type(TYPE_UINT16)
    {
    }

    Variant::Variant(vireo_uint32 in_value)
        : m_value(NumberConverter::ConvertUInt32ToWString(in_value)), m_type(TYPE_UINT32)
    {
    }

    Variant::Variant(vireo_uint64 in_value)
        : m_value(NumberConverter::ConvertUInt64ToWString(in_value)), m_type(TYPE_UINT64)
    {
    }

    Variant::Variant(vireo_int16 in_value)
        : m_value(NumberConverter::ConvertInt16ToWString(in_value)), m_type(TYPE_INT16)
    {
    }

    Variant::Variant(vireo_int32 in_value)
        : m_value(NumberConverter::ConvertInt32ToWString(in_value)), m_type(TYPE_INT32)
    {
    }

    Variant::Variant(vireo_int64 in_value)
        : m_value(NumberConverter::ConvertInt64ToWString(in_value)), m_type(TYPE_INT64)
    {
    }

    // Stored as a digit rather than a word, so that the numeric getters have a number to parse;
    // StringToBool reads 1 as true and 0 as false.
    Variant::Variant(bool in_value)
        : m_value(in_value ? L"1" : L"0"), m_type(TYPE_BOOL)
    {
    }

    // The tag marks the null. The text is empty, so a null and an empty string differ in m_type
    // only.
    Variant Variant::Null()
    {
        return Variant(vireo_wstring(), TYPE_NULL);
    }

    // Each assignment builds the new value first, so a failure leaves this
    // one unchanged.
    Variant& Variant::operator=(const Variant& in_other)
    {
        // The copy is the step that can fail, and it comes before the swap. The old content moves
        // into copy and is released at the end of the scope; assigning a Variant to itself works
        // the same way.
        Variant copy(in_other);
        Swap(copy);
        return *this;
    }

    // Builds a temporary with the matching constructor, which also sets the tag, and hands it to
    // the assignment above. The overloads that follow take the same path, so value and tag change
    // together.
    Variant& Variant::operator=(const vireo_wstring& in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(const std::string& in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(const char* in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(const wchar_t* in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(vireo_uint16 in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(vireo_uint32 in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(vireo_uint64 in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(vireo_int16 in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(vireo_int32 in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(vireo_int64 in_value)
    {
        return *this = Variant(in_value);
    }

    Variant& Variant::operator=(bool in_value)
    {
        return *this = Variant(in_value);
    }

    std::string Variant::GetStringValue() const
    {
        return m_value.GetAsUTF8();
    }

    bool Variant::GetBoolValue() const
    {
        return (TYPE_NULL != m_type) && StringToBool(m_value);
    }

    // Parses the text and does not look at m_type, so a value set from a string or another integer
    // width takes the same route. What happens to text that is no number or is out of range is up
    // to NumberConverter. The other integer getters follow this pattern.
    vireo_uint16 Variant::GetUInt16Value() const
    {
        return NumberConverter::ConvertWStringToUInt16(m_value, true);
    }

    vireo_uint32 Variant::GetUInt32Value() const
    {
        return NumberConverter::ConvertWStringToUInt32(m_value, true);
    }

    vireo_uint64 Variant::GetUInt64Value() const
    {
        return NumberConverter::ConvertWStringToUInt64(m_value, true);
    }

    vireo_unsigned_native Variant::GetUIntNativeValue() const
    {
        return NumberConverter::ConvertWStringToUIntNative(m_value, true);
    }

    vireo_int16 Variant::GetInt16Value() const
    {
        return NumberConverter::ConvertWStringToInt16(m_value, true);
    }

    vireo_int32 Variant::GetInt32Value() const
    {
        return NumberConverter::ConvertWStringToInt32(m_value, true);
    }

    vireo_int64 Variant::GetInt64Value() const
    {
        return NumberConverter::ConvertWStringToInt64(m_value, true);
    }

    vireo_signed_native Variant::GetIntNativeValue() const
    {
        return NumberConverter::ConvertWStringToIntNative(m_value, true);
    }

    // Empty text is false, a single character is looked up, and longer text is compared with the
    // false words. Anything else is true, so "00" and "null" read as true while "OFF" reads as
    // false.
    bool Variant::StringToBool(const vireo_wstring& in_string)
    {
        const vireo_int32 length = in_string.GetLength();
        if (0 == length)
        {
            return false;
        }
        if (1 == length)
        {
            return !IsFalseCharacter(in_string.CodeUnitAt(0));
        }
        const vireo_wstring* words = GetWideFalseWords();
        for (vireo_size_t i = 0; i < sizeof(FALSE_WORDS) / sizeof(FALSE_WORDS[0]); ++i)
        {
            if (in_string.IsEqual(words[i], false))
            {
                return false;
            }
        }
        return true;
    }

    // The same rules for narrow text with an explicit length. No terminator is needed, but
    // in_string must not be null even when the length is 0.
    bool Variant::StringToBool(const char* in_string, vireo_uint32 in_length)
    {
        VIREO_ABORT_ASSERT(in_string);
        if (0 == in_length)
        {
            return false;
        }
        if (1 == in_length)
        {
            // Without the cast, a char above 127 would be sign-extended to a huge number where
            // char is signed.
            return !IsFalseCharacter(static_cast<unsigned char>(in_string[0]));
        }
        for (const char* word : FALSE_WORDS)
        {
            if (IsEqualCI(in_string, in_length, word, static_cast<unsigned int>(strlen(word))))
            {
                return false;
            }
        }
        return true;
    }

    bool Variant::StringToBool(const std::string& in_string)
    {
        return StringToBool(in_string.data(), static_cast<vireo_uint32>(in_string.size()));
    }

    bool Variant::StringToBool(const char* in_string)
    {
        VIREO_ABORT_ASSERT(in_string);
        return StringToBool(in_string, static_cast<vireo_uint32>(strlen(in_string)));
    }
}
}
