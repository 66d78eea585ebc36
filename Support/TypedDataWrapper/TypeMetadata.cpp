/*
 * Supplies the starting state and default behaviour of type metadata: no type, every flag false
 * and no custom fields. SetField and GetField throw for any field id, in line with the empty map
 * GetCustomFields returns.
 */
#include "Support/TypeMetadata.h"

#include <vector>

#include "Support/AttributeData.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // GetCustomFields returns this by reference, so it must outlive the call; a local map
        // would leave the caller with a dangling reference.
        const std::map<vireo_int16, AttributeType> g_emptyCustomFields;

        // Being noreturn is what lets GetField end without a return statement.
        [[noreturn]] void ThrowInvalidOperation(const wchar_t* in_operation, vireo_int32 in_line)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_operation));
            params.push_back(vireo_wstring(L"TypedDataWrapper/TypeMetadata"));
            params.push_back(NumberConverter::ConvertInt32ToWString(in_line));
            VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
        }
    }

    // A flag added to the class needs a line here and in ClearTypeFlags.
    TypeMetadata::TypeMetadata() :
        m_zuzType(ZUZ_C_NOTYPE),
        m_numPrecRadix(0),
        m_length(0),
        m_intervalPrecision(0),
        m_encoding(ENC_INVALID),
        m_isApproximateNumeric(false),
        m_isBinary(false),
        m_isCharacter(false),
        m_isDatetime(false),
        m_isExactNumeric(false),
        m_isInteger(false),
        m_isInterval(false),
        m_isLOB(false),
        m_isTime(false),
        m_isWideCharacter(false)
    {
    }

    TypeMetadata::~TypeMetadata()
    {
    }

    void TypeMetadata::SetField(vireo_int16 /* in_fieldId */, AutoPtr<AttributeData> /* in_value */)
    {
        ThrowInvalidOperation(L"TypeMetadata::SetField", __LINE__);
    }

    AttributeData* TypeMetadata::GetField(vireo_int16 /* in_fieldId */) const
    {
        ThrowInvalidOperation(L"TypeMetadata::GetField", __LINE__);
    }

    const std::map<vireo_int16, AttributeType>& TypeMetadata::GetCustomFields() const
    {
        return g_emptyCustomFields;
    }

    // Resets the ten type flags only; type, length, radix, interval precision and encoding keep
    // their values.
    void TypeMetadata::ClearTypeFlags()
    {
        m_isApproximateNumeric = false;
        m_isBinary = false;
        m_isCharacter = false;
        m_isDatetime = false;
        m_isExactNumeric = false;
        m_isInteger = false;
        m_isInterval = false;
        m_isLOB = false;
        m_isTime = false;
        m_isWideCharacter = false;
    }
}
}
