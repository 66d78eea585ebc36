#include "ODBC/ParameterFunctions.h"

#include <string>
#include <vector>

#include "ODBC/CInterfaceFrame.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/vireo_string.h"
#include "Support/vireo_wstring.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
namespace Impl
{
    namespace
    {
        const int VALUE_MAX_LOG_LINE = 1392;
    }

    void LogParameterValueMax(ILogger* in_log) noexcept
    {
        try
        {
            if ((nullptr != in_log) && (LOG_INFO <= in_log->GetLogLevel()))
            {
                in_log->LogInfo("Vireo::ODBC", "<NAMESPACE SCOPE>", "SQLBindParameter", "%s",
                                "BufferLength was SQL_SETPARAM_VALUE_MAX, assuming it covers the "
                                "entire remaining address space (up to INT32_MAX bytes).");
            }
        }
        catch (...)
        {
            Support::Impl::SwallowLogFailure(in_log, FRAME_FILE_NAME, "Vireo::ODBC",
                                             "<NAMESPACE SCOPE>", "SQLBindParameter",
                                             VALUE_MAX_LOG_LINE, "Exception thrown during INFO_LOG");
        }
    }

    void ThrowNegativeParameterBufferLength(SQLLEN in_bufferLength)
    {
        const std::string text = FormatString("BufferLength was negative: %lld",
                                              static_cast<long long>(in_bufferLength));
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr1"),
                                   std::vector<vireo_wstring>{ vireo_wstring(text) }, -1, -1));
    }
}
}
}
