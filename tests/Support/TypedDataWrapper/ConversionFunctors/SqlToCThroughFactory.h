#ifndef VIREO_TESTS_SQLTOCTHROUGHFACTORY_H
#define VIREO_TESTS_SQLTOCTHROUGHFACTORY_H

// One value converted the way the cursor converts it: a converter built by
// the factory for the pair, Convert on SqlData and SqlCData, and what the
// application then sees: the result's key, the stored length and the bytes
// of its buffer, which is followed by canary bytes.

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Support/vireo_wstring.h"

namespace SqlToCThroughFactoryTest
{
    using namespace Vireo::Support;

    const unsigned char CANARY = 0xAA;
    const std::size_t BUFFER_SIZE = 64;

    // "NumericValOutOfRange/0"; the key alone for results without a
    // specifier; "" when nothing was returned.
    inline std::string Describe(const ConversionResult* in_result)
    {
        if (nullptr == in_result)
        {
            return "";
        }
        std::string text = in_result->GetMessageKey().GetAsUTF8();
        switch (in_result->GetConversionState())
        {
            case CONV_NUMERIC_OUT_OF_RANGE:
            case CONV_INTERVAL_FIELD_OVERFLOW:
                text += "/" + std::to_string(in_result->GetOverflowSpecifier());
                break;
            case CONV_FRACTIONAL_TRUNCATION:
                text += "/" + std::to_string(in_result->GetFractionalTruncationSpecifier());
                break;
            default:
                break;
        }
        return text;
    }

    const char* const OUT_OF_RANGE_ABOVE = "NumericValOutOfRange/0";
    const char* const OUT_OF_RANGE_BELOW = "NumericValOutOfRange/1";
    const char* const OUT_OF_RANGE = "NumericValOutOfRange/2";
    const char* const FRACTION_UP = "FractionalTrunc/0";   // a negative value lost digits
    const char* const FRACTION_DOWN = "FractionalTrunc/1"; // a non-negative one
    const char* const FIELD_OVERFLOW = "IntervalFieldOverflow/0";
    const char* const FIELD_REFUSAL = "IntervalFieldOverflow/2";
    const char* const STRING_TRUNC = "StrRightTrunc";

    // What the application saw.
    struct Delivery
    {
        std::string m_posted;
        SQLLEN m_length = 0;
        std::vector<unsigned char> m_bytes; // the whole buffer, canaries included

        // The buffer starts with in_expected and every later byte is still
        // the canary.
        testing::AssertionResult Wrote(const std::string& in_expected) const
        {
            if (0 != std::memcmp(in_expected.data(), m_bytes.data(), in_expected.size()))
            {
                return testing::AssertionFailure() << "other bytes written";
            }
            for (std::size_t i = in_expected.size(); i < m_bytes.size(); ++i)
            {
                if (CANARY != m_bytes[i])
                {
                    return testing::AssertionFailure() << "byte " << i << " written";
                }
            }
            return testing::AssertionSuccess();
        }

        testing::AssertionResult WroteNothing() const { return Wrote(std::string()); }
    };

    // How the application described its buffer.
    struct Target
    {
        vireo_int16 m_cType;
        // The capacity, when the test sets one: the octet length, or a fixed
        // capacity where it is negative or the C type has one.
        bool m_setCapacity = false;
        vireo_int32 m_capacity = 0;
        EncodingType m_encoding = ENC_UTF16_LE;
        // Precision (or fractional-seconds precision) and interval leading
        // precision, when the test sets them.
        std::optional<vireo_int16> m_precision;
        vireo_int16 m_scale = 0;
        std::optional<vireo_int32> m_leadingPrecision;
        bool m_hasBuffer = true;
    };

    inline Target CType(vireo_int16 in_cType)
    {
        Target target;
        target.m_cType = in_cType;
        return target;
    }

    inline Target WithCapacity(Target in_target, vireo_int32 in_capacity)
    {
        in_target.m_setCapacity = true;
        in_target.m_capacity = in_capacity;
        return in_target;
    }

    class SqlToCThroughFactory : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        SqlToCThroughFactory() : m_cFactory(&m_cUtilities) { Platform::InitializePlatform(); }

        ~SqlToCThroughFactory() override { Platform::UninitializePlatform(); }

        // A value of the SQL type holding the given bytes (the length too,
        // for the variable-length types).
        AutoPtr<SqlData> Value(vireo_int16 in_sqlType, const void* in_bytes, std::size_t in_count,
                               bool in_isUnsigned = false)
        {
            m_metadata.push_back(Create(in_sqlType, in_isUnsigned));
            AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            value->SetNull(false);
            if (m_metadata.back()->IsBinaryType())
            {
                value->SetLength(static_cast<vireo_uint32>(in_count));
            }
            if (0 != in_count)
            {
                std::memcpy(value->GetBuffer(), in_bytes, in_count);
            }
            return value;
        }

        template <typename T>
        AutoPtr<SqlData> ValueOf(vireo_int16 in_sqlType, T in_value, bool in_isUnsigned = false)
        {
            return Value(in_sqlType, &in_value, sizeof(in_value), in_isUnsigned);
        }

        std::unique_ptr<SqlCData> Buffer(const Target& in_target)
        {
            std::unique_ptr<SqlCData> buffer(new SqlCData(m_cFactory, in_target.m_cType));
            SqlCTypeMetadata& metadata = *buffer->GetMetadata();
            if (in_target.m_setCapacity)
            {
                if ((in_target.m_capacity < 0) || metadata.HasFixedCapacity())
                {
                    metadata.SetFixedCapacity(in_target.m_capacity);
                }
                else
                {
                    metadata.SetOctetLength(static_cast<vireo_uint32>(in_target.m_capacity));
                }
            }
            metadata.SetEncoding(in_target.m_encoding);
            if (in_target.m_precision)
            {
                metadata.SetPrecision(*in_target.m_precision);
            }
            metadata.SetScale(in_target.m_scale);
            if (in_target.m_leadingPrecision)
            {
                metadata.SetIntervalPrecision(*in_target.m_leadingPrecision);
            }
            buffer->SetBuffer(m_buffer);
            buffer->SetBufferValid(in_target.m_hasBuffer);
            return buffer;
        }

        // Builds the converter for the pair and converts the value once into
        // a buffer full of canaries.
        Delivery Convert(SqlData& io_value, const Target& in_target)
        {
            std::unique_ptr<SqlCData> buffer = Buffer(in_target);
            std::memset(m_buffer, CANARY, sizeof(m_buffer));
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(io_value, *buffer, &m_listener);
            std::unique_ptr<ConversionResult> result(converter->Convert(io_value, *buffer));
            Delivery delivery;
            delivery.m_posted = Describe(result.get());
            delivery.m_length = static_cast<SQLLEN>(buffer->GetLength());
            delivery.m_bytes.assign(m_buffer, m_buffer + sizeof(m_buffer));
            return delivery;
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        alignas(8) unsigned char m_buffer[BUFFER_SIZE];
    };

    // ASCII text as the code units of a wide encoding, followed by a
    // terminator unit when asked.
    inline std::string Widened(const std::string& in_text, EncodingType in_encoding,
                               bool in_terminate = true)
    {
        const std::size_t unit = ((ENC_UTF16_LE == in_encoding) || (ENC_UTF16_BE == in_encoding)) ? 2
                                 : ((ENC_UTF32_LE == in_encoding) || (ENC_UTF32_BE == in_encoding)) ? 4
                                                                                                     : 1;
        const bool isBigEndian = (ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        std::string bytes;
        for (char c : in_text)
        {
            std::string code(unit, '\0');
            code[isBigEndian ? unit - 1 : 0] = c;
            bytes += code;
        }
        if (in_terminate)
        {
            bytes += std::string(unit, '\0');
        }
        return bytes;
    }

    // The driver-manager encoding for the lifetime of the object.
    class DriverManagerEncoding
    {
    public:
        explicit DriverManagerEncoding(EncodingType in_encoding)
            : m_saved(vireo_wstring::GetDriverManagerEncoding())
        {
            vireo_wstring::SetDriverManagerEncoding(in_encoding);
        }

        ~DriverManagerEncoding() { vireo_wstring::SetDriverManagerEncoding(m_saved); }

    private:
        EncodingType m_saved;
    };
}

#endif
