#ifndef VIREO_TESTS_CTOSQLINTERVALTESTSUPPORT_H
#define VIREO_TESTS_CTOSQLINTERVALTESTSUPPORT_H

// One parameter value through a converter that the real factory builds from
// its table, with both sides described as an application and a column would
// describe them, and what it left told as short text so that the family
// tests are tables of rows.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EncodedTextTestSupport.h"
#include "MetadataTestHelpers.h"
#include "RecordingWarningListener.h"
#include "Support/ConversionResult.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypeConversionInfo.h"

namespace CToSqlIntervalTest
{
    using namespace Vireo::Support;

    typedef std::vector<unsigned char> Bytes;

    // interval_sign values.
    const SQLSMALLINT POS = 0;
    const SQLSMALLINT NEG = 1;

    inline Bytes BytesOf(const std::string& in_text) { return Bytes(in_text.begin(), in_text.end()); }

    // ASCII text in a column's encoding.
    using TypedDataTestHelpers::EncodedText;

    // The ODBC structure of a day-time or year-month interval.
    inline Bytes DayTime(SQLINTERVAL in_type, SQLSMALLINT in_sign, SQLUINTEGER in_day,
                         SQLUINTEGER in_hour, SQLUINTEGER in_minute, SQLUINTEGER in_second,
                         SQLUINTEGER in_fraction)
    {
        SQL_INTERVAL_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.interval_type = in_type;
        value.interval_sign = in_sign;
        value.intval.day_second.day = in_day;
        value.intval.day_second.hour = in_hour;
        value.intval.day_second.minute = in_minute;
        value.intval.day_second.second = in_second;
        value.intval.day_second.fraction = in_fraction;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
        return Bytes(bytes, bytes + sizeof(value));
    }

    inline Bytes YearMonth(SQLINTERVAL in_type, SQLSMALLINT in_sign, SQLUINTEGER in_year,
                           SQLUINTEGER in_month)
    {
        SQL_INTERVAL_STRUCT value;
        std::memset(&value, 0, sizeof(value));
        value.interval_type = in_type;
        value.interval_sign = in_sign;
        value.intval.year_month.year = in_year;
        value.intval.year_month.month = in_month;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
        return Bytes(bytes, bytes + sizeof(value));
    }

    // The application side: a C type with its precisions and encoding, and
    // the scale of an exact number.
    struct CSide
    {
        vireo_int16 m_type;
        vireo_int16 m_precision;
        vireo_int32 m_leadingPrecision;
        EncodingType m_encoding;
        vireo_int16 m_scale = 0;
    };

    // The column side. Interval columns take their precisions as they are;
    // NUMERIC and DECIMAL take precision and scale.
    struct SqlSide
    {
        vireo_int16 m_type;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        vireo_int32 m_leadingPrecision;
        vireo_uint64 m_columnSize;
        EncodingType m_encoding;
    };

    // What one conversion left behind.
    struct ParameterOutcome
    {
        std::string m_result = "none"; // key, with "/specifier" for the range and cut results
        bool m_isNull = false;
        vireo_uint32 m_length = 0;
        vireo_uint32 m_convertedLength = 0;
        Bytes m_value; // the first m_length bytes of the target
    };

    inline std::string Describe(const ConversionResult& in_result)
    {
        const std::string key = in_result.GetMessageKey().GetAsUTF8();
        if (("IntervalFieldOverflow" == key) || ("NumericValOutOfRange" == key))
        {
            return key + "/" + std::to_string(static_cast<int>(in_result.GetOverflowSpecifier()));
        }
        if ("FractionalTrunc" == key)
        {
            return key + "/" +
                   std::to_string(static_cast<int>(in_result.GetFractionalTruncationSpecifier()));
        }
        return key;
    }

    // The fields of an interval value record as "-3 5": its 32-bit fields
    // in order, then the negative flag, which comes after them.
    inline std::string IntervalRecordText(const Bytes& in_record)
    {
        const size_t fields = in_record.size() / 4 - 1;
        std::string text = (0 != in_record[fields * 4]) ? "-" : "";
        for (size_t i = 0; i < fields; ++i)
        {
            vireo_uint32 field = 0;
            std::memcpy(&field, in_record.data() + 4 * i, sizeof(field));
            text += ((0 == i) ? "" : " ") + std::to_string(field);
        }
        return text;
    }

    class PaddingFlags : public IConversionFlagsSource
    {
    public:
        explicit PaddingFlags(bool in_isPadding) : m_isPadding(in_isPadding) {}

        bool ShouldNumericToStringKeepLeadingZero() override { return false; }

        bool IsPaddingIntervalLeadingField() override { return m_isPadding; }

    private:
        bool m_isPadding;
    };

    class CToSqlParameterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        CToSqlParameterTest()
            : m_cFactory(&m_cUtilities), m_info(&m_cUtilities, &m_utilities, &m_converters)
        {
            m_converters.AssociateTypeConversionInfo(m_info);
            Platform::InitializePlatform();
        }

        ~CToSqlParameterTest() override { Platform::UninitializePlatform(); }

        std::unique_ptr<SqlCData> Source(const CSide& in_side, vireo_uint32 in_bufferLength)
        {
            std::unique_ptr<SqlCData> source(new SqlCData(m_cFactory, in_side.m_type));
            source->GetMetadata()->SetEncoding(in_side.m_encoding);
            source->GetMetadata()->SetOctetLength(in_bufferLength);
            source->GetMetadata()->SetPrecision(in_side.m_precision);
            source->GetMetadata()->SetIntervalPrecision(in_side.m_leadingPrecision);
            source->GetMetadata()->SetScale(in_side.m_scale);
            return source;
        }

        AutoPtr<SqlData> Target(const SqlSide& in_side)
        {
            m_metadata.push_back(Create(in_side.m_type));
            SqlTypeMetadata& metadata = *m_metadata.back();
            metadata.SetLength(in_side.m_columnSize);
            metadata.SetEncoding(in_side.m_encoding);
            metadata.SetPrecision(in_side.m_precision);
            metadata.SetScale(in_side.m_scale);
            metadata.SetIntervalPrecision(in_side.m_leadingPrecision);
            return m_dataFactory.CreateNewSqlData(metadata);
        }

        // Converts in_input; a null in_input is a NULL parameter. With
        // in_flags the converter is built by the table's builder with that
        // flags source, else through the factory.
        ParameterOutcome Convert(const CSide& in_c, const SqlSide& in_sql, const Bytes* in_input,
                        IConversionFlagsSource* in_flags = nullptr)
        {
            Bytes input = (nullptr == in_input) ? Bytes() : *in_input;
            std::unique_ptr<SqlCData> source =
                Source(in_c, static_cast<vireo_uint32>(input.size()));
            AutoPtr<SqlData> target = Target(in_sql);
            AutoPtr<ICToSqlConverter> converter;
            if (nullptr == in_flags)
            {
                converter = m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
            }
            else
            {
                const CToSqlConverterBuilder builder = m_converters.GetCToSqlBuilder(
                    source->GetMetadata()->GetZUZType(), target->GetMetadata()->GetZUZType());
                EXPECT_NE(nullptr, builder);
                converter = builder(*source->GetMetadata(), *target->GetMetadata(), in_flags);
            }
            // One byte in: application buffers carry no alignment promise.
            input.insert(input.begin(), 0);
            source->SetBuffer(input.data() + 1);
            source->SetLength(static_cast<vireo_signed_native>(input.size() - 1));
            source->SetNull(nullptr == in_input);
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            ParameterOutcome outcome;
            if (result)
            {
                outcome.m_result = Describe(*result);
            }
            outcome.m_isNull = target->IsNull();
            outcome.m_length = target->GetLength();
            outcome.m_convertedLength = target->GetConvertedLength();
            if (!outcome.m_isNull && (0 != outcome.m_length))
            {
                const unsigned char* value = static_cast<unsigned char*>(target->GetBuffer());
                outcome.m_value.assign(value, value + outcome.m_length);
            }
            return outcome;
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypeConversionInfo m_info;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
    };
}

#endif
