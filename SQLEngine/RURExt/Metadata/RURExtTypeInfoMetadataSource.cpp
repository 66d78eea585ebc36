#include "SQLEngine/RURExt/Metadata/RURExtTypeInfoMetadataSource.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataOutput.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AutoPtr.h"
#include "Support/InvalidOperationException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SupportError.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const TYPE_INFO_FILE = "RURExt/Metadata/RURExtTypeInfoMetadataSource";

        const std::size_t STANDARD_TYPE_COUNT = 36;
        const vireo_uint64 TYPE_INFO_LARGEST_SIZE = 2147483647;
        const vireo_int32 TYPE_INFO_TOO_LARGE = -4;

        // The column sizes the type information announces for the types whose
        // standard size is not what a store can hold.
        const vireo_int32 CHAR_SIZE = 255;
        const vireo_int32 VARCHAR_SIZE = 510;
        const vireo_int32 LONGVARCHAR_SIZE = 65500;
        const vireo_int32 BINARY_SIZE = 512;
        const vireo_int32 VARBINARY_SIZE = 32767;
        const vireo_int32 LONGVARBINARY_SIZE = 2147483647;
        const vireo_int32 TIMESTAMP_SIZE = 29;

        // The standard interval codes, YEAR (101) to MINUTE TO SECOND (113).
        const vireo_int16 FIRST_INTERVAL_CODE = 101;
        const vireo_int16 LAST_INTERVAL_CODE = 113;

        const vireo_int16 SEARCHABLE_NONE = 0;
        const vireo_int16 SEARCHABLE_EXCEPT_LIKE = 2;
        const vireo_int16 SEARCHABLE_ALL = 3;

        const vireo_wstring s_typeInfoQuote(L"'");
        const vireo_wstring s_typeInfoHexPrefix(L"0x");
        const vireo_wstring s_typeInfoLength(L"LENGTH");
        const vireo_wstring s_typeInfoMaxLength(L"max length");
        const vireo_wstring s_typeInfoPrecisionScale(L"precision,scale");

        // The rows of the standard table: each group shares its literals,
        // create parameters and search rule.
        enum TypeGroup
        {
            TYPE_GROUP_NONE,
            TYPE_GROUP_CHAR,
            TYPE_GROUP_VARCHAR,
            TYPE_GROUP_LONGVARCHAR,
            TYPE_GROUP_BINARY,
            TYPE_GROUP_VARBINARY,
            TYPE_GROUP_LONGVARBINARY,
            TYPE_GROUP_EXACT,
            TYPE_GROUP_DATE_TIME,
            TYPE_GROUP_TIMESTAMP,
            TYPE_GROUP_OTHER
        };

        TypeGroup TypeGroupOf(vireo_int16 in_sqlType)
        {
            switch (in_sqlType)
            {
                case SQL_CHAR:
                case SQL_WCHAR:
                    return TYPE_GROUP_CHAR;
                case SQL_VARCHAR:
                case SQL_WVARCHAR:
                    return TYPE_GROUP_VARCHAR;
                case SQL_LONGVARCHAR:
                case SQL_WLONGVARCHAR:
                    return TYPE_GROUP_LONGVARCHAR;
                case SQL_BINARY:
                    return TYPE_GROUP_BINARY;
                case SQL_VARBINARY:
                    return TYPE_GROUP_VARBINARY;
                case SQL_LONGVARBINARY:
                    return TYPE_GROUP_LONGVARBINARY;
                case SQL_NUMERIC:
                case SQL_DECIMAL:
                    return TYPE_GROUP_EXACT;
                case SQL_DATE:
                case SQL_TIME:
                case SQL_TYPE_DATE:
                case SQL_TYPE_TIME:
                    return TYPE_GROUP_DATE_TIME;
                case SQL_TIMESTAMP:
                case SQL_TYPE_TIMESTAMP:
                    return TYPE_GROUP_TIMESTAMP;
                case SQL_BIGINT:
                case SQL_TINYINT:
                case SQL_BIT:
                case SQL_INTEGER:
                case SQL_SMALLINT:
                case SQL_FLOAT:
                case SQL_REAL:
                case SQL_DOUBLE:
                case SQL_GUID:
                    return TYPE_GROUP_OTHER;
                default:
                    return ((FIRST_INTERVAL_CODE <= in_sqlType) && (in_sqlType <= LAST_INTERVAL_CODE))
                               ? TYPE_GROUP_OTHER
                               : TYPE_GROUP_NONE;
            }
        }

        // The literal and search rules of one group of types.
        void SetTypeInfoLiterals(SqlTypeInfo& io_info, const vireo_wstring& in_prefix, const vireo_wstring& in_suffix,
                         const vireo_wstring& in_createParams, bool in_caseSensitive, vireo_int16 in_searchable)
        {
            io_info.m_literalPrefix = in_prefix;
            io_info.m_literalSuffix = in_suffix;
            io_info.m_createParams = in_createParams;
            io_info.m_caseSensitive = in_caseSensitive;
            io_info.m_searchable = in_searchable;
        }

        void SetTypeInfoCharacter(SqlTypeInfo& io_info, vireo_int32 in_size, const vireo_wstring& in_createParams)
        {
            io_info.m_columnSize = in_size;
            SetTypeInfoLiterals(io_info, s_typeInfoQuote, s_typeInfoQuote, in_createParams, true, SEARCHABLE_ALL);
        }

        void SetTypeInfoBinary(SqlTypeInfo& io_info, vireo_int32 in_size, const vireo_wstring& in_createParams)
        {
            io_info.m_columnSize = in_size;
            SetTypeInfoLiterals(io_info, s_typeInfoHexPrefix, vireo_wstring(), in_createParams, false, SEARCHABLE_NONE);
        }

        // The row's codes for the date-time types, exact numerics and
        // integers: those whose scale the type information states.
        bool HasTypeInfoScale(const SqlDataTypeUtilities& in_utilities, vireo_int16 in_sqlType)
        {
            switch (in_sqlType)
            {
                case SQL_TIME:
                case SQL_TIMESTAMP:
                case SQL_TYPE_TIME:
                case SQL_TYPE_TIMESTAMP:
                case SQL_BIT:
                    return true;
                default:
                    return in_utilities.IsExactNumericType(in_sqlType) || in_utilities.IsIntegerType(in_sqlType);
            }
        }

        bool IsTypeInfoNumeric(const SqlDataTypeUtilities& in_utilities, vireo_int16 in_sqlType)
        {
            return in_utilities.IsApproximateNumericType(in_sqlType) || in_utilities.IsExactNumericType(in_sqlType) ||
                   in_utilities.IsIntegerType(in_sqlType);
        }

        const SqlDataTypeUtilities& TypeInfoUtilities()
        {
            VIREO_ASSERT_MSG(nullptr != SingletonWrapperT<SqlDataTypeUtilities>::s_instance, "%s", "s_instance");
            return *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
        }
    }

    RURExtTypeInfoMetadataSource::RURExtTypeInfoMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                               bool in_useOdbc3DateTimeCodes) :
        RUR::RURMetadataSource(in_restrictions),
        m_standardPosition(0),
        m_userPosition(0),
        m_hasStarted(false),
        m_offerAgain(false)
    {
        m_standardTypes.reserve(STANDARD_TYPE_COUNT);
        m_standardTypes = {
            SQL_CHAR,
            SQL_BIGINT,
            SQL_BINARY,
            SQL_BIT,
            SQL_DECIMAL,
            SQL_DOUBLE,
            SQL_FLOAT,
            SQL_GUID,
            SQL_INTEGER,
            SQL_INTERVAL_DAY,
            SQL_INTERVAL_DAY_TO_HOUR,
            SQL_INTERVAL_DAY_TO_MINUTE,
            SQL_INTERVAL_DAY_TO_SECOND,
            SQL_INTERVAL_HOUR,
            SQL_INTERVAL_HOUR_TO_MINUTE,
            SQL_INTERVAL_HOUR_TO_SECOND,
            SQL_INTERVAL_MINUTE,
            SQL_INTERVAL_MINUTE_TO_SECOND,
            SQL_INTERVAL_MONTH,
            SQL_INTERVAL_SECOND,
            SQL_INTERVAL_YEAR,
            SQL_INTERVAL_YEAR_TO_MONTH,
            SQL_LONGVARCHAR,
            SQL_LONGVARBINARY,
            SQL_NUMERIC,
            SQL_REAL,
            SQL_SMALLINT,
            SQL_TINYINT,
            static_cast<vireo_int16>(in_useOdbc3DateTimeCodes ? SQL_TYPE_DATE : SQL_DATE),
            static_cast<vireo_int16>(in_useOdbc3DateTimeCodes ? SQL_TYPE_TIME : SQL_TIME),
            static_cast<vireo_int16>(in_useOdbc3DateTimeCodes ? SQL_TYPE_TIMESTAMP : SQL_TIMESTAMP),
            SQL_VARBINARY,
            SQL_VARCHAR,
            SQL_WCHAR,
            SQL_WLONGVARCHAR,
            SQL_WVARCHAR,
        };
    }

    RURExtTypeInfoMetadataSource::~RURExtTypeInfoMetadataSource()
    {
    }

    void RURExtTypeInfoMetadataSource::CloseCursor()
    {
        m_hasStarted = true;
        m_offerAgain = false;
        m_standardPosition = m_standardTypes.size();
        m_userPosition = m_userDataTypes.size();
    }

    void RURExtTypeInfoMetadataSource::AddUserDataType(vireo_uint16 in_userDataType)
    {
        m_userDataTypes.push_back(in_userDataType);
    }

    void RURExtTypeInfoMetadataSource::ResetType(SqlTypeInfo& io_info)
    {
        io_info = SqlTypeInfo();
    }

    void RURExtTypeInfoMetadataSource::InitializeSqlType(vireo_int16 in_sqlType, SqlTypeInfo& io_info)
    {
        // Before the factory, which has its own refusal for codes it lacks.
        const TypeGroup group = TypeGroupOf(in_sqlType);
        if (TYPE_GROUP_NONE == group)
        {
            SE_THROW_INVALID_ARG(TYPE_INFO_FILE);
        }
        ResetType(io_info);
        io_info.m_sqlType = in_sqlType;
        VIREO_ASSERT_MSG(nullptr != SingletonWrapperT<SqlTypeMetadataFactory>::s_instance, "%s", "s_instance");
        AutoPtr<SqlTypeMetadata> metadata(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(in_sqlType, false,
                                                                                              ZUZ_BUFFER_OWNED));
        io_info.m_fixedPrecScale = metadata->IsFixedPrecScale();
        io_info.m_unsigned = metadata->IsUnsigned();
        io_info.m_localTypeName = metadata->GetLocalTypeName();
        io_info.m_typeName = metadata->GetTypeName();
        io_info.m_userDataType = metadata->GetUserDataType();
        io_info.m_radix = metadata->GetNumPrecRadix();
        io_info.m_bestMatch = true;
        if (metadata->IsApproximateNumericType())
        {
            io_info.m_columnSize = metadata->GetPrecision();
        }
        else
        {
            const vireo_uint64 size = metadata->GetColumnSize();
            io_info.m_columnSize = (size > TYPE_INFO_LARGEST_SIZE) ? TYPE_INFO_TOO_LARGE : static_cast<vireo_int32>(size);
        }
        if (metadata->IsIntervalType())
        {
            io_info.m_intervalPrecision = static_cast<vireo_int16>(metadata->GetIntervalPrecision());
        }
        switch (group)
        {
            case TYPE_GROUP_CHAR:
                SetTypeInfoCharacter(io_info, CHAR_SIZE, s_typeInfoLength);
                break;
            case TYPE_GROUP_VARCHAR:
                SetTypeInfoCharacter(io_info, VARCHAR_SIZE, s_typeInfoMaxLength);
                break;
            case TYPE_GROUP_LONGVARCHAR:
                SetTypeInfoCharacter(io_info, LONGVARCHAR_SIZE, s_typeInfoLength);
                break;
            case TYPE_GROUP_BINARY:
                SetTypeInfoBinary(io_info, BINARY_SIZE, s_typeInfoLength);
                break;
            case TYPE_GROUP_VARBINARY:
                SetTypeInfoBinary(io_info, VARBINARY_SIZE, s_typeInfoMaxLength);
                break;
            case TYPE_GROUP_LONGVARBINARY:
                SetTypeInfoBinary(io_info, LONGVARBINARY_SIZE, s_typeInfoLength);
                break;
            case TYPE_GROUP_EXACT:
                SetTypeInfoLiterals(io_info, vireo_wstring(), vireo_wstring(), s_typeInfoPrecisionScale, false, SEARCHABLE_EXCEPT_LIKE);
                io_info.m_minimumScale = 0;
                io_info.m_maximumScale = metadata->GetPrecision();
                break;
            case TYPE_GROUP_DATE_TIME:
                SetTypeInfoLiterals(io_info, s_typeInfoQuote, s_typeInfoQuote, vireo_wstring(), false, SEARCHABLE_ALL);
                break;
            case TYPE_GROUP_TIMESTAMP:
                io_info.m_columnSize = TIMESTAMP_SIZE;
                SetTypeInfoLiterals(io_info, s_typeInfoQuote, s_typeInfoQuote, vireo_wstring(), false, SEARCHABLE_ALL);
                break;
            case TYPE_GROUP_OTHER:
            case TYPE_GROUP_NONE:
                SetTypeInfoLiterals(io_info, vireo_wstring(), vireo_wstring(), vireo_wstring(), false, SEARCHABLE_EXCEPT_LIKE);
                break;
        }
    }

    void RURExtTypeInfoMetadataSource::InitializeUserDataType(vireo_uint16, SqlTypeInfo&)
    {
        VIREO_THROW(InvalidOperationException(
            SupportError(VE_ERR_INVALID_OPR),
            std::vector<vireo_wstring>{ vireo_wstring(L"InitializeUserDataType"), vireo_wstring(TYPE_INFO_FILE),
                                        vireo_wstring(std::to_string(__LINE__)) }));
    }

    bool RURExtTypeInfoMetadataSource::OfferStandardType()
    {
        if (!m_offerAgain)
        {
            InitializeSqlType(m_standardTypes[m_standardPosition], m_currentType);
        }
        vireo_uint32 answer = AdjustTypeInfo(m_currentType);
        while (0 == answer)
        {
            ++m_standardPosition;
            m_offerAgain = false;
            if (m_standardTypes.size() == m_standardPosition)
            {
                return false;
            }
            InitializeSqlType(m_standardTypes[m_standardPosition], m_currentType);
            answer = AdjustTypeInfo(m_currentType);
        }
        m_offerAgain = (1 != answer);
        if (!m_offerAgain)
        {
            ++m_standardPosition;
        }
        return true;
    }

    bool RURExtTypeInfoMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32)
    {
        CheckRURExtMetadataDirection(in_direction);
        if (!m_hasStarted)
        {
            m_hasStarted = true;
            m_standardPosition = 0;
            m_userPosition = 0;
        }
        if ((m_standardTypes.size() != m_standardPosition) && OfferStandardType())
        {
            return true;
        }
        if (m_userDataTypes.size() == m_userPosition)
        {
            return false;
        }
        InitializeUserDataType(m_userDataTypes[m_userPosition], m_currentType);
        ++m_userPosition;
        return true;
    }

    bool RURExtTypeInfoMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                   vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        const SqlTypeInfo& info = m_currentType;
        const vireo_int16 sqlType = info.m_sqlType;
        switch (in_tag)
        {
            case RUR::RUR_DATA_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(sqlType, io_data);
            case RUR::RUR_TYPE_NAME_COLUMN_TAG:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(info.m_typeName, io_data, in_offset,
                                                                      in_maxSize);
            case RUR::RUR_COLUMN_SIZE_COLUMN_TAG:
                return OutputRURExtInt32(info.m_columnSize, io_data);
            case RUR::RUR_NUM_PREC_RADIX_COLUMN_TAG:
                return (0 == info.m_radix) ? OutputRURExtNull(io_data) : OutputRURExtInt32(info.m_radix, io_data);
            case RUR::RUR_NULLABLE_COLUMN_TAG:
                return OutputRURExtInt16(info.m_nullable, io_data);
            case RUR::RUR_SQL_DATA_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(TypeInfoUtilities().GetVerboseTypeFromConciseType(sqlType), io_data);
            case RUR::RUR_SQL_DATETIME_SUB_COLUMN_TAG:
            {
                const vireo_int16 code = TypeInfoUtilities().GetIntervalCodeFromConciseType(sqlType);
                return (0 == code) ? OutputRURExtNull(io_data) : OutputRURExtInt16(code, io_data);
            }
            case RUR::RUR_LITERAL_PREFIX_COLUMN_TAG:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(info.m_literalPrefix, io_data, in_offset,
                                                                      in_maxSize);
            case RUR::RUR_LITERAL_SUFFIX_COLUMN_TAG:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(info.m_literalSuffix, io_data, in_offset,
                                                                      in_maxSize);
            case RUR::RUR_CREATE_PARAMS_COLUMN_TAG:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(info.m_createParams, io_data, in_offset,
                                                                      in_maxSize);
            case RUR::RUR_CASE_SENSITIVE_COLUMN_TAG:
                return OutputRURExtInt16(
                    (TypeInfoUtilities().IsAnyCharacterType(sqlType) && info.m_caseSensitive) ? 1 : 0, io_data);
            case RUR::RUR_SEARCHABLE_COLUMN_TAG:
                return OutputRURExtInt16(info.m_searchable, io_data);
            case RUR::RUR_UNSIGNED_ATTRIBUTE_COLUMN_TAG:
                return IsTypeInfoNumeric(TypeInfoUtilities(), sqlType) ? OutputRURExtInt16(info.m_unsigned ? 1 : 0, io_data)
                                                           : OutputRURExtNull(io_data);
            case RUR::RUR_FIXED_PREC_SCALE_COLUMN_TAG:
                return OutputRURExtInt16(info.m_fixedPrecScale ? 1 : 0, io_data);
            case RUR::RUR_AUTO_UNIQUE_VALUE_COLUMN_TAG:
                return (IsTypeInfoNumeric(TypeInfoUtilities(), sqlType) && (-1 != info.m_autoUnique))
                           ? OutputRURExtInt16(info.m_autoUnique, io_data)
                           : OutputRURExtNull(io_data);
            case RUR::RUR_LOCAL_TYPE_NAME_COLUMN_TAG:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(info.m_localTypeName, io_data, in_offset,
                                                                      in_maxSize);
            case RUR::RUR_MINIMUM_SCALE_COLUMN_TAG:
                return HasTypeInfoScale(TypeInfoUtilities(), sqlType) ? OutputRURExtInt16(info.m_minimumScale, io_data)
                                                          : OutputRURExtNull(io_data);
            case RUR::RUR_MAXIMUM_SCALE_COLUMN_TAG:
                return HasTypeInfoScale(TypeInfoUtilities(), sqlType) ? OutputRURExtInt16(info.m_maximumScale, io_data)
                                                          : OutputRURExtNull(io_data);
            case RUR::RUR_INTERVAL_PRECISION_COLUMN_TAG:
                return TypeInfoUtilities().IsIntervalType(sqlType)
                           ? OutputRURExtInt16(info.m_intervalPrecision, io_data)
                           : OutputRURExtNull(io_data);
            case RUR::RUR_USER_DATA_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(static_cast<vireo_int16>(info.m_userDataType), io_data);
            case RUR::RUR_BEST_MATCH_COLUMN_TAG:
                return OutputMetadataByte(info.m_bestMatch ? 1 : 0, io_data);
            case RUR::RUR_IS_LONG_COLUMN_TAG:
            case RUR::RUR_IS_FIXEDLENGTH_COLUMN_TAG:
            case RUR::RUR_OBJECT_GUID_COLUMN_TAG:
            case RUR::RUR_TYPELIB_COLUMN_TAG:
            case RUR::RUR_VERSION_COLUMN_TAG:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }
}
}
