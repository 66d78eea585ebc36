/*
 * Presents one implementation parameter descriptor record as a parameter source, working either on
 * the caller's record or on a private clone, as chosen at construction. Some getters read the
 * record or its metadata directly. Others go through ReadField, which fetches a descriptor field
 * as an integer so that the getter can check it before turning it into an enum or a bool. A value
 * outside the accepted set ends in a CallbackException.
 */
#include "ODBC/ImplParamSource.h"

#include <stdexcept>

#include <sqlext.h>

#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ParamSourceErrors.h"
#include "RUR/CallbackException.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        ImplParamDescriptorRecord* CopyIfAsked(ImplParamDescriptorRecord& in_record, bool in_copy)
        {
            return in_copy ? new ImplParamDescriptorRecord(in_record) : nullptr;
        }

        [[noreturn]] void ThrowNotRecognised()
        {
            throw RUR::CallbackException(ODBC_ERROR, vireo_wstring(L"DescFieldNotRecg"), -1, -1);
        }

        // Accepts exactly 0 and 1, so a value such as 2 raises an error instead of counting as
        // true.
        bool ReadFlag(vireo_int32 in_value)
        {
            if ((0 != in_value) && (1 != in_value))
            {
                ThrowNotRecognised();
            }
            return 1 == in_value;
        }
    }

    // Without a copy, m_record points at the caller's record, which must then outlive this object.
    // The initialiser of m_record reads m_ownedRecord, so m_ownedRecord has to be declared first
    // in the class.
    ImplParamSource::ImplParamSource(ImplParamDescriptorRecord& in_record, bool in_copy) :
        m_ownedRecord(CopyIfAsked(in_record, in_copy)),
        m_record(in_copy ? m_ownedRecord.Get() : &in_record),
        m_bindingChanged(in_record.HasBindingChanged())
    {
        // Clears the flag on the clone only; in_record keeps its own, and m_bindingChanged still
        // holds the value read from in_record.
        if (in_copy && (SQL_PARAM_INPUT_OUTPUT != m_record->GetParameterType()))
        {
            m_record->SetBindingChanged(false);
        }
    }

    // The new object shares the source's record and owns nothing. A source holding a clone is
    // refused, because two objects would then depend on a record that only one of them owns.
    ImplParamSource::ImplParamSource(const ImplParamSource& in_other) :
        IParameterSource(in_other),
        m_record(in_other.m_record),
        m_bindingChanged(in_other.m_bindingChanged)
    {
        if (!in_other.m_ownedRecord.IsNull())
        {
            throw std::runtime_error("Vireo::ODBC::ImplParamSource::ImplParamSource(const ImplParamSource&): "
                                     "Cannot copy an ImplParamSource with a cloned IPD record.");
        }
    }

    ImplParamSource::~ImplParamSource()
    {
    }

    vireo_int32 ImplParamSource::ReadField(vireo_int16 in_field) const
    {
        return CallRecord([&]() {
            // This field is fetched as a 32-bit integer and the others as 16-bit ones, so the
            // variable and the length indicator must change together.
            if (SQL_DESC_CASE_SENSITIVE == in_field)
            {
                SQLINTEGER value = 0;
                m_record->GetField(nullptr, in_field, &value, SQL_IS_INTEGER, nullptr, false);
                return static_cast<vireo_int32>(value);
            }
            SQLSMALLINT value = 0;
            m_record->GetField(nullptr, in_field, &value, SQL_IS_SMALLINT, nullptr, false);
            return static_cast<vireo_int32>(value);
        });
    }

    vireo_int32 ImplParamSource::GetIntervalPrecision()
    {
        return m_record->GetMetadata().GetIntervalPrecision();
    }

    vireo_uint64 ImplParamSource::GetLength()
    {
        return m_record->GetMetadata().GetLength();
    }

    vireo_wstring ImplParamSource::GetName()
    {
        return m_record->GetName();
    }

    vireo_int32 ImplParamSource::GetNumPrecRadix()
    {
        return m_record->GetMetadata().GetNumPrecRadix();
    }

    vireo_uint64 ImplParamSource::GetOctetLength()
    {
        return m_record->GetMetadata().GetOctetLength();
    }

    RUR::RURParameterType ImplParamSource::GetParameterType()
    {
        const vireo_int32 type = ReadField(SQL_DESC_PARAMETER_TYPE);
        // The valid codes are 1, 2 and 4, not a continuous range, so each is compared by name; 3
        // is rejected.
        if ((SQL_PARAM_INPUT != type) && (SQL_PARAM_INPUT_OUTPUT != type) && (SQL_PARAM_OUTPUT != type))
        {
            throw RUR::CallbackException(ODBC_ERROR, vireo_wstring(L"InvalidParameterType"), -1, -1);
        }
        return static_cast<RUR::RURParameterType>(type);
    }

    vireo_int16 ImplParamSource::GetPrecision()
    {
        return m_record->GetMetadata().GetPrecision();
    }

    vireo_int16 ImplParamSource::GetScale()
    {
        return m_record->GetMetadata().GetScale();
    }

    EncodingType ImplParamSource::GetEncoding()
    {
        return m_record->GetMetadata().GetEncoding();
    }

    vireo_int16 ImplParamSource::GetSqlType()
    {
        return m_record->GetMetadata().GetSqlType();
    }

    vireo_int16 ImplParamSource::GetDataSourceType()
    {
        return m_record->GetMetadata().GetDataSourceType();
    }

    RUR::RURNullable ImplParamSource::IsNullable()
    {
        const vireo_int32 nullable = ReadField(SQL_DESC_NULLABLE);
        if ((nullable < RUR::RUR_NO_NULLS) || (RUR::RUR_NULLABLE_UNKNOWN < nullable))
        {
            ThrowNotRecognised();
        }
        return static_cast<RUR::RURNullable>(nullable);
    }

    bool ImplParamSource::IsUnsigned()
    {
        return m_record->GetMetadata().IsUnsigned();
    }

    vireo_uint16 ImplParamSource::GetParameterNumber()
    {
        return m_record->GetRecordNumber();
    }

    bool ImplParamSource::IsCaseSensitive()
    {
        return ReadFlag(ReadField(SQL_DESC_CASE_SENSITIVE));
    }

    bool ImplParamSource::IsUnnamed()
    {
        return ReadFlag(ReadField(SQL_DESC_UNNAMED));
    }

    // The pointer leads into the record itself, so a change made through it on an uncloned source
    // also changes the caller's record.
    SqlTypeMetadata* ImplParamSource::GetMetadata()
    {
        return &m_record->GetMetadata();
    }

    AttributeData* ImplParamSource::GetCustomField(vireo_int16 in_field)
    {
        return m_record->GetCustomField(in_field);
    }

    // Reports the state captured at construction, not the record's current flag.
    bool ImplParamSource::HasBindingChanged()
    {
        return m_bindingChanged;
    }
}
}
