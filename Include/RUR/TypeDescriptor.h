#ifndef VIREO_RUR_TYPEDESCRIPTOR_H
#define VIREO_RUR_TYPEDESCRIPTOR_H

#include <vector>

#include "RUR/Field.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace RUR
{
    // The raw layout of one SQL value type, for code that moves values as
    // bytes: its fields in the creator's order, the whole size (0: not
    // fixed) and an optional check of values received from elsewhere.
    class TypeDescriptor
    {
    public:
        // Reports a bad value by throwing.
        typedef void (*CheckFunction)(const void* in_argument, const void* in_data,
                                      vireo_uint32 in_length);

        // Throws std::runtime_error for no field, overlapping fields, a
        // variable-bytes field below another, or a non-zero size smaller
        // than the end of the last field.
        TypeDescriptor(std::vector<Field> in_fields, vireo_uint32 in_typeSize,
                       CheckFunction in_check = nullptr, const void* in_checkArgument = nullptr);

        TypeDescriptor(const Field& in_field, vireo_uint32 in_typeSize,
                       CheckFunction in_check = nullptr, const void* in_checkArgument = nullptr);

        const std::vector<Field>& GetFields() const { return m_fields; }
        vireo_uint32 GetTypeSize() const { return m_typeSize; }
        CheckFunction GetCheckFunction() const { return m_check; }
        const void* GetCheckArgument() const { return m_checkArgument; }

        // A copy of the standard layout of the type; character and binary
        // types get a variable-bytes field of their octet length. A type with
        // a user data type, another data-type version or no SQL type throws
        // std::runtime_error.
        static TypeDescriptor GetDescriptorForStandardType(const Support::SqlTypeMetadata& in_metadata);

        static TypeDescriptor InitExactNumericDesc();

        // The standard layouts, built when the library is loaded.
        static const TypeDescriptor s_exactNumericTypeDesc;
        static const TypeDescriptor s_i8TypeDesc;
        static const TypeDescriptor s_u8TypeDesc;
        static const TypeDescriptor s_i16TypeDesc;
        static const TypeDescriptor s_u16TypeDesc;
        static const TypeDescriptor s_i32TypeDesc;
        static const TypeDescriptor s_u32TypeDesc;
        static const TypeDescriptor s_i64TypeDesc;
        static const TypeDescriptor s_u64TypeDesc;
        static const TypeDescriptor s_floatTypeDesc;
        static const TypeDescriptor s_doubleTypeDesc;
        static const TypeDescriptor s_timeTypeDesc;
        static const TypeDescriptor s_dateTypeDesc;
        static const TypeDescriptor s_timestampTypeDesc;
        static const TypeDescriptor s_guidTypeDesc;
        static const TypeDescriptor s_singleFieldIntervalTypeDesc;
        static const TypeDescriptor s_yearMonthIntervalTypeDesc;
        static const TypeDescriptor s_dayHourIntervalTypeDesc;
        static const TypeDescriptor s_dayMinuteIntervalTypeDesc;
        static const TypeDescriptor s_daySecondIntervalTypeDesc;
        static const TypeDescriptor s_hourMinuteIntervalTypeDesc;
        static const TypeDescriptor s_hourSecondIntervalTypeDesc;
        static const TypeDescriptor s_minuteSecondIntervalTypeDesc;
        static const TypeDescriptor s_secondIntervalTypeDesc;

    private:
        void CheckLayout() const;

        std::vector<Field> m_fields;
        vireo_uint32 m_typeSize;
        CheckFunction m_check;
        const void* m_checkArgument;
    };
}
}

#endif
