#include "SQLEngine/RURExt/RURExtFixedLengthKeyBuffer.h"

#include <cstring>

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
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
#include "Support/ZUZYearMonthInterval.h"

namespace
{
    const char* const FIXED_LENGTH_KEY_BUFFER_FILE = "RURExt/RURExtFixedLengthKeyBuffer";
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    RURExtFixedLengthKeyBuffer<T>::RURExtFixedLengthKeyBuffer() : RURExtKeyBuffer(true), m_value()
    {
    }

    template <typename T>
    RURExtFixedLengthKeyBuffer<T>::RURExtFixedLengthKeyBuffer(const T& in_value) :
        RURExtKeyBuffer(true), m_value(in_value)
    {
        m_data = &m_value;
        m_length = static_cast<vireo_uint32>(sizeof(T));
    }

    template <typename T>
    RURExtFixedLengthKeyBuffer<T>::~RURExtFixedLengthKeyBuffer()
    {
    }

    template <typename T>
    Support::AutoPtr<RURExtKeyBuffer> RURExtFixedLengthKeyBuffer<T>::Clone() const
    {
        return Support::AutoPtr<RURExtKeyBuffer>(new RURExtFixedLengthKeyBuffer<T>(m_value));
    }

    template <typename T>
    void RURExtFixedLengthKeyBuffer<T>::SetValue(const RURExtKeySegment& in_segment)
    {
        if (nullptr == in_segment.m_data)
        {
            m_data = nullptr;
            m_length = 0;
            return;
        }
        // A shorter segment would make the copy read past the caller's bytes.
        if (in_segment.m_length < sizeof(T))
        {
            SE_THROW_INVALID_ARG(FIXED_LENGTH_KEY_BUFFER_FILE);
        }
        // Byte-wise: the segment need not be aligned for T (on i386 even
        // 8-byte values inside structures are only 4-byte aligned).
        std::memcpy(static_cast<void*>(&m_value), in_segment.m_data, sizeof(T));
        m_data = &m_value;
        m_length = static_cast<vireo_uint32>(sizeof(T));
    }

    template class RURExtFixedLengthKeyBuffer<signed char>;
    template class RURExtFixedLengthKeyBuffer<unsigned char>;
    template class RURExtFixedLengthKeyBuffer<short>;
    template class RURExtFixedLengthKeyBuffer<unsigned short>;
    template class RURExtFixedLengthKeyBuffer<int>;
    template class RURExtFixedLengthKeyBuffer<unsigned int>;
    template class RURExtFixedLengthKeyBuffer<float>;
    template class RURExtFixedLengthKeyBuffer<long long>;
    template class RURExtFixedLengthKeyBuffer<unsigned long long>;
    template class RURExtFixedLengthKeyBuffer<double>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZDate>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZTime>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZTimestamp>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZGuid>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZExactNumericType>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZSingleFieldInterval>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZYearMonthInterval>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZDayHourInterval>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZDayMinuteInterval>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZDaySecondInterval>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZHourMinuteInterval>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZHourSecondInterval>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZMinuteSecondInterval>;
    template class RURExtFixedLengthKeyBuffer<Support::ZUZSecondInterval>;
}
}
