/*
 * Writes typed C++ values into the SqlData that a parameter node of the execution tree hands out.
 * A typed method first compares its own SQL type with the type of this value, then wraps the
 * argument in a short-lived Setter and gives that to SetValue(Setter&). That method finds the
 * target and calls the setter back, either on the parameter's data directly or on the buffer of a
 * conversion node above it, whose converter then fills the parameter's data. Apart from the null
 * flag, setters hold just a pointer or reference to the caller's argument, so they must not
 * outlive the call that creates them.
 */
#include "SQLEngine/RURExt/RURExtParameterValue.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETConvertBase.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // Character and binary bytes into an owned variable-length buffer.
    class BinarySetter : public RURExtParameterValue::Setter
    {
    public:
        // Keeps the pointer and not the bytes, so the source must stay readable until SetValue has
        // run.
        BinarySetter(const unsigned char* in_bytes, vireo_uint32 in_length) : m_bytes(in_bytes), m_length(in_length)
        {
        }

        void SetValue(SqlData& in_toSetOn) override
        {
            VIREO_ASSERT(ZUZ_BUFFER_OWNED == in_toSetOn.GetMetadata()->GetBufferOwnership());
            VIREO_ASSERT(in_toSetOn.GetBuffer());
            in_toSetOn.SetNull(false);
            // The length is set before the buffer is fetched for the copy, so the bytes go to the
            // buffer the data has at its new length. A length of 0 still gives a non-null value,
            // which keeps an empty string distinct from SQL NULL.
            in_toSetOn.SetLength(m_length);
            // With a length of 0 the source pointer may be null, and memcpy must not be given a
            // null pointer even for zero bytes.
            if (0 != m_length)
            {
                std::memcpy(in_toSetOn.GetBuffer(), m_bytes, m_length);
            }
        }

    private:
        const unsigned char* m_bytes;
        vireo_uint32 m_length;
    };
}

    RURExtParameterValue::Setter::~Setter()
    {
    }

    // Default reaction when there is no target data: the value is dropped without an error. None
    // of the setters in this file overrides it.
    void RURExtParameterValue::Setter::OnNothingToSet()
    {
    }

    RURExtParameterValue::RURExtParameterValue(const SqlTypeMetadata& in_metadata, ETValueExpr* in_source,
                                               bool in_isDefault) :
        RURExtInputParameterValue(in_metadata, in_source, in_isDefault)
    {
    }

    RURExtParameterValue::~RURExtParameterValue()
    {
    }

    // Whatever the source looks like, exactly one of the setter's two methods is called, and it is
    // called once.
    void RURExtParameterValue::SetValue(Setter& in_setter)
    {
        ETValueExpr* source = GetValueSource();
        // The tests run left to right, so child 0 is read only after the node is known to be a
        // conversion. The conversion must sit directly over the parameter: with two nested
        // conversions neither this branch nor the next one matches, and the setter gets
        // OnNothingToSet.
        if ((nullptr != source) && (ET_NT_CONVERT == source->GetNodeType()) &&
            (ET_NT_PARAMETER == source->GetChild(0)->GetNodeType()))
        {
            ETConvertBase* conversion = source->GetAsETConvertBase();
            SqlData* output = static_cast<ETValueExpr*>(source->GetChild(0))->GetAsParameter()->GetOutputData();
            if (nullptr == output)
            {
                in_setter.OnNothingToSet();
                return;
            }
            SqlData* conversionData = conversion->GetSqlData();
            // A conversion without a buffer of its own is bypassed: the setter writes straight
            // into the parameter's data and no converter runs.
            if (nullptr == conversionData)
            {
                in_setter.SetValue(*output);
                return;
            }
            // The setter must fill the conversion's buffer before Convert reads it. The
            // parameter's data is then written by the converter and not by the setter.
            in_setter.SetValue(*conversionData);
            AutoPtr<ConversionResult> result(conversion->GetInputConverter()->Convert(*conversionData, *output));
            // A null result leaves nothing to report. Otherwise Check needs a listener, so one
            // must have been registered on the conversion node by now.
            if (!result.IsNull())
            {
                IWarningListener* listener = conversion->GetWarningListener();
                VIREO_ASSERT(listener);
                result->Check(*listener, 0, 0, true);
            }
            return;
        }
        // A bare parameter takes the value without conversion. If it has no output data, control
        // falls through to OnNothingToSet below, as it does for a null source or another node
        // type.
        if ((nullptr != source) && (ET_NT_PARAMETER == source->GetNodeType()))
        {
            SqlData* output = source->GetAsParameter()->GetOutputData();
            if (nullptr != output)
            {
                in_setter.SetValue(*output);
                return;
            }
        }
        in_setter.OnNothingToSet();
    }

    // The match is exact, with no widening: calling SetInt32Value on a value of type
    // ZUZ_SQL_SBIGINT throws, although the number would fit.
    void RURExtParameterValue::CheckType(ZUZType in_setterType) const
    {
        if (in_setterType != GetValueType())
        {
            SE_THROW_INVALID_OPR("CheckType", "RURExtParameterValue");
        }
    }

    // T must be the C++ type that the buffer of in_setterType holds, because the buffer is an
    // untyped pointer that is cast to T. The compiler cannot check this pairing, so each caller
    // below has to name the right constant. CheckType runs before anything is written, so a
    // mismatch leaves the target untouched.
    template <typename T>
    void RURExtParameterValue::SetPOD(ZUZType in_setterType, const T& in_value)
    {
        class PODSetter : public Setter
        {
        public:
            explicit PODSetter(const T* in_podValue) : m_value(in_podValue)
            {
            }

            void SetValue(SqlData& in_toSetOn) override
            {
                VIREO_ASSERT(ZUZ_BUFFER_OWNED == in_toSetOn.GetMetadata()->GetBufferOwnership());
                // Clearing the null flag here means that a caller need not call SetNull(false)
                // before setting a value.
                in_toSetOn.SetNull(false);
                *static_cast<T*>(in_toSetOn.GetBuffer()) = *m_value;
            }

        private:
            const T* m_value;
        };

        CheckType(in_setterType);
        PODSetter setter(&in_value);
        SetValue(setter);
    }

    // There is no CheckType, since the null flag exists for each SQL type. Passing false only
    // clears the flag and writes no value.
    void RURExtParameterValue::SetNull(bool in_isNull)
    {
        class NullSetter : public Setter
        {
        public:
            explicit NullSetter(bool in_null) : m_isNull(in_null)
            {
            }

            void SetValue(SqlData& in_toSetOn) override
            {
                in_toSetOn.SetNull(m_isNull);
            }

        private:
            bool m_isNull;
        };

        NullSetter setter(in_isNull);
        SetValue(setter);
    }

    void RURExtParameterValue::SetWideStringValue(const vireo_wstring& in_value)
    {
        class WStrSetter : public Setter
        {
        public:
            explicit WStrSetter(const vireo_wstring& in_text) : m_text(in_text)
            {
            }

            void SetValue(SqlData& in_toSetOn) override
            {
                // The helper gets the whole SqlData and not a raw buffer, so storing the text and
                // its length is left to it.
                ConvertWStringToSqlData(m_text, in_toSetOn);
            }

        private:
            const vireo_wstring& m_text;
        };

        CheckType(ZUZ_SQL_WCHAR);
        WStrSetter setter(in_value);
        SetValue(setter);
    }

    // The size is counted in bytes and no terminator is added, so zero bytes inside the string are
    // copied like the others.
    void RURExtParameterValue::SetStringValue(const std::string& in_value)
    {
        CheckType(ZUZ_SQL_CHAR);
        BinarySetter setter(reinterpret_cast<const unsigned char*>(in_value.data()),
                            static_cast<vireo_uint32>(in_value.size()));
        SetValue(setter);
    }

    void RURExtParameterValue::SetBinaryValue(const unsigned char* in_bytes, vireo_uint32 in_length)
    {
        CheckType(ZUZ_SQL_BINARY);
        BinarySetter setter(in_bytes, in_length);
        SetValue(setter);
    }

    // Shares the C++ type vireo_uint8 with SetUInt8Value. Only the constant passed on separates
    // the two, so a bit value refuses SetUInt8Value and the reverse.
    void RURExtParameterValue::SetBitValue(vireo_uint8 in_value)
    {
        SetPOD(ZUZ_SQL_BIT, in_value);
    }

    void RURExtParameterValue::SetInt8Value(vireo_int8 in_value)
    {
        SetPOD(ZUZ_SQL_STINYINT, in_value);
    }

    void RURExtParameterValue::SetUInt8Value(vireo_uint8 in_value)
    {
        SetPOD(ZUZ_SQL_UTINYINT, in_value);
    }

    void RURExtParameterValue::SetInt16Value(vireo_int16 in_value)
    {
        SetPOD(ZUZ_SQL_SSMALLINT, in_value);
    }

    void RURExtParameterValue::SetUInt16Value(vireo_uint16 in_value)
    {
        SetPOD(ZUZ_SQL_USMALLINT, in_value);
    }

    void RURExtParameterValue::SetInt32Value(vireo_int32 in_value)
    {
        SetPOD(ZUZ_SQL_SINTEGER, in_value);
    }

    void RURExtParameterValue::SetUInt32Value(vireo_uint32 in_value)
    {
        SetPOD(ZUZ_SQL_UINTEGER, in_value);
    }

    void RURExtParameterValue::SetInt64Value(vireo_int64 in_value)
    {
        SetPOD(ZUZ_SQL_SBIGINT, in_value);
    }

    void RURExtParameterValue::SetUInt64Value(vireo_uint64 in_value)
    {
        SetPOD(ZUZ_SQL_UBIGINT, in_value);
    }

    void RURExtParameterValue::SetSingleValue(float in_value)
    {
        SetPOD(ZUZ_SQL_REAL, in_value);
    }

    void RURExtParameterValue::SetDoubleValue(double in_value)
    {
        SetPOD(ZUZ_SQL_DOUBLE, in_value);
    }

    void RURExtParameterValue::SetNumericValue(const ZUZExactNumericType& in_value)
    {
        SetPOD(ZUZ_SQL_NUMERIC, in_value);
    }

    void RURExtParameterValue::SetGuidValue(const ZUZGuid& in_value)
    {
        SetPOD(ZUZ_SQL_GUID, in_value);
    }

    void RURExtParameterValue::SetDateValue(const ZUZDate& in_value)
    {
        SetPOD(ZUZ_SQL_TYPE_DATE, in_value);
    }

    void RURExtParameterValue::SetTimeValue(const ZUZTime& in_value)
    {
        SetPOD(ZUZ_SQL_TYPE_TIME, in_value);
    }

    void RURExtParameterValue::SetTimestampValue(const ZUZTimestamp& in_value)
    {
        SetPOD(ZUZ_SQL_TYPE_TIMESTAMP, in_value);
    }

    // The day, hour, minute, month and year setters share one struct type, so the compiler accepts
    // any of them for the same argument. The constant is what stops a day count from being stored
    // in, say, an hour parameter.
    void RURExtParameterValue::SetDayValue(ZUZSingleFieldInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_DAY, in_value);
    }

    void RURExtParameterValue::SetDayHourValue(ZUZDayHourInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, in_value);
    }

    void RURExtParameterValue::SetDayMinuteValue(ZUZDayMinuteInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, in_value);
    }

    void RURExtParameterValue::SetDaySecondValue(ZUZDaySecondInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_DAY_TO_SECOND, in_value);
    }

    void RURExtParameterValue::SetHourValue(ZUZSingleFieldInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_HOUR, in_value);
    }

    void RURExtParameterValue::SetHourMinuteValue(ZUZHourMinuteInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, in_value);
    }

    void RURExtParameterValue::SetHourSecondValue(ZUZHourSecondInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, in_value);
    }

    void RURExtParameterValue::SetMinuteValue(ZUZSingleFieldInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_MINUTE, in_value);
    }

    void RURExtParameterValue::SetMinuteSecondValue(ZUZMinuteSecondInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, in_value);
    }

    void RURExtParameterValue::SetMonthValue(ZUZSingleFieldInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_MONTH, in_value);
    }

    void RURExtParameterValue::SetSecondValue(ZUZSecondInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_SECOND, in_value);
    }

    void RURExtParameterValue::SetYearValue(ZUZSingleFieldInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_YEAR, in_value);
    }

    void RURExtParameterValue::SetYearMonthValue(ZUZYearMonthInterval in_value)
    {
        SetPOD(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, in_value);
    }
}
}
