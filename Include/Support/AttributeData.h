#ifndef VIREO_SUPPORT_ATTRIBUTEDATA_H
#define VIREO_SUPPORT_ATTRIBUTEDATA_H

#include "Support/AttributeType.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // "POINTER", "WSTRING", "INT32", ...; any other value is an assertion
    // failure "Invalid enum value %lld".
    const char* ToString(AttributeType in_type);

    // A small typed value of a property map: a kind tag and one value slot.
    // A wide-string value owns its string. The pointer and native kinds are
    // pointer-wide; the 16- and 32-bit kinds keep their widths.
    //
    // A getter answers its own kind and the kinds that widen safely into it;
    // any other kind raises InvalidOperationException (VE_ERR_INVALID_OPR)
    // with the getter's name, "AttributeData" and the line. A corrupt tag is
    // an assertion failure "Invalid attribute type %d".
    class AttributeData
    {
    public:
        // Selects the kind of a constructor.
        template <AttributeType T>
        struct TypeTag
        {
        };

        AttributeData(vireo_int16 in_value, TypeTag<ATTR_INT16>);
        AttributeData(vireo_uint16 in_value, TypeTag<ATTR_UINT16>);
        AttributeData(vireo_int32 in_value, TypeTag<ATTR_INT32>);
        AttributeData(vireo_uint32 in_value, TypeTag<ATTR_UINT32>);
        AttributeData(vireo_signed_native in_value, TypeTag<ATTR_INT_NATIVE>);
        AttributeData(vireo_unsigned_native in_value, TypeTag<ATTR_UINT_NATIVE>);
        AttributeData(vireo_unsigned_native in_value, TypeTag<ATTR_POINTER>);

        // Takes the string over; the holder is left empty. A null holder
        // holds a new null string.
        AttributeData(AutoPtr<vireo_wstring>& io_value, TypeTag<ATTR_WSTRING>);

        // Moves the contents into a new heap string; the argument is left
        // null.
        AttributeData(vireo_wstring in_value, TypeTag<ATTR_WSTRING>);

        ~AttributeData();

        // Factories; the caller owns the result.
        static AttributeData* MakeNewInt16AttributeData(vireo_int16 in_value);
        static AttributeData* MakeNewUInt16AttributeData(vireo_uint16 in_value);
        static AttributeData* MakeNewInt32AttributeData(vireo_int32 in_value);
        static AttributeData* MakeNewUInt32AttributeData(vireo_uint32 in_value);
        static AttributeData* MakeNewIntNativeAttributeData(vireo_signed_native in_value);
        static AttributeData* MakeNewUIntNativeAttributeData(vireo_unsigned_native in_value);
        static AttributeData* MakeNewPointerAttributeData(vireo_unsigned_native in_value);

        // Takes ownership of in_value (a heap string), which is deleted
        // should making the value fail.
        static AttributeData* MakeNewWStringAttributeData(vireo_wstring* in_value);
        static AttributeData* MakeNewWStringAttributeData(const vireo_wstring& in_value);
        static AttributeData* MakeNewWStringAttributeData(vireo_wstring&& in_value);

        // One value of the kind from native-order bytes: 2 bytes for the 16-bit
        // kinds, 4 for the 32-bit ones, pointer-wide for the pointer and
        // native kinds, and for a string a 4-byte signed byte length L (at
        // least 1) then L bytes of UTF-16. The caller guarantees the bytes.
        // A null buffer is an assertion "in_buffer"; a length below 1 raises
        // "ProblemExtractingLength", tag 1 or an unknown tag
        // "AttrTypeNotSupported" (ODBC component, general error).
        static AttributeData* MakeNewAttributeDataFromVireoByte(AttributeType in_type,
                                                                const unsigned char* in_buffer);

        // True for 0 and 2 to 8.
        static bool IsAttributeType(int in_type);

        AttributeType GetType() const
        {
            return m_type;
        }

        vireo_unsigned_native GetPointerValue() const;
        // Stays owned by this value.
        const vireo_wstring& GetWStringValue() const;
        // INT16 widened by sign, UINT16 by zero.
        vireo_int32 GetInt32Value() const;
        // UINT16 widened.
        vireo_uint32 GetUInt32Value() const;
        vireo_int16 GetInt16Value() const;
        vireo_uint16 GetUInt16Value() const;
        // Also INT32; no 16-bit kind.
        vireo_signed_native GetIntNativeValue() const;
        // Also UINT32; no 16-bit kind.
        vireo_unsigned_native GetUIntNativeValue() const;

        // Decimal text for the integers; "0x" and two upper-case hex digits
        // per byte in memory order for a pointer; a copy of a string.
        vireo_wstring ToString() const;

        // Different kinds are never equal and order by tag first.
        bool operator==(const AttributeData& in_other) const;
        bool operator!=(const AttributeData& in_other) const
        {
            return !(*this == in_other);
        }
        bool operator<(const AttributeData& in_other) const;

        // A new heap copy; a string is copied, not shared.
        AttributeData* Clone() const;

        // Exchanges kind and value; allocates nothing.
        void Swap(AttributeData& io_other) noexcept;

    private:
        AttributeData(const AttributeData&) = delete;
        AttributeData& operator=(const AttributeData&) = delete;

        // A non-string value widened so that one signed comparison orders
        // every kind by its own signedness.
        vireo_int64 GetOrderKey() const;

        AttributeType m_type;
        union
        {
            vireo_int16 m_int16;
            vireo_uint16 m_uint16;
            vireo_int32 m_int32;
            vireo_uint32 m_uint32;
            vireo_signed_native m_intNative;
            vireo_unsigned_native m_uintNative;
            vireo_wstring* m_wstring;
        } m_value;
    };
}
}

#endif
