/*
 * Holds what the driver knows about one statement parameter and serves it through ODBC descriptor
 * fields. SQL type attributes live in a metadata object that each record has to itself, while
 * name, nullability, direction and case sensitivity are plain members, and the verbose type and
 * interval code sit in the base record. SetField routes a write to one of these places and then
 * runs OnFieldSet, which flags the binding as changed and the consistency as open to doubt.
 * Writing SQL_DESC_DATA_PTR stores nothing and instead runs the consistency check, so it belongs
 * after the other fields. GetField reads the same state back without changing it.
 */
#include "ODBC/ImplParamDescriptorRecord.h"

#include <limits>

#include <sqlext.h>

#include "ODBC/Attributes.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/InvalidSQLTypeException.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "RUR/IEnvironment.h"
#include "RUR/RUREnvPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Platform.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Upper bound for an octet length that GetField can return through a signed SQLLEN. With a
        // 64-bit SQLLEN it is 9223372036854775807.
        const vireo_uint64 LARGEST_OCTET_LENGTH = static_cast<vireo_uint64>(std::numeric_limits<SQLLEN>::max());

        // The verbose type of a record no type was set on yet: matches no
        // concise type, so the consistency check refuses the record.
        const vireo_int16 NEW_RECORD_TYPE = 99;

        // The first ODBC version with streamed output parameters.
        const vireo_int32 STREAM_PARAMETERS_VERSION = 380;

        // ODBC 3.80's streamed parameter types, which no data source here serves.
        const vireo_int16 PARAM_INPUT_OUTPUT_STREAM = 8;
        const vireo_int16 PARAM_OUTPUT_STREAM = 16;

        // Gives a new record a metadata object from the start, so that the setters and GetField
        // can use m_metadata before a type is chosen. It takes the connection as an argument
        // because it runs inside the constructor's initialiser list.
        SqlTypeMetadata* MakeUnknownTypeMetadata(RUR::IConnection* in_connection)
        {
            return in_connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                SQL_UNKNOWN_TYPE, false, static_cast<ZUZBufferOwnership>(0));
        }

        // A missing version property yields 0, which is below STREAM_PARAMETERS_VERSION, so such a
        // connection counts as older than ODBC 3.80.
        vireo_int32 ReadOdbcVersion(RUR::IConnection* in_connection)
        {
            const AttributeData* version =
                in_connection->GetParentEnvironment()->GetProperty(RUR::RUR_ENV_ODBC_VERSION);
            return (nullptr == version) ? 0 : version->GetInt32Value();
        }
    }

    // The base record starts with a verbose type that fails the consistency check, while the
    // metadata starts as SQL_UNKNOWN_TYPE; a type has to be set before the record is usable.
    // m_bindingChanged starts as true so that a new record counts as changed. The ODBC version is
    // read once here and kept for SetParameterType.
    ImplParamDescriptorRecord::ImplParamDescriptorRecord(RUR::IConnection* in_connection,
                                                         vireo_uint16 in_recNumber) :
        DescriptorRecord(in_connection, NEW_RECORD_TYPE, 0),
        m_metadata(MakeUnknownTypeMetadata(in_connection)),
        m_parameterType(SQL_PARAM_INPUT),
        m_nullable(SQL_NULLABLE),
        m_caseSensitive(SQL_TRUE),
        m_unnamed(SQL_UNNAMED),
        m_recNumber(in_recNumber),
        m_bindingChanged(true),
        m_isSetByApplication(false),
        m_odbcVersion(ReadOdbcVersion(in_connection))
    {
    }

    // The metadata is cloned rather than shared: setters modify it in place, so a shared object
    // would let a write to one record show up in the other.
    ImplParamDescriptorRecord::ImplParamDescriptorRecord(const ImplParamDescriptorRecord& in_other) :
        DescriptorRecord(in_other),
        m_metadata(in_other.m_metadata->Clone()),
        m_parameterType(in_other.m_parameterType),
        m_nullable(in_other.m_nullable),
        m_caseSensitive(in_other.m_caseSensitive),
        m_name(in_other.m_name),
        m_unnamed(in_other.m_unnamed),
        m_recNumber(in_other.m_recNumber),
        m_bindingChanged(in_other.m_bindingChanged),
        m_isSetByApplication(in_other.m_isSetByApplication),
        m_odbcVersion(in_other.m_odbcVersion)
    {
    }

    ImplParamDescriptorRecord::~ImplParamDescriptorRecord()
    {
    }

    // The answer depends on the connection, since its type conversion info decides which SQL types
    // are supported.
    bool ImplParamDescriptorRecord::IsLegalGeneralType(vireo_int16 in_type) const
    {
        return GetConnection()->GetTypeConversionInfo()->IsSupportedSQLType(in_type);
    }

    // Makes in_conciseType the record's type in both places that hold one, the metadata and the
    // base record, and returns whether it differs from the previous concise type. It does not run
    // OnFieldSet; SetField does that after calling it.
    bool ImplParamDescriptorRecord::SetConciseType(vireo_int16 in_conciseType)
    {
        if (!IsLegalConciseType(in_conciseType))
        {
            // Thrown before anything is modified, so a refused type leaves the record as it was.
            VIREO_THROW(InvalidSQLTypeException(vireo_wstring(L"IllegalDescConciseType")));
        }
        // Must be computed before SetTypeDefaults, which writes the new type into the same
        // metadata object and would make the comparison always come out equal.
        const bool changed = (in_conciseType != m_metadata->GetSqlType());
        // Defaults are written into the existing metadata, so attributes set earlier can be
        // replaced. A caller that wants its own length, precision or scale should set the type
        // first and those fields afterwards.
        GetConnection()->GetSqlTypeMetadataFactory()->SetTypeDefaults(in_conciseType, *m_metadata);
        SetTypeAndIntervalCode(in_conciseType);
        return changed;
    }

    // Being listed here does not mean a field can be written. SetField throws for
    // SQL_DESC_FIXED_PREC_SCALE, SQL_DESC_TYPE_NAME, SQL_DESC_LOCAL_TYPE_NAME and
    // SQL_DESC_NUM_PREC_RADIX, which GetField derives from the metadata. SQL_DESC_DATA_PTR is the
    // reverse case: SetField accepts it, yet it is not in this list.
    bool ImplParamDescriptorRecord::IsSupportedField(SQLSMALLINT in_field)
    {
        switch (in_field)
        {
            case SQL_DESC_CONCISE_TYPE:
            case SQL_DESC_UNSIGNED:
            case SQL_DESC_FIXED_PREC_SCALE:
            case SQL_DESC_CASE_SENSITIVE:
            case SQL_DESC_TYPE_NAME:
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
            case SQL_DESC_LOCAL_TYPE_NAME:
            case SQL_DESC_NUM_PREC_RADIX:
            case SQL_DESC_PARAMETER_TYPE:
            case SQL_DESC_TYPE:
            case SQL_DESC_LENGTH:
            case SQL_DESC_PRECISION:
            case SQL_DESC_SCALE:
            case SQL_DESC_DATETIME_INTERVAL_CODE:
            case SQL_DESC_NULLABLE:
            case SQL_DESC_NAME:
            case SQL_DESC_UNNAMED:
            case SQL_DESC_OCTET_LENGTH:
                return true;
            default:
                return false;
        }
    }

    // These two fields go beyond the standard set above. GetField answers them from the metadata,
    // while SetField refuses them.
    bool ImplParamDescriptorRecord::IsSupportedSDKField(SQLSMALLINT in_field)
    {
        return (SQL_DESC_ENCODING == in_field) || (SQL_DESC_DATA_TYPE_VERSION == in_field);
    }

    // Common last step of SetField, SetCustomField and SetMetadata. It runs only after the new
    // value has been stored, so a setter that throws does not reach it.
    void ImplParamDescriptorRecord::OnFieldSet()
    {
        m_bindingChanged = true;
        OnConsistencyPotentiallyViolated();
    }

    // Accepts the three classic directions and throws for everything else, leaving m_parameterType
    // untouched. This keeps the range that GetParameterType asserts.
    void ImplParamDescriptorRecord::SetParameterType(vireo_int16 in_type)
    {
        if ((SQL_PARAM_INPUT == in_type) || (SQL_PARAM_INPUT_OUTPUT == in_type) ||
            (SQL_PARAM_OUTPUT == in_type))
        {
            m_parameterType = in_type;
            return;
        }
        // This branch only adds a trace message and then falls through to the throw. Type 8 on
        // version 380 is traced and refused; type 8 on version 300 is refused without the trace.
        if ((m_odbcVersion >= STREAM_PARAMETERS_VERSION) &&
            ((PARAM_INPUT_OUTPUT_STREAM == in_type) || (PARAM_OUTPUT_STREAM == in_type)))
        {
            VIREO_TRACE(3, "Stream parameters not supported YET");
        }
        VIREO_THROW(
            ErrorException(DIAG_INVALID_PARAM_TYPE, ODBC_ERROR, vireo_wstring(L"InvalidParameterType")));
    }

    // Each case reads in_value with the C type belonging to its field; in_length matters only for
    // SQL_DESC_NAME. Cases that end in break reach OnFieldSet, even when the value written equals
    // the old one.
    void ImplParamDescriptorRecord::SetField(SQLSMALLINT in_field, SQLPOINTER in_value, SQLINTEGER in_length)
    {
        switch (in_field)
        {
            case SQL_DESC_CONCISE_TYPE:
                // The returned change flag is not needed here, because OnFieldSet marks the
                // binding as changed in either case.
                SetConciseType(ReadFieldValue<SQLSMALLINT>(in_value));
                break;
            case SQL_DESC_UNSIGNED:
                // Only the value 1 means unsigned; any other number, such as 2, is taken as
                // signed.
                m_metadata->SetIsUnsigned(1 == ReadFieldValue<SQLSMALLINT>(in_value));
                break;
            case SQL_DESC_CASE_SENSITIVE:
                m_caseSensitive = ReadFieldValue<SQLINTEGER>(in_value);
                break;
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
                m_metadata->SetIntervalPrecision(ReadFieldValue<SQLINTEGER>(in_value));
                break;
            case SQL_DESC_PARAMETER_TYPE:
                SetParameterType(ReadFieldValue<SQLSMALLINT>(in_value));
                break;
            case SQL_DESC_TYPE:
            {
                const SQLSMALLINT type = ReadFieldValue<SQLSMALLINT>(in_value);
                // SQL_DATETIME and SQL_INTERVAL share their codes with the
                // ODBC 2 SQL_DATE and SQL_TIME: with a subcode set they are
                // the verbose types, or they could never be set.
                const bool isVerbose =
                    ((SQL_DATETIME == type) && DescriptorHelper::IsDatetimeCode(GetIntervalCode())) ||
                    ((SQL_INTERVAL == type) && DescriptorHelper::IsIntervalCode(GetIntervalCode()));
                // Example: SQL_DATETIME is 9, the same as the ODBC 2 SQL_DATE. If the interval
                // code already holds a datetime subcode, 9 is verbose and goes to SetType; if not,
                // and 9 is a legal concise type, it goes to SetConciseType and brings that type's
                // defaults. The interval code therefore has to be set before the verbose type.
                if (!isVerbose && IsLegalConciseType(type))
                {
                    SetConciseType(type);
                }
                else
                {
                    SetType(type);
                }
                break;
            }
            case SQL_DESC_LENGTH:
                m_metadata->SetLength(static_cast<vireo_uint64>(ReadFieldValue<SQLULEN>(in_value)));
                break;
            case SQL_DESC_PRECISION:
                // The precision of an approximate type follows from the type alone.
                if (!m_metadata->IsApproximateNumericType())
                {
                    m_metadata->SetPrecision(ReadFieldValue<SQLSMALLINT>(in_value));
                }
                // For an approximate type the value is dropped without an error, but OnFieldSet
                // still runs.
                break;
            case SQL_DESC_SCALE:
                m_metadata->SetScale(ReadFieldValue<SQLSMALLINT>(in_value));
                break;
            case SQL_DESC_DATETIME_INTERVAL_CODE:
                SetIntervalCode(ReadFieldValue<SQLSMALLINT>(in_value));
                break;
            case SQL_DESC_NULLABLE:
                m_nullable = ReadFieldValue<SQLSMALLINT>(in_value);
                break;
            case SQL_DESC_DATA_PTR:
                // Returns instead of breaking: no field has changed, and OnFieldSet would cast
                // doubt again on the consistency that was just checked.
                CheckConsistency(m_metadata->GetSqlType(), *m_metadata);
                return;
            case SQL_DESC_NAME:
            {
                vireo_wstring name;
                // A null pointer skips the conversion and gives an empty name. Converting into a
                // local first keeps the old m_name if the conversion throws.
                if (nullptr != in_value)
                {
                    Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                        static_cast<const unsigned char*>(in_value), in_length, true, name, false);
                }
                m_name = name;
                m_unnamed = SQL_NAMED;
                break;
            }
            case SQL_DESC_UNNAMED:
                m_unnamed = ReadFieldValue<SQLSMALLINT>(in_value);
                break;
            case SQL_DESC_OCTET_LENGTH:
                // Sign-extended: a negative SQLLEN stays the same 64-bit pattern
                // whatever the pointer width.
                m_metadata->SetOctetLength(
                    static_cast<vireo_uint64>(static_cast<vireo_int64>(ReadFieldValue<SQLLEN>(in_value))));
                break;
            default:
                // Also reached by the fields that can only be read. The throw skips OnFieldSet, so
                // a refused field does not mark the binding as changed.
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidDescFieldIdent")));
        }
        OnFieldSet();
    }

    // Numeric fields are written at the exact width named in the template argument, which has to
    // match what the caller's buffer expects for that field. in_listener, in_bufferLength and
    // in_lengthsInChars are used only by the string fields.
    void ImplParamDescriptorRecord::GetField(IWarningListener* in_listener, SQLSMALLINT in_field,
                                             SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                             SQLINTEGER* out_length, bool in_lengthsInChars) const
    {
        const SqlTypeMetadata& metadata = *m_metadata;
        const bool knownLength = metadata.HasKnownLength();
        switch (in_field)
        {
            case SQL_DESC_CONCISE_TYPE:
                WriteFieldValue<SQLSMALLINT>(metadata.GetSqlType(), out_value, out_length);
                return;
            case SQL_DESC_UNSIGNED:
                WriteFieldValue<SQLSMALLINT>(metadata.IsUnsigned() ? 1 : 0, out_value, out_length);
                return;
            case SQL_DESC_FIXED_PREC_SCALE:
                WriteFieldValue<SQLSMALLINT>(metadata.IsFixedPrecScale() ? 1 : 0, out_value, out_length);
                return;
            case SQL_DESC_CASE_SENSITIVE:
                WriteFieldValue<SQLINTEGER>(m_caseSensitive, out_value, out_length);
                return;
            case SQL_DESC_TYPE_NAME:
                DescriptorHelper::ExtractStringData(in_listener, metadata.GetTypeName(), in_bufferLength,
                                                    out_value, out_length, in_lengthsInChars);
                return;
            case SQL_DESC_LOCAL_TYPE_NAME:
                DescriptorHelper::ExtractStringData(in_listener, metadata.GetLocalTypeName(),
                                                    in_bufferLength, out_value, out_length,
                                                    in_lengthsInChars);
                return;
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
                WriteFieldValue<SQLINTEGER>(metadata.GetIntervalPrecision(), out_value, out_length);
                return;
            case SQL_DESC_NUM_PREC_RADIX:
                WriteFieldValue<SQLINTEGER>(metadata.GetNumPrecRadix(), out_value, out_length);
                return;
            case SQL_DESC_PARAMETER_TYPE:
                WriteFieldValue<SQLSMALLINT>(m_parameterType, out_value, out_length);
                return;
            case SQL_DESC_NULLABLE:
                WriteFieldValue<SQLSMALLINT>(m_nullable, out_value, out_length);
                return;
            case SQL_DESC_UNNAMED:
                WriteFieldValue<SQLSMALLINT>(m_unnamed, out_value, out_length);
                return;
            case SQL_DESC_TYPE:
                WriteFieldValue<SQLSMALLINT>(GetType(), out_value, out_length);
                return;
            case SQL_DESC_DATETIME_INTERVAL_CODE:
                WriteFieldValue<SQLSMALLINT>(GetIntervalCode(), out_value, out_length);
                return;
            case SQL_DESC_LENGTH:
                WriteFieldValue<SQLULEN>(DescriptorHelper::GetDescLength(metadata), out_value, out_length);
                return;
            case SQL_DESC_PRECISION:
                WriteFieldValue<SQLSMALLINT>(metadata.GetPrecision(), out_value, out_length);
                return;
            case SQL_DESC_SCALE:
                WriteFieldValue<SQLSMALLINT>(metadata.GetScale(), out_value, out_length);
                return;
            case SQL_DESC_NAME:
                DescriptorHelper::ExtractStringData(in_listener, m_name, in_bufferLength, out_value,
                                                    out_length, in_lengthsInChars);
                return;
            case SQL_DESC_OCTET_LENGTH:
            {
                const vireo_uint64 octetLength = metadata.GetOctetLength();
                // The size test also catches negative lengths stored by SetField. For example, -1
                // is held as 18446744073709551615, which exceeds LARGEST_OCTET_LENGTH, so
                // SQL_NO_TOTAL is returned instead of a wrapped number. An unknown length gives
                // the same result.
                const bool fits = knownLength && (octetLength <= LARGEST_OCTET_LENGTH);
                WriteFieldValue<SQLLEN>(fits ? static_cast<SQLLEN>(octetLength) : SQL_NO_TOTAL, out_value,
                                        out_length);
                return;
            }
            case SQL_DESC_ENCODING:
                WriteFieldValue<SQLINTEGER>(static_cast<SQLINTEGER>(metadata.GetEncoding()), out_value,
                                            out_length);
                return;
            case SQL_DESC_DATA_TYPE_VERSION:
                WriteFieldValue<SQLSMALLINT>(metadata.GetDataTypeVersion(), out_value, out_length);
                return;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidDescFieldIdent")));
        }
    }

    // The raw buffer carries no type of its own, so the connection's data type utilities supply
    // the type for in_field. The wrapped value then goes through the other overload, which stores
    // it and runs OnFieldSet.
    void ImplParamDescriptorRecord::SetCustomField(SQLSMALLINT in_field, SQLPOINTER in_value,
                                                   SQLINTEGER in_length)
    {
        AutoPtr<AttributeData> value(Attributes::MakeNewAttrData(
            in_value, GetConnection()->GetSqlDataTypeUtilities()->GetCustomMetadataFieldType(in_field),
            in_length));
        SetCustomField(in_field, value);
    }

    void ImplParamDescriptorRecord::SetCustomField(SQLSMALLINT in_field, AutoPtr<AttributeData> in_value)
    {
        m_metadata->SetField(in_field, in_value);
        OnFieldSet();
    }

    // Returns the metadata's pointer directly, with no copy made here. SetMetadata replaces the
    // metadata object, so do not hold on to the pointer across that call.
    AttributeData* ImplParamDescriptorRecord::GetCustomField(SQLSMALLINT in_field) const
    {
        return m_metadata->GetField(in_field);
    }

    void ImplParamDescriptorRecord::GetCustomField(IWarningListener* in_listener, SQLSMALLINT in_field,
                                                   SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                                   SQLINTEGER* out_length, bool in_lengthsInChars) const
    {
        // ExtractAttrData is not given the flag, so callers must not ask for lengths in
        // characters.
        VIREO_ASSERT_MSG(!in_lengthsInChars, "!in_lengthsInChars");
        Attributes::ExtractAttrData(in_listener, m_metadata->GetField(in_field), in_bufferLength, out_value,
                                    out_length);
    }

    // Replaces all type attributes at once. in_metadata must not be null, as its type is read
    // straight away and the other methods use m_metadata without a null check.
    void ImplParamDescriptorRecord::SetMetadata(AutoPtr<SqlTypeMetadata> in_metadata)
    {
        VIREO_ASSERT_MSG(!in_metadata.IsNull(), "!in_metadata.IsNull()");
        // Done while in_metadata still holds the object, which the next line hands over to
        // m_metadata. It keeps the base record's type in step with the new metadata.
        SetTypeAndIntervalCode(in_metadata->GetSqlType());
        m_metadata = in_metadata;
        OnFieldSet();
    }

    // Changes the name alone. Unlike writing SQL_DESC_NAME through SetField, it leaves m_unnamed
    // as it is and does not run OnFieldSet.
    void ImplParamDescriptorRecord::SetName(const vireo_wstring& in_name)
    {
        m_name = in_name;
    }

    vireo_int16 ImplParamDescriptorRecord::GetParameterType() const
    {
        VIREO_ASSERT_MSG((SQL_PARAM_INPUT == m_parameterType) || (SQL_PARAM_INPUT_OUTPUT == m_parameterType) ||
                             (SQL_PARAM_OUTPUT == m_parameterType),
                         "Invalid parameter type %d", static_cast<int>(m_parameterType));
        return m_parameterType;
    }
}
}
