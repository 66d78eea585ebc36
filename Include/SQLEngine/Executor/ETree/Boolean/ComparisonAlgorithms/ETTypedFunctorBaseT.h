#ifndef VIREO_SQLENGINE_ETTYPEDFUNCTORBASET_H
#define VIREO_SQLENGINE_ETTYPEDFUNCTORBASET_H

#include <cstring>
#include <type_traits>

#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    // What the six typed comparison functors share: the owner's two
    // requests (borrowed) and the addresses of their value storage, taken
    // once. The owner makes both holders before the functor and keeps them
    // for its life, writing each new pair of values into the same storage.
    // Nothing virtual, nothing owned.
    template <typename T>
    class ETTypedFunctorBaseT
    {
    protected:
        ETTypedFunctorBaseT(Support::DataRequest& in_leftRequest, Support::DataRequest& in_rightRequest) :
            m_leftRequest(in_leftRequest),
            m_rightRequest(in_rightRequest),
            m_leftBuffer(BufferOf(in_leftRequest)),
            m_rightBuffer(BufferOf(in_rightRequest))
        {
        }

        // The functor's assertions, in its own name and header: the left
        // buffer first, the right one only when the left is there.
        void CheckBuffers(const char* in_function, const char* in_file, int in_line) const
        {
            if (nullptr == m_leftBuffer)
            {
                Support::Impl::throw_assertion_exception(in_function, in_file, in_line, "%s", "m_leftBuffer");
            }
            if (nullptr == m_rightBuffer)
            {
                Support::Impl::throw_assertion_exception(in_function, in_file, in_line, "%s", "m_rightBuffer");
            }
        }

        // The values now stored. A number is copied out: a BIGINT holder
        // stores vireo_int64, which need not be the type T names (long
        // against long long), so it is never read through a T pointer.
        // A typed-data value is read in place.
        using Value = std::conditional_t<std::is_arithmetic<T>::value, T, const T&>;

        Value Left() const
        {
            return Read(m_leftBuffer);
        }

        Value Right() const
        {
            return Read(m_rightBuffer);
        }

        Support::DataRequest& m_leftRequest;
        Support::DataRequest& m_rightRequest;
        T* m_leftBuffer;
        T* m_rightBuffer;

    private:
        static T* BufferOf(Support::DataRequest& in_request)
        {
            Support::SqlData* data = in_request.GetSqlData();
            return (nullptr == data) ? nullptr : static_cast<T*>(data->GetBuffer());
        }

        static Value Read(const T* in_buffer)
        {
            if constexpr (std::is_arithmetic<T>::value)
            {
                T value;
                std::memcpy(&value, in_buffer, sizeof(value));
                return value;
            }
            else
            {
                return *in_buffer;
            }
        }
    };
}
}

#endif
