/*
 * Holds one attribute value as a type tag, m_type, plus a union, m_value, in which the tag says
 * which member is live. The MakeNew functions build heap objects through tagged constructors,
 * either from a typed value or from a raw byte buffer. The typed getters check the tag before they
 * read the union, and some also accept a narrower integer type that converts without loss.
 * Equality and ordering compare the tags first and then the values, with GetOrderKey mapping the
 * numeric and pointer types to one signed 64-bit key. Only the string type owns memory, so
 * construction, Clone, Swap and destruction must keep tag and union in step.
 */
#include "Support/AttributeData.h"

#include <cstring>
#include <vector>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/InvalidOperationException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/TypeConverter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Guards code that is about to branch on the tag: a value outside the enum is reported
        // here as an invalid type, not later as a wrong getter.
        void CheckValidType(AttributeType in_type)
        {
            VIREO_ASSERT_MSG(AttributeData::IsAttributeType(in_type), "Invalid attribute type %d",
                             static_cast<int>(in_type));
        }

        // Shared failure path of the typed getters, reached when the tag is valid but does not fit
        // the getter called. Being [[noreturn]], it lets the switch-based getters end in their
        // default case without a return value. The line is passed in because __LINE__ has to
        // expand in the getter to point there.
        [[noreturn]] void ThrowWrongKind(const wchar_t* in_getter, vireo_int32 in_line)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_getter));
            params.push_back(vireo_wstring(L"AttributeData"));
            params.push_back(NumberConverter::ConvertInt32ToWString(in_line));
            VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
        }

        template <typename T>
        T ReadNative(const unsigned char* in_buffer)
        {
            // Copying through memcpy lets the value start at any address in the buffer, where a
            // cast pointer would need proper alignment. The bytes are taken in the machine's own
            // order.
            T value;
            std::memcpy(&value, in_buffer, sizeof(value));
            return value;
        }

    }

    // The switch has no default, so a compiler that checks enum switches can point out a newly
    // added type that has no name here. The returned text is a literal and must not be freed.
    const char* ToString(AttributeType in_type)
    {
        switch (in_type)
        {
            case ATTR_POINTER:
                return "POINTER";
            case ATTR_WSTRING:
                return "WSTRING";
            case ATTR_INT32:
                return "INT32";
            case ATTR_UINT32:
                return "UINT32";
            case ATTR_INT16:
                return "INT16";
            case ATTR_UINT16:
                return "UINT16";
            case ATTR_INT_NATIVE:
                return "INT NATIVE";
            case ATTR_UINT_NATIVE:
                return "UINT NATIVE";
        }
        VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_type));
        return "";
    }

    // The empty TypeTag argument selects the constructor at compile time. The value's C++ type
    // alone would not do: unsigned native and pointer attributes both arrive as
    // vireo_unsigned_native.
    AttributeData::AttributeData(vireo_int16 in_value, TypeTag<ATTR_INT16>) : m_type(ATTR_INT16)
    {
        m_value.m_int16 = in_value;
    }

    AttributeData::AttributeData(vireo_uint16 in_value, TypeTag<ATTR_UINT16>)
        : m_type(ATTR_UINT16)
    {
        m_value.m_uint16 = in_value;
    }

    AttributeData::AttributeData(vireo_int32 in_value, TypeTag<ATTR_INT32>) : m_type(ATTR_INT32)
    {
        m_value.m_int32 = in_value;
    }

    AttributeData::AttributeData(vireo_uint32 in_value, TypeTag<ATTR_UINT32>)
        : m_type(ATTR_UINT32)
    {
        m_value.m_uint32 = in_value;
    }

    AttributeData::AttributeData(vireo_signed_native in_value, TypeTag<ATTR_INT_NATIVE>)
        : m_type(ATTR_INT_NATIVE)
    {
        m_value.m_intNative = in_value;
    }

    AttributeData::AttributeData(vireo_unsigned_native in_value, TypeTag<ATTR_UINT_NATIVE>)
        : m_type(ATTR_UINT_NATIVE)
    {
        m_value.m_uintNative = in_value;
    }

    AttributeData::AttributeData(vireo_unsigned_native in_value, TypeTag<ATTR_POINTER>)
        : m_type(ATTR_POINTER)
    {
        // Pointers share m_uintNative with the unsigned native type, so GetPointerValue, ToString,
        // Clone and GetOrderKey all read that member for them. Only the tag tells the two apart.
        m_value.m_uintNative = in_value;
    }

    AttributeData::AttributeData(AutoPtr<vireo_wstring>& io_value, TypeTag<ATTR_WSTRING>)
        : m_type(ATTR_WSTRING)
    {
        // A null holder becomes a new empty string, so m_wstring points to a string for this type
        // and readers can dereference it without a check. Otherwise ownership moves from the
        // holder to this object.
        m_value.m_wstring = io_value.IsNull() ? new vireo_wstring() : io_value.Relinquish();
    }

    AttributeData::AttributeData(vireo_wstring in_value, TypeTag<ATTR_WSTRING>)
        : m_type(ATTR_WSTRING)
    {
        m_value.m_wstring = new vireo_wstring(std::move(in_value));
    }

    AttributeData::~AttributeData()
    {
        // The tag must be tested first, because for the other types the same union storage holds a
        // plain number and not a pointer to delete.
        if (ATTR_WSTRING == m_type)
        {
            delete m_value.m_wstring;
        }
    }

    // Like the other MakeNew functions, this returns an object created with new that the caller
    // has to delete.
    AttributeData* AttributeData::MakeNewInt16AttributeData(vireo_int16 in_value)
    {
        return new AttributeData(in_value, TypeTag<ATTR_INT16>());
    }

    AttributeData* AttributeData::MakeNewUInt16AttributeData(vireo_uint16 in_value)
    {
        return new AttributeData(in_value, TypeTag<ATTR_UINT16>());
    }

    AttributeData* AttributeData::MakeNewInt32AttributeData(vireo_int32 in_value)
    {
        return new AttributeData(in_value, TypeTag<ATTR_INT32>());
    }

    AttributeData* AttributeData::MakeNewUInt32AttributeData(vireo_uint32 in_value)
    {
        return new AttributeData(in_value, TypeTag<ATTR_UINT32>());
    }

    AttributeData* AttributeData::MakeNewIntNativeAttributeData(vireo_signed_native in_value)
    {
        return new AttributeData(in_value, TypeTag<ATTR_INT_NATIVE>());
    }

    AttributeData* AttributeData::MakeNewUIntNativeAttributeData(vireo_unsigned_native in_value)
    {
        return new AttributeData(in_value, TypeTag<ATTR_UINT_NATIVE>());
    }

    AttributeData* AttributeData::MakeNewPointerAttributeData(vireo_unsigned_native in_value)
    {
        return new AttributeData(in_value, TypeTag<ATTR_POINTER>());
    }

    // Takes ownership of in_value, which must therefore come from new and must not be used or
    // deleted by the caller afterwards. Null is accepted and gives an empty string.
    AttributeData* AttributeData::MakeNewWStringAttributeData(vireo_wstring* in_value)
    {
        // The holder deletes the string if the allocation below fails.
        AutoPtr<vireo_wstring> holder(in_value);
        return new AttributeData(holder, TypeTag<ATTR_WSTRING>());
    }

    // Works on a copy, so the caller's string stays untouched and independent of the new
    // attribute.
    AttributeData* AttributeData::MakeNewWStringAttributeData(const vireo_wstring& in_value)
    {
        return new AttributeData(vireo_wstring(in_value), TypeTag<ATTR_WSTRING>());
    }

    AttributeData* AttributeData::MakeNewWStringAttributeData(vireo_wstring&& in_value)
    {
        // The string is taken over before the attribute is allocated, so the caller has given it
        // up even if that allocation throws.
        vireo_wstring taken(std::move(in_value));
        return new AttributeData(std::move(taken), TypeTag<ATTR_WSTRING>());
    }

    // Builds an attribute from its raw bytes. There is no size parameter, so the caller must
    // guarantee that the buffer holds the full width of the type or, for a string, the 4-byte
    // length and as many bytes as it announces. A type that matches no case ends in an
    // ErrorException.
    AttributeData* AttributeData::MakeNewAttributeDataFromVireoByte(
        AttributeType in_type, const unsigned char* in_buffer)
    {
        VIREO_ASSERT(in_buffer);
        switch (in_type)
        {
            case ATTR_POINTER:
                return MakeNewPointerAttributeData(ReadNative<vireo_unsigned_native>(in_buffer));
            case ATTR_WSTRING:
            {
                // The length counts bytes, not characters: a prefix of 4 is followed by 4 bytes,
                // which make two UTF-16 code units. Zero and negative lengths are both refused, so
                // an empty string cannot be created from a buffer.
                const vireo_int32 length = ReadNative<vireo_int32>(in_buffer);
                if (length < 1)
                {
                    VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                               vireo_wstring(L"ProblemExtractingLength")));
                }
                // Native-order UTF-16: the bytes are copied straight into the
                // code units.
                vireo_wstring value;
                vireo_uint8* units = value.GetWritableBuffer(length);
                std::memcpy(units, in_buffer + sizeof(vireo_int32), length);
                value.ReleaseWritableBuffer(length);
                return MakeNewWStringAttributeData(std::move(value));
            }
            case ATTR_INT32:
                return MakeNewInt32AttributeData(ReadNative<vireo_int32>(in_buffer));
            case ATTR_UINT32:
                return MakeNewUInt32AttributeData(ReadNative<vireo_uint32>(in_buffer));
            case ATTR_INT16:
                return MakeNewInt16AttributeData(ReadNative<vireo_int16>(in_buffer));
            case ATTR_UINT16:
                return MakeNewUInt16AttributeData(ReadNative<vireo_uint16>(in_buffer));
            case ATTR_INT_NATIVE:
                return MakeNewIntNativeAttributeData(ReadNative<vireo_signed_native>(in_buffer));
            case ATTR_UINT_NATIVE:
                return MakeNewUIntNativeAttributeData(
                    ReadNative<vireo_unsigned_native>(in_buffer));
        }
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                   vireo_wstring(L"AttrTypeNotSupported")));
    }

    // Takes a plain int so that a number can be tested before it is trusted as an enum value. The
    // pointer type is compared separately, the others as a range, so a new type must lie between
    // ATTR_WSTRING and ATTR_UINT_NATIVE or get a test of its own.
    bool AttributeData::IsAttributeType(int in_type)
    {
        return (ATTR_POINTER == in_type) || ((ATTR_WSTRING <= in_type) && (in_type <= ATTR_UINT_NATIVE));
    }

    vireo_unsigned_native AttributeData::GetPointerValue() const
    {
        CheckValidType(m_type);
        if (ATTR_POINTER != m_type)
        {
            ThrowWrongKind(L"GetPointerValue", __LINE__);
        }
        return m_value.m_uintNative;
    }

    // The reference points into this object and is valid only while the attribute lives and keeps
    // its string, so a Swap or the destructor ends its use.
    const vireo_wstring& AttributeData::GetWStringValue() const
    {
        CheckValidType(m_type);
        if (ATTR_WSTRING != m_type)
        {
            ThrowWrongKind(L"GetWStringValue", __LINE__);
        }
        return *m_value.m_wstring;
    }

    // Both 16-bit types are accepted because their whole range fits: an unsigned 65535 comes back
    // as 65535. ATTR_UINT32 is refused, since values above 2147483647 would not fit.
    vireo_int32 AttributeData::GetInt32Value() const
    {
        CheckValidType(m_type);
        switch (m_type)
        {
            case ATTR_INT32:
                return m_value.m_int32;
            case ATTR_INT16:
                return m_value.m_int16;
            case ATTR_UINT16:
                return m_value.m_uint16;
            default:
                ThrowWrongKind(L"GetInt32Value", __LINE__);
        }
    }

    // Widens only from the unsigned 16-bit type. Signed types are refused even when the stored
    // number is positive, as the choice depends on the tag and not on the value.
    vireo_uint32 AttributeData::GetUInt32Value() const
    {
        CheckValidType(m_type);
        switch (m_type)
        {
            case ATTR_UINT32:
                return m_value.m_uint32;
            case ATTR_UINT16:
                return m_value.m_uint16;
            default:
                ThrowWrongKind(L"GetUInt32Value", __LINE__);
        }
    }

    vireo_int16 AttributeData::GetInt16Value() const
    {
        CheckValidType(m_type);
        if (ATTR_INT16 != m_type)
        {
            ThrowWrongKind(L"GetInt16Value", __LINE__);
        }
        return m_value.m_int16;
    }

    vireo_uint16 AttributeData::GetUInt16Value() const
    {
        CheckValidType(m_type);
        if (ATTR_UINT16 != m_type)
        {
            ThrowWrongKind(L"GetUInt16Value", __LINE__);
        }
        return m_value.m_uint16;
    }

    // Besides its own type this accepts only ATTR_INT32, which is sign-extended where the native
    // integer is wider. The 16-bit types are refused here, although GetInt32Value takes them.
    vireo_signed_native AttributeData::GetIntNativeValue() const
    {
        CheckValidType(m_type);
        switch (m_type)
        {
            case ATTR_INT_NATIVE:
                return m_value.m_intNative;
            case ATTR_INT32:
                return m_value.m_int32;
            default:
                ThrowWrongKind(L"GetIntNativeValue", __LINE__);
        }
    }

    // The unsigned counterpart of GetIntNativeValue: ATTR_UINT32 is widened with zeros,
    // ATTR_UINT16 is refused.
    vireo_unsigned_native AttributeData::GetUIntNativeValue() const
    {
        CheckValidType(m_type);
        switch (m_type)
        {
            case ATTR_UINT_NATIVE:
                return m_value.m_uintNative;
            case ATTR_UINT32:
                return m_value.m_uint32;
            default:
                ThrowWrongKind(L"GetUIntNativeValue", __LINE__);
        }
    }

    // Formats any type, so unlike the getters it never fails for a valid tag. Numbers go through
    // NumberConverter, a string is returned as a copy, and a pointer becomes hexadecimal text.
    vireo_wstring AttributeData::ToString() const
    {
        switch (m_type)
        {
            case ATTR_POINTER:
            {
                // "0x" + two digits per byte + NUL.
                char text[2 + 2 * sizeof(vireo_unsigned_native) + 1] = { '0', 'x' };
                TypeConverter::ConvertToHexString(
                    reinterpret_cast<const unsigned char*>(&m_value.m_uintNative),
                    sizeof(vireo_unsigned_native), text + 2);
                // With 8-byte pointers the array has 2 + 16 + 1 = 19 chars, so the digits fill
                // indexes 2 to 17 and the terminator goes to index 18.
                text[sizeof(text) - 1] = '\0';
                return vireo_wstring::CreateFromUTF8(text);
            }
            case ATTR_WSTRING:
                return *m_value.m_wstring;
            case ATTR_INT32:
                return NumberConverter::ConvertInt32ToWString(m_value.m_int32);
            case ATTR_UINT32:
                return NumberConverter::ConvertUInt32ToWString(m_value.m_uint32);
            case ATTR_INT16:
                return NumberConverter::ConvertInt16ToWString(m_value.m_int16);
            case ATTR_UINT16:
                return NumberConverter::ConvertUInt16ToWString(m_value.m_uint16);
            case ATTR_INT_NATIVE:
                return NumberConverter::ConvertIntNativeToWString(m_value.m_intNative);
            case ATTR_UINT_NATIVE:
                return NumberConverter::ConvertUIntNativeToWString(m_value.m_uintNative);
        }
        VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(m_type));
        return vireo_wstring();
    }

    // Gives a signed key whose order matches the order of the values, but only within one type, so
    // callers compare the tags first. Strings must be handled before the call: they would reach
    // the default path, which reads the union as a number.
    vireo_int64 AttributeData::GetOrderKey() const
    {
        switch (m_type)
        {
            case ATTR_INT16:
                return m_value.m_int16;
            case ATTR_UINT16:
                return m_value.m_uint16;
            case ATTR_INT32:
                return m_value.m_int32;
            case ATTR_UINT32:
                return m_value.m_uint32;
            case ATTR_INT_NATIVE:
                return m_value.m_intNative;
            default:
                break;
        }
        // Pointer and unsigned native: flipping the top bit of the 64-bit
        // value turns unsigned order into signed order.
        return static_cast<vireo_int64>(static_cast<vireo_uint64>(m_value.m_uintNative) ^
                                        (static_cast<vireo_uint64>(1) << 63));
    }

    // Attributes of different types are never equal, even when the numbers agree: an ATTR_INT16 of
    // 5 differs from an ATTR_INT32 of 5.
    bool AttributeData::operator==(const AttributeData& in_other) const
    {
        CheckValidType(m_type);
        CheckValidType(in_other.m_type);
        if (m_type != in_other.m_type)
        {
            return false;
        }
        if (ATTR_WSTRING == m_type)
        {
            return *m_value.m_wstring == *in_other.m_value.m_wstring;
        }
        return GetOrderKey() == in_other.GetOrderKey();
    }

    bool AttributeData::operator<(const AttributeData& in_other) const
    {
        CheckValidType(m_type);
        CheckValidType(in_other.m_type);
        if (m_type != in_other.m_type)
        {
            // Different types are ordered by their enum values, whatever they contain. This agrees
            // with operator==, so sorted containers can hold mixed types, and renumbering the enum
            // would change their order.
            return static_cast<int>(m_type) < static_cast<int>(in_other.m_type);
        }
        if (ATTR_WSTRING == m_type)
        {
            return *m_value.m_wstring < *in_other.m_value.m_wstring;
        }
        return GetOrderKey() < in_other.GetOrderKey();
    }

    // Returns an independent object owned by the caller. A string is duplicated, because sharing
    // the pointer would make both destructors delete it.
    AttributeData* AttributeData::Clone() const
    {
        CheckValidType(m_type);
        switch (m_type)
        {
            case ATTR_WSTRING:
                return MakeNewWStringAttributeData(*m_value.m_wstring);
            case ATTR_INT16:
                return MakeNewInt16AttributeData(m_value.m_int16);
            case ATTR_UINT16:
                return MakeNewUInt16AttributeData(m_value.m_uint16);
            case ATTR_INT32:
                return MakeNewInt32AttributeData(m_value.m_int32);
            case ATTR_UINT32:
                return MakeNewUInt32AttributeData(m_value.m_uint32);
            case ATTR_INT_NATIVE:
                return MakeNewIntNativeAttributeData(m_value.m_intNative);
            case ATTR_UINT_NATIVE:
                return MakeNewUIntNativeAttributeData(m_value.m_uintNative);
            case ATTR_POINTER:
                return MakeNewPointerAttributeData(m_value.m_uintNative);
        }
        return nullptr;
    }

    // Exchanges tag and union together, so a string pointer changes owner without being copied or
    // freed. Swapping only one of them would let the destructor delete a number or leak a string.
    void AttributeData::Swap(AttributeData& io_other) noexcept
    {
        std::swap(m_type, io_other.m_type);
        std::swap(m_value, io_other.m_value);
    }
}
}
