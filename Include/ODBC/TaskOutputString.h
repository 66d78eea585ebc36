#ifndef VIREO_ODBC_TASKOUTPUTSTRING_H
#define VIREO_ODBC_TASKOUTPUTSTRING_H

#include <sql.h>

#include "ODBC/CInterfaceUtilities.h"
#include "Support/AutoArrayPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/IWarningListener.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    // The wide output string of a task that runs after its export returned:
    // the task's own buffer and length stand in for the application's, and
    // the call that collects the task receives them. Lengths count code
    // units, or bytes when in_inBytes.
    class TaskOutputString
    {
    public:
        explicit TaskOutputString(bool in_inBytes = false) :
            m_bufferLength(0),
            m_length(0),
            m_inBytes(in_inBytes)
        {
        }

        // Points the output and its length at the task's own, when an output
        // of a positive length is given.
        void Redirect(SQLWCHAR*& io_output, SQLSMALLINT in_bufferLength,
                      SQLSMALLINT*& io_lengthPointer)
        {
            io_lengthPointer = &m_length;
            if ((nullptr == io_output) || (0 >= in_bufferLength))
            {
                return;
            }
            const unsigned int unit = Support::EncodingInfo::GetNumBytesInCodeUnit(
                Support::vireo_wstring::GetDriverManagerEncoding());
            m_buffer.Resize(static_cast<unsigned int>(in_bufferLength) * (m_inBytes ? 1 : unit),
                            false);
            m_bufferLength = in_bufferLength;
            io_output = reinterpret_cast<SQLWCHAR*>(m_buffer.Get());
        }

        // Hands the task's output to the collecting call, whose result
        // in_result is. A cut reports 01004 on io_listener only when the
        // collecting call's buffer is smaller than the task's, since the wide
        // method reported its own cut already.
        SQLRETURN Deliver(SQLRETURN in_result, SQLWCHAR* out_output, SQLSMALLINT in_bufferLength,
                          SQLSMALLINT* out_length, Support::IWarningListener& io_listener) const
        {
            if ((SQL_SUCCESS != in_result) && (SQL_SUCCESS_WITH_INFO != in_result) &&
                (SQL_NEED_DATA != in_result))
            {
                return in_result;
            }
            if (nullptr != out_length)
            {
                *out_length = m_length;
            }
            if (0 == m_bufferLength)
            {
                return in_result;
            }
            bool isTruncated = false;
            CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(
                m_buffer, m_length, out_output, in_bufferLength, m_inBytes, isTruncated, true);
            if (isTruncated && (in_bufferLength < m_bufferLength))
            {
                io_listener.PostWarning(Support::DIAG_STR_RIGHT_TRUNC_WARNING,
                                        Support::ODBC_ERROR,
                                        Support::vireo_wstring(L"StrRightTruncWarn"), -1, -1);
                if (SQL_SUCCESS == in_result)
                {
                    return SQL_SUCCESS_WITH_INFO;
                }
            }
            return in_result;
        }

    private:
        TaskOutputString(const TaskOutputString&) = delete;
        TaskOutputString& operator=(const TaskOutputString&) = delete;

        Support::AutoArrayPtr<unsigned char> m_buffer;
        // 0 when the task has no output of its own.
        SQLSMALLINT m_bufferLength;
        SQLSMALLINT m_length;
        const bool m_inBytes;
    };
}
}

#endif
