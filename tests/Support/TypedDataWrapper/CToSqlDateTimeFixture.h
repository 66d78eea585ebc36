#ifndef VIREO_TESTS_CTOSQLDATETIMEFIXTURE_H
#define VIREO_TESTS_CTOSQLDATETIMEFIXTURE_H

// One parameter value of a fixed-size C type (a float, a bit, a date-time
// structure, a GUID) or of text, converted by a converter that the real
// factory builds from its table into a new SQL value of the described
// column. The outcome spells the value as text, so the family tests are
// tables of (value, column, expected outcome) rows.

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EncodedTextTestSupport.h"
#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"
#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/ICToSqlConverter.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

namespace CToSqlFixedSourceTest
{
    using namespace Vireo::Support;

    typedef std::vector<unsigned char> Bytes;

    // The column a parameter is bound to; fields left at NOT_SET keep the
    // metadata's defaults.
    struct Column
    {
        static constexpr vireo_int32 NOT_SET = -1000;

        vireo_int16 m_sqlType;
        vireo_uint64 m_length = 0;
        vireo_int32 m_precision = NOT_SET;
        vireo_int32 m_scale = NOT_SET;
        vireo_int32 m_leadingPrecision = NOT_SET;
        EncodingType m_encoding = ENC_INVALID;
        bool m_isUnsigned = false;
    };

    inline Column Col(vireo_int16 in_sqlType, vireo_uint64 in_length = 0,
                      vireo_int32 in_precision = Column::NOT_SET,
                      vireo_int32 in_scale = Column::NOT_SET)
    {
        Column column{in_sqlType};
        column.m_length = in_length;
        column.m_precision = in_precision;
        column.m_scale = in_scale;
        return column;
    }

    inline Column Unsigned(Column in_column)
    {
        in_column.m_isUnsigned = true;
        return in_column;
    }

    inline Column Leading(Column in_column, vireo_int32 in_leadingPrecision)
    {
        in_column.m_leadingPrecision = in_leadingPrecision;
        return in_column;
    }

    inline Column Encoded(Column in_column, EncodingType in_encoding)
    {
        in_column.m_encoding = in_encoding;
        return in_column;
    }

    using TypedDataTestHelpers::EncodedText;

    struct ConvertedValue
    {
        std::string m_result;   // the returned result's key, "" when none
        std::string m_value;    // the SQL value spelled out (text: its bytes)
        vireo_uint32 m_length = 0;
        vireo_uint32 m_convertedLength = 0;
        Bytes m_bytes;          // the target's first m_length bytes
    };

    // Keeps a zero timestamp fraction in text.
    class KeepZeroFractionFlags : public IConversionFlagsSource
    {
    public:
        bool ShouldNumericToStringKeepLeadingZero() override { return false; }
        bool IsKeepTimestampZeroFraction() override { return true; }
    };

    class CToSqlFixedSourceConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        CToSqlFixedSourceConverterTest() :
            m_cFactory(&m_cUtilities), m_info(&m_cUtilities, &m_utilities, &m_converters)
        {
            m_converters.AssociateTypeConversionInfo(m_info);
        }

        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }

        // The value at in_source, of in_length bytes (SQL_NULL_DATA for a
        // NULL), bound as in_cType with the application's precision.
        ConvertedValue Convert(vireo_int16 in_cType, const void* in_source, vireo_int32 in_length,
                        const Column& in_column, vireo_int16 in_cPrecision = 0,
                        EncodingType in_cEncoding = ENC_INVALID)
        {
            SqlCData source(m_cFactory, in_cType);
            source.GetMetadata()->SetPrecision(in_cPrecision);
            if (ENC_INVALID != in_cEncoding)
            {
                source.GetMetadata()->SetEncoding(in_cEncoding);
            }
            // An empty value still has a buffer.
            static unsigned char s_empty = 0;
            source.SetBuffer((nullptr != in_source) ? const_cast<void*>(in_source) : &s_empty);
            source.SetNull(SQL_NULL_DATA == in_length);
            source.SetLength((SQL_NULL_DATA == in_length) ? 0 : in_length);
            std::unique_ptr<SqlTypeMetadata> metadata =
                Create(in_column.m_sqlType, in_column.m_isUnsigned);
            metadata->SetLength(in_column.m_length);
            if (Column::NOT_SET != in_column.m_precision)
            {
                metadata->SetPrecision(static_cast<vireo_int16>(in_column.m_precision));
            }
            if (Column::NOT_SET != in_column.m_scale)
            {
                metadata->SetScale(static_cast<vireo_int16>(in_column.m_scale));
            }
            if (Column::NOT_SET != in_column.m_leadingPrecision)
            {
                metadata->SetIntervalPrecision(in_column.m_leadingPrecision);
            }
            if (ENC_INVALID != in_column.m_encoding)
            {
                metadata->SetEncoding(in_column.m_encoding);
            }
            AutoPtr<SqlData> target = m_dataFactory.CreateNewSqlData(*metadata);
            AutoPtr<ICToSqlConverter> converter =
                m_converters.CreateNewCToSqlConverter(source, *target, &m_listener);
            std::unique_ptr<ConversionResult> result(converter->Convert(source, *target));
            ConvertedValue outcome;
            if (result)
            {
                outcome.m_result = result->GetMessageKey().GetAsUTF8();
            }
            if (target->IsNull())
            {
                outcome.m_value = "NULL";
                return outcome;
            }
            outcome.m_length = target->GetLength();
            outcome.m_convertedLength = target->GetConvertedLength();
            const unsigned char* bytes = static_cast<const unsigned char*>(target->GetBuffer());
            outcome.m_bytes.assign(bytes, bytes + outcome.m_length);
            outcome.m_value = Spell(metadata->GetZUZType(), target->GetBuffer(), outcome.m_bytes);
            return outcome;
        }

        template <typename T>
        ConvertedValue ConvertValue(vireo_int16 in_cType, const T& in_value, const Column& in_column,
                             vireo_int16 in_cPrecision = 0)
        {
            return Convert(in_cType, &in_value, static_cast<vireo_int32>(sizeof(T)), in_column,
                           in_cPrecision);
        }

        static std::string Spell(ZUZType in_type, const void* in_value, const Bytes& in_bytes)
        {
            char text[128] = "";
            switch (in_type)
            {
                case ZUZ_SQL_BIT:
                case ZUZ_SQL_UTINYINT:
                    return std::to_string(*static_cast<const vireo_uint8*>(in_value));
                case ZUZ_SQL_STINYINT:
                    return std::to_string(*static_cast<const vireo_int8*>(in_value));
                case ZUZ_SQL_SSMALLINT:
                    return std::to_string(*static_cast<const vireo_int16*>(in_value));
                case ZUZ_SQL_USMALLINT:
                    return std::to_string(*static_cast<const vireo_uint16*>(in_value));
                case ZUZ_SQL_SINTEGER:
                    return std::to_string(*static_cast<const vireo_int32*>(in_value));
                case ZUZ_SQL_UINTEGER:
                    return std::to_string(*static_cast<const vireo_uint32*>(in_value));
                case ZUZ_SQL_SBIGINT:
                    return std::to_string(*static_cast<const vireo_int64*>(in_value));
                case ZUZ_SQL_UBIGINT:
                    return std::to_string(*static_cast<const vireo_uint64*>(in_value));
                case ZUZ_SQL_REAL:
                    std::snprintf(text, sizeof(text), "%.9g",
                                  static_cast<double>(*static_cast<const float*>(in_value)));
                    return text;
                case ZUZ_SQL_FLOAT:
                case ZUZ_SQL_DOUBLE:
                    std::snprintf(text, sizeof(text), "%.17g", *static_cast<const double*>(in_value));
                    return text;
                case ZUZ_SQL_NUMERIC:
                case ZUZ_SQL_DECIMAL:
                    return static_cast<const ZUZExactNumericType*>(in_value)->ToString(true);
                case ZUZ_SQL_TYPE_DATE:
                {
                    const ZUZDate& date = *static_cast<const ZUZDate*>(in_value);
                    std::snprintf(text, sizeof(text), "%04d-%02u-%02u", date.Year, date.Month,
                                  date.Day);
                    return text;
                }
                case ZUZ_SQL_TYPE_TIME:
                {
                    const ZUZTime& time = *static_cast<const ZUZTime*>(in_value);
                    std::snprintf(text, sizeof(text), "%02u:%02u:%02u.%09u", time.Hour,
                                  time.Minute, time.Second, time.Fraction);
                    return text;
                }
                case ZUZ_SQL_TYPE_TIMESTAMP:
                {
                    const ZUZTimestamp& stamp = *static_cast<const ZUZTimestamp*>(in_value);
                    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02u:%02u:%02u.%09u",
                                  stamp.Year, stamp.Month, stamp.Day, stamp.Hour, stamp.Minute,
                                  stamp.Second, stamp.Fraction);
                    return text;
                }
                case ZUZ_SQL_INTERVAL_SECOND:
                {
                    const ZUZSecondInterval& value = *static_cast<const ZUZSecondInterval*>(in_value);
                    return (value.m_isNegative ? "-" : "") + std::to_string(value.m_second) + "." +
                           std::to_string(value.m_fraction);
                }
                case ZUZ_SQL_INTERVAL_DAY:
                case ZUZ_SQL_INTERVAL_HOUR:
                case ZUZ_SQL_INTERVAL_MINUTE:
                case ZUZ_SQL_INTERVAL_MONTH:
                case ZUZ_SQL_INTERVAL_YEAR:
                {
                    const ZUZSingleFieldInterval& value =
                        *static_cast<const ZUZSingleFieldInterval*>(in_value);
                    return (value.m_isNegative ? "-" : "") + std::to_string(value.m_value);
                }
                case ZUZ_SQL_GUID:
                {
                    const ZUZGuid& guid = *static_cast<const ZUZGuid*>(in_value);
                    if (!guid.IsValid)
                    {
                        return "invalid";
                    }
                    guid.ToCharArray(text, true);
                    return text;
                }
                default:
                    // Text: its characters, the zero bytes of wide code units
                    // dropped (every character written here is ASCII).
                    {
                        std::string characters;
                        for (unsigned char byte : in_bytes)
                        {
                            if (0 != byte)
                            {
                                characters.push_back(static_cast<char>(byte));
                            }
                        }
                        return characters;
                    }
            }
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypeConversionInfo m_info;
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };

    inline std::ostream& operator<<(std::ostream& io_stream, const ConvertedValue& in_outcome)
    {
        return io_stream << "{result '" << in_outcome.m_result << "', value '"
                         << in_outcome.m_value << "', length " << in_outcome.m_length
                         << ", converted " << in_outcome.m_convertedLength << "}";
    }
}

#endif
