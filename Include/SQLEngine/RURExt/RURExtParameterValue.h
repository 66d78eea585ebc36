#ifndef VIREO_SQLENGINE_RUREXTPARAMETERVALUE_H
#define VIREO_SQLENGINE_RUREXTPARAMETERVALUE_H

#include "SQLEngine/RURExt/RURExtInputParameterValue.h"

namespace Vireo
{
namespace SQLEngine
{
    // A parameter value a data store may also write, for procedures: the
    // typed setters write the statement's output buffer, through the
    // parameter's conversion when the value source converts a parameter.
    // A setter of another family than the value raises
    // SEInvalidOperationException "CheckType". Without an output buffer
    // there is nothing to write and a setter does nothing.
    class RURExtParameterValue : public RURExtInputParameterValue
    {
    public:
        // What SetValue applies to the buffer it writes.
        class Setter
        {
        public:
            virtual ~Setter();

            virtual void SetValue(Support::SqlData& in_toSetOn) = 0;

            // Called instead of SetValue when there is no buffer to write;
            // nothing here.
            virtual void OnNothingToSet();
        };

        RURExtParameterValue(const Support::SqlTypeMetadata& in_metadata, ETValueExpr* in_source, bool in_isDefault);

        RURExtParameterValue(RURExtParameterValue&& in_other) = default;

        ~RURExtParameterValue() override;

        // Writes the buffer the value source leads to.
        void SetValue(Setter& in_setter);

        // No family check.
        void SetNull(bool in_isNull);

        void SetBitValue(vireo_uint8 in_value);
        void SetInt8Value(vireo_int8 in_value);
        void SetUInt8Value(vireo_uint8 in_value);
        void SetInt16Value(vireo_int16 in_value);
        void SetUInt16Value(vireo_uint16 in_value);
        void SetInt32Value(vireo_int32 in_value);
        void SetUInt32Value(vireo_uint32 in_value);
        void SetInt64Value(vireo_int64 in_value);
        void SetUInt64Value(vireo_uint64 in_value);
        void SetSingleValue(float in_value);
        void SetDoubleValue(double in_value);
        void SetNumericValue(const Support::ZUZExactNumericType& in_value);
        void SetGuidValue(const Support::ZUZGuid& in_value);
        void SetDateValue(const Support::ZUZDate& in_value);
        void SetTimeValue(const Support::ZUZTime& in_value);
        void SetTimestampValue(const Support::ZUZTimestamp& in_value);

        // The bytes as they are.
        void SetStringValue(const std::string& in_value);

        // In the target's encoding; a null string makes the value NULL.
        void SetWideStringValue(const Support::vireo_wstring& in_value);

        void SetBinaryValue(const unsigned char* in_bytes, vireo_uint32 in_length);

        void SetDayValue(Support::ZUZSingleFieldInterval in_value);
        void SetDayHourValue(Support::ZUZDayHourInterval in_value);
        void SetDayMinuteValue(Support::ZUZDayMinuteInterval in_value);
        void SetDaySecondValue(Support::ZUZDaySecondInterval in_value);
        void SetHourValue(Support::ZUZSingleFieldInterval in_value);
        void SetHourMinuteValue(Support::ZUZHourMinuteInterval in_value);
        void SetHourSecondValue(Support::ZUZHourSecondInterval in_value);
        void SetMinuteValue(Support::ZUZSingleFieldInterval in_value);
        void SetMinuteSecondValue(Support::ZUZMinuteSecondInterval in_value);
        void SetMonthValue(Support::ZUZSingleFieldInterval in_value);
        void SetSecondValue(Support::ZUZSecondInterval in_value);
        void SetYearValue(Support::ZUZSingleFieldInterval in_value);
        void SetYearMonthValue(Support::ZUZYearMonthInterval in_value);

    private:
        void CheckType(Support::ZUZType in_setterType) const;

        // One writer for every fixed-size family.
        template <typename T>
        void SetPOD(Support::ZUZType in_setterType, const T& in_value);
    };
}
}

#endif
