#ifndef VIREO_SUPPORT_VARIANT_H
#define VIREO_SUPPORT_VARIANT_H

#include <string>

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // A setting value or catalog argument: always text, with a tag saying
    // what it was made from. Numbers are stored as decimal text and the
    // typed getters parse the text back whatever the tag, strictly (nothing
    // trimmed): NumberConversionInvalidDataException or
    // NumberConversionOutOfRangeException on failure. Equality and order
    // look at the text only.
    class Variant
    {
    public:
        enum ValueType
        {
            TYPE_WSTRING = 0,
            TYPE_STRING = 1,
            TYPE_UINT16 = 2,
            TYPE_UINT32 = 3,
            TYPE_UINT64 = 4,
            TYPE_INT16 = 5,
            TYPE_INT32 = 6,
            TYPE_INT64 = 7,
            // An absent value; only Null() makes one.
            TYPE_NULL = 8,
            TYPE_BOOL = 9
        };

        // The null text, TYPE_WSTRING.
        Variant() : m_type(TYPE_WSTRING) {}

        Variant(const vireo_wstring& in_value) : m_value(in_value), m_type(TYPE_WSTRING) {}
        // Takes the text over; the source becomes null.
        Variant(vireo_wstring&& in_value) : m_value(std::move(in_value)), m_type(TYPE_WSTRING) {}
        // Narrow text in the application encoding.
        Variant(const std::string& in_value) : m_value(in_value), m_type(TYPE_STRING) {}
        Variant(const char* in_value) : m_value(in_value), m_type(TYPE_STRING) {}
        Variant(const wchar_t* in_value) : m_value(in_value), m_type(TYPE_WSTRING) {}
        Variant(vireo_uint16 in_value);
        Variant(vireo_uint32 in_value);
        Variant(vireo_uint64 in_value);
        Variant(vireo_int16 in_value);
        Variant(vireo_int32 in_value);
        Variant(vireo_int64 in_value);
        Variant(bool in_value);

        Variant(const Variant& in_other) = default;
        // The source keeps its tag and holds the null text.
        Variant(Variant&& in_other) noexcept
            : m_value(std::move(in_other.m_value)), m_type(in_other.m_type)
        {
        }

        // An absent argument: the null text tagged TYPE_NULL.
        static Variant Null();

        // Copies; a constant rvalue is copied too and stays unchanged.
        Variant& operator=(const Variant& in_other);
        Variant& operator=(const vireo_wstring& in_value);
        Variant& operator=(const std::string& in_value);
        Variant& operator=(const char* in_value);
        Variant& operator=(const wchar_t* in_value);
        Variant& operator=(vireo_uint16 in_value);
        Variant& operator=(vireo_uint32 in_value);
        Variant& operator=(vireo_uint64 in_value);
        Variant& operator=(vireo_int16 in_value);
        Variant& operator=(vireo_int32 in_value);
        Variant& operator=(vireo_int64 in_value);
        Variant& operator=(bool in_value);

        const vireo_wstring& GetWStringValue() const
        {
            return m_value;
        }

        // The text in UTF-8.
        std::string GetStringValue() const;

        ValueType GetValueType() const
        {
            return m_type;
        }

        // False for TYPE_NULL, else StringToBool of the text.
        bool GetBoolValue() const;

        vireo_uint16 GetUInt16Value() const;
        vireo_uint32 GetUInt32Value() const;
        vireo_uint64 GetUInt64Value() const;
        vireo_unsigned_native GetUIntNativeValue() const;
        vireo_int16 GetInt16Value() const;
        vireo_int32 GetInt32Value() const;
        vireo_int64 GetInt64Value() const;
        vireo_signed_native GetIntNativeValue() const;

        // False for an empty or null text; for "false", "no", "off" and
        // "disabled" in any case; for the single characters "0", "F", "f",
        // "N" and "n". True for everything else (nothing is trimmed). The
        // narrow forms compare ASCII case-insensitively; a null pointer is a
        // fatal assertion "in_string".
        static bool StringToBool(const vireo_wstring& in_string);
        static bool StringToBool(const char* in_string, vireo_uint32 in_length);
        static bool StringToBool(const std::string& in_string);
        static bool StringToBool(const char* in_string);

        // The texts only: null before empty, then by UTF-16 code units.
        bool operator==(const Variant& in_other) const
        {
            return m_value == in_other.m_value;
        }
        bool operator!=(const Variant& in_other) const
        {
            return !(m_value == in_other.m_value);
        }
        bool operator<(const Variant& in_other) const
        {
            return m_value < in_other.m_value;
        }

        void Swap(Variant& io_other) noexcept
        {
            m_value.Swap(io_other.m_value);
            std::swap(m_type, io_other.m_type);
        }

    private:
        Variant(vireo_wstring&& in_value, ValueType in_type)
            : m_value(std::move(in_value)), m_type(in_type)
        {
        }

        vireo_wstring m_value;
        ValueType m_type;
    };

    inline void swap(Variant& io_left, Variant& io_right) noexcept
    {
        io_left.Swap(io_right);
    }
}
}

#endif
