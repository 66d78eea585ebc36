#ifndef VIREO_SQLENGINE_RUREXTINPUTPARAMETERVALUE_H
#define VIREO_SQLENGINE_RUREXTINPUTPARAMETERVALUE_H

#include <string>

#include "Support/DataRequest.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZType.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETValueExpr;

    // One parameter value handed to a data store: read on demand from the
    // execution tree's expression, not copied. The typed getters serve a
    // family each (CHAR also VARCHAR and LONGVARCHAR, WCHAR the wide ones,
    // BINARY the binary ones, NUMERIC also DECIMAL, DOUBLE also FLOAT). A
    // getter of another family raises SEInvalidArgumentException; reading a
    // default value raises SQL error 138. A NULL value reads as 0, zero,
    // 1900-01-01, 00:00:00, an empty string or a null pointer. Used by one
    // thread, for one call into the data store.
    class RURExtInputParameterValue
    {
    public:
        // in_source is not owned and may be null: the value is then NULL.
        RURExtInputParameterValue(const Support::SqlTypeMetadata& in_metadata, ETValueExpr* in_source,
                                  bool in_isDefault);

        // Moved, so that the values of one call can sit in a vector; never
        // copied.
        RURExtInputParameterValue(RURExtInputParameterValue&& in_other) = default;

        virtual ~RURExtInputParameterValue();

        bool IsDefaultValue() const
        {
            return m_isDefault;
        }

        // The value from in_offset, at most in_maxSize bytes
        // (RETRIEVE_ALL_DATA for all), into the caller's holder; true when
        // more data remain. A null holder fails the assertion.
        bool RetrieveData(Support::SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize);

        // The whole value in the object's own holder, valid until the next
        // retrieval. A value that does not fit at once fails the assertion.
        Support::SqlData* RetrieveData();

        vireo_uint8 GetBitValue();
        vireo_int8 GetInt8Value();
        vireo_uint8 GetUInt8Value();
        vireo_int16 GetInt16Value();
        vireo_uint16 GetUInt16Value();
        vireo_int32 GetInt32Value();
        vireo_uint32 GetUInt32Value();
        vireo_int64 GetInt64Value();
        vireo_uint64 GetUInt64Value();
        float GetSingleValue();
        double GetDoubleValue();
        Support::ZUZExactNumericType GetNumericValue();
        Support::ZUZGuid GetGuidValue();
        Support::ZUZDate GetDateValue();
        Support::ZUZTime GetTimeValue();
        Support::ZUZTimestamp GetTimestampValue();

        // The value's bytes as they are.
        void GetStringValue(std::string& out_value);

        // The value decoded from its type's encoding.
        void GetWideStringValue(Support::vireo_wstring& out_value);

        // The bytes in the object's own holder, valid until the next
        // retrieval.
        const unsigned char* GetBinaryValue(vireo_uint32& out_length);

        Support::ZUZSingleFieldInterval GetDayValue();
        Support::ZUZDayHourInterval GetDayHourValue();
        Support::ZUZDayMinuteInterval GetDayMinuteValue();
        Support::ZUZDaySecondInterval GetDaySecondValue();
        Support::ZUZSingleFieldInterval GetHourValue();
        Support::ZUZHourMinuteInterval GetHourMinuteValue();
        Support::ZUZHourSecondInterval GetHourSecondValue();
        Support::ZUZSingleFieldInterval GetMinuteValue();
        Support::ZUZMinuteSecondInterval GetMinuteSecondValue();
        Support::ZUZSingleFieldInterval GetMonthValue();
        Support::ZUZSecondInterval GetSecondValue();
        Support::ZUZSingleFieldInterval GetYearValue();
        Support::ZUZYearMonthInterval GetYearMonthValue();

    protected:
        ETValueExpr* GetValueSource() const
        {
            return m_valueSource;
        }

        // The family code the getters and setters compare with.
        Support::ZUZType GetValueType() const
        {
            return m_valueType;
        }

    private:
        RURExtInputParameterValue(const RURExtInputParameterValue&) = delete;
        RURExtInputParameterValue& operator=(const RURExtInputParameterValue&) = delete;

        // What every getter does first: the family check, the default check
        // and the retrieval. Null when the value is NULL.
        Support::SqlData* RetrieveForGetter(Support::ZUZType in_getterType);

        // A fixed-size value of the family, or T's default for NULL.
        template <typename T>
        T GetFixedValue(Support::ZUZType in_getterType);

        Support::DataRequest m_dataRequest;
        ETValueExpr* m_valueSource;
        Support::ZUZType m_valueType;
        bool m_lastValueWasNull;
        bool m_isDefault;
    };
}
}

#endif
