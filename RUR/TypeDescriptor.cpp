#include "RUR/TypeDescriptor.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Support/ILogger.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint32 EXACT_NUMERIC_WORDS = 14;
        const vireo_uint32 EXACT_NUMERIC_SIZE = 68;

        TypeDescriptor OneField(Field::FieldType in_type, vireo_uint32 in_size)
        {
            return TypeDescriptor(Field(in_type, 0, 0), in_size);
        }

        // Unsigned 32-bit parts side by side, then the one-byte negative flag.
        TypeDescriptor IntervalDesc(vireo_uint32 in_parts)
        {
            std::vector<Field> fields;
            for (vireo_uint32 i = 0; i < in_parts; ++i)
            {
                fields.push_back(Field(Field::FIELD_UINT32, 4 * i, 0));
            }
            fields.push_back(Field(Field::FIELD_UINT8, 4 * in_parts, 0));
            return TypeDescriptor(fields, 4 * (in_parts + 1));
        }

        TypeDescriptor TimeDesc()
        {
            return TypeDescriptor({ Field(Field::FIELD_UINT16, 0, 0), Field(Field::FIELD_UINT16, 2, 0),
                                    Field(Field::FIELD_UINT16, 4, 0), Field(Field::FIELD_UINT32, 8, 0) },
                                  12);
        }

        TypeDescriptor DateDesc()
        {
            return TypeDescriptor({ Field(Field::FIELD_INT16, 0, 0), Field(Field::FIELD_UINT16, 2, 0),
                                    Field(Field::FIELD_UINT16, 4, 0) },
                                  6);
        }

        TypeDescriptor TimestampDesc()
        {
            return TypeDescriptor({ Field(Field::FIELD_INT16, 0, 0), Field(Field::FIELD_UINT16, 2, 0),
                                    Field(Field::FIELD_UINT16, 4, 0), Field(Field::FIELD_UINT16, 6, 0),
                                    Field(Field::FIELD_UINT16, 8, 0), Field(Field::FIELD_UINT16, 10, 0),
                                    Field(Field::FIELD_UINT32, 12, 0) },
                                  16);
        }

        TypeDescriptor GuidDesc()
        {
            return TypeDescriptor({ Field(Field::FIELD_UINT32, 0, 0), Field(Field::FIELD_UINT16, 4, 0),
                                    Field(Field::FIELD_UINT16, 6, 0), Field(Field::FIELD_BYTES, 8, 8),
                                    Field(Field::FIELD_UINT8, 16, 0) },
                                  20);
        }

        [[noreturn]] void RefuseType(const char* in_reason)
        {
            throw std::runtime_error(
                std::string("Vireo::TypeDescriptor::GetDescriptorForStandardType(): ") + in_reason);
        }
    }

    // Built in this order when the library is loaded.
    const TypeDescriptor TypeDescriptor::s_exactNumericTypeDesc = TypeDescriptor::InitExactNumericDesc();
    const TypeDescriptor TypeDescriptor::s_i8TypeDesc = OneField(Field::FIELD_INT8, 1);
    const TypeDescriptor TypeDescriptor::s_u8TypeDesc = OneField(Field::FIELD_UINT8, 1);
    const TypeDescriptor TypeDescriptor::s_i16TypeDesc = OneField(Field::FIELD_INT16, 2);
    const TypeDescriptor TypeDescriptor::s_u16TypeDesc = OneField(Field::FIELD_UINT16, 2);
    const TypeDescriptor TypeDescriptor::s_i32TypeDesc = OneField(Field::FIELD_INT32, 4);
    const TypeDescriptor TypeDescriptor::s_u32TypeDesc = OneField(Field::FIELD_UINT32, 4);
    const TypeDescriptor TypeDescriptor::s_i64TypeDesc = OneField(Field::FIELD_INT64, 8);
    const TypeDescriptor TypeDescriptor::s_u64TypeDesc = OneField(Field::FIELD_UINT64, 8);
    const TypeDescriptor TypeDescriptor::s_floatTypeDesc = OneField(Field::FIELD_FLOAT, 4);
    const TypeDescriptor TypeDescriptor::s_doubleTypeDesc = OneField(Field::FIELD_DOUBLE, 8);
    const TypeDescriptor TypeDescriptor::s_timeTypeDesc = TimeDesc();
    const TypeDescriptor TypeDescriptor::s_dateTypeDesc = DateDesc();
    const TypeDescriptor TypeDescriptor::s_timestampTypeDesc = TimestampDesc();
    const TypeDescriptor TypeDescriptor::s_guidTypeDesc = GuidDesc();
    const TypeDescriptor TypeDescriptor::s_singleFieldIntervalTypeDesc = IntervalDesc(1);
    const TypeDescriptor TypeDescriptor::s_yearMonthIntervalTypeDesc = IntervalDesc(2);
    const TypeDescriptor TypeDescriptor::s_dayHourIntervalTypeDesc = IntervalDesc(2);
    const TypeDescriptor TypeDescriptor::s_dayMinuteIntervalTypeDesc = IntervalDesc(3);
    const TypeDescriptor TypeDescriptor::s_daySecondIntervalTypeDesc = IntervalDesc(5);
    const TypeDescriptor TypeDescriptor::s_hourMinuteIntervalTypeDesc = IntervalDesc(2);
    const TypeDescriptor TypeDescriptor::s_hourSecondIntervalTypeDesc = IntervalDesc(4);
    const TypeDescriptor TypeDescriptor::s_minuteSecondIntervalTypeDesc = IntervalDesc(3);
    const TypeDescriptor TypeDescriptor::s_secondIntervalTypeDesc = IntervalDesc(2);

    TypeDescriptor::TypeDescriptor(std::vector<Field> in_fields, vireo_uint32 in_typeSize,
                                   CheckFunction in_check, const void* in_checkArgument) :
        m_fields(std::move(in_fields)),
        m_typeSize(in_typeSize),
        m_check(in_check),
        m_checkArgument(in_checkArgument)
    {
        if (m_fields.empty())
        {
            throw std::runtime_error("Vireo::TypeDescriptor::TypeDescriptor(): in_fields is empty.");
        }
        VIREO_ASSERT(m_fields.size() < VIREO_UINT32_MAX);
        CheckLayout();
    }

    TypeDescriptor::TypeDescriptor(const Field& in_field, vireo_uint32 in_typeSize,
                                   CheckFunction in_check, const void* in_checkArgument) :
        m_fields(1, in_field),
        m_typeSize(in_typeSize),
        m_check(in_check),
        m_checkArgument(in_checkArgument)
    {
        if ((0 != m_typeSize) &&
            (static_cast<vireo_uint64>(m_typeSize) <
             static_cast<vireo_uint64>(in_field.GetOffset()) + in_field.GetSize()))
        {
            throw std::runtime_error("Vireo::TypeDescriptor::TypeDescriptor(const Field&, size_t): "
                                     "in_typeSize non-zero and too small for given field.");
        }
    }

    void TypeDescriptor::CheckLayout() const
    {
        std::vector<Field> sorted(m_fields);
        std::sort(sorted.begin(), sorted.end(), [](const Field& in_left, const Field& in_right) {
            return in_left.GetOffset() < in_right.GetOffset();
        });
        for (size_t i = 0; i + 1 < sorted.size(); ++i)
        {
            const vireo_uint64 end = static_cast<vireo_uint64>(sorted[i].GetOffset()) + sorted[i].GetSize();
            if (end > sorted[i + 1].GetOffset())
            {
                throw std::runtime_error("Vireo::TypeDescriptor::TypeDescriptor(): Fields overlap.");
            }
            if (Field::FIELD_VAR_BYTES == sorted[i].GetType())
            {
                throw std::runtime_error("Vireo::TypeDescriptor::TypeDescriptor(): Only "
                                         "highest-offset field may be of type FIELD_VAR_BYTES.");
            }
        }
        const Field& last = sorted.back();
        if ((0 != m_typeSize) && (static_cast<vireo_uint64>(m_typeSize) <
                                  static_cast<vireo_uint64>(last.GetOffset()) + last.GetSize()))
        {
            throw std::runtime_error(
                "Vireo::TypeDescriptor::TypeDescriptor(const std::vector<Field>&, size_t): "
                "in_typeSize non-zero and too small for given field(s).");
        }
    }

    TypeDescriptor TypeDescriptor::InitExactNumericDesc()
    {
        std::vector<Field> fields;
        for (vireo_uint32 word = 1; word <= EXACT_NUMERIC_WORDS; ++word)
        {
            fields.push_back(Field(Field::FIELD_UINT32, 4 * word, 0));
        }
        fields.push_back(Field(Field::FIELD_UINT16, 60, 0));
        fields.push_back(Field(Field::FIELD_INT8, 64, 0));
        fields.push_back(Field(Field::FIELD_INT8, 65, 0));
        fields.push_back(Field(Field::FIELD_INT32, 0, 0));
        return TypeDescriptor(fields, EXACT_NUMERIC_SIZE, &ZUZExactNumericType::Validate, nullptr);
    }

    TypeDescriptor TypeDescriptor::GetDescriptorForStandardType(const SqlTypeMetadata& in_metadata)
    {
        if ((0 != in_metadata.GetUserDataType()) || (1 != in_metadata.GetDataTypeVersion()))
        {
            RefuseType("Non-standard type given.");
        }
        const ZUZType type = in_metadata.GetZUZType();
        switch (type)
        {
        case ZUZ_SQL_CHAR: case ZUZ_SQL_VARCHAR: case ZUZ_SQL_LONGVARCHAR:
        case ZUZ_SQL_WCHAR: case ZUZ_SQL_WVARCHAR: case ZUZ_SQL_WLONGVARCHAR:
        case ZUZ_SQL_BINARY: case ZUZ_SQL_VARBINARY: case ZUZ_SQL_LONGVARBINARY:
            return TypeDescriptor(
                Field(Field::FIELD_VAR_BYTES, 0,
                      static_cast<vireo_uint32>(std::min<vireo_uint64>(
                          in_metadata.GetOctetLength(), std::numeric_limits<vireo_uint32>::max()))),
                0);
        case ZUZ_SQL_BIT: case ZUZ_SQL_UTINYINT: return s_u8TypeDesc;
        case ZUZ_SQL_STINYINT: return s_i8TypeDesc;
        case ZUZ_SQL_SSMALLINT: return s_i16TypeDesc;
        case ZUZ_SQL_USMALLINT: return s_u16TypeDesc;
        case ZUZ_SQL_SINTEGER: return s_i32TypeDesc;
        case ZUZ_SQL_UINTEGER: return s_u32TypeDesc;
        case ZUZ_SQL_SBIGINT: return s_i64TypeDesc;
        case ZUZ_SQL_UBIGINT: return s_u64TypeDesc;
        case ZUZ_SQL_REAL: return s_floatTypeDesc;
        case ZUZ_SQL_FLOAT: case ZUZ_SQL_DOUBLE: return s_doubleTypeDesc;
        case ZUZ_SQL_NUMERIC: case ZUZ_SQL_DECIMAL: return s_exactNumericTypeDesc;
        case ZUZ_SQL_TYPE_DATE: return s_dateTypeDesc;
        case ZUZ_SQL_TYPE_TIME: return s_timeTypeDesc;
        case ZUZ_SQL_TYPE_TIMESTAMP: return s_timestampTypeDesc;
        case ZUZ_SQL_GUID: return s_guidTypeDesc;
        case ZUZ_SQL_INTERVAL_YEAR: case ZUZ_SQL_INTERVAL_MONTH: case ZUZ_SQL_INTERVAL_DAY:
        case ZUZ_SQL_INTERVAL_HOUR: case ZUZ_SQL_INTERVAL_MINUTE:
            return s_singleFieldIntervalTypeDesc;
        case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH: return s_yearMonthIntervalTypeDesc;
        case ZUZ_SQL_INTERVAL_DAY_TO_HOUR: return s_dayHourIntervalTypeDesc;
        case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE: return s_hourMinuteIntervalTypeDesc;
        case ZUZ_SQL_INTERVAL_SECOND: return s_secondIntervalTypeDesc;
        case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE: return s_dayMinuteIntervalTypeDesc;
        case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND: return s_minuteSecondIntervalTypeDesc;
        case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND: return s_hourSecondIntervalTypeDesc;
        case ZUZ_SQL_INTERVAL_DAY_TO_SECOND: return s_daySecondIntervalTypeDesc;
        default:
            break;
        }
        ERROR_LOG(ILogger::GetGlobalLogger(), "Vireo::RUR", "TypeDescriptor",
                  "GetDescriptorForStandardType", "Invalid ZUZType %d (SQL type is: %d)",
                  static_cast<int>(type), static_cast<int>(in_metadata.GetSqlType()));
        RefuseType("Invalid ZUZType.");
    }
}
}
