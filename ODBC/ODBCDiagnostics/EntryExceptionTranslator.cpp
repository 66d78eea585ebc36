/*
 * Turns the exception in flight into an ErrorException value, by rethrowing it and sorting it by
 * type.
 */
#include "ODBC/EntryExceptionTranslator.h"

#include <new>

#include "Support/LocalizableDiagnosticBuilder.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    ErrorException EntryExceptionTranslator::Translate(bool in_describeUnknown)
    {
        try
        {
            // A bare throw needs an active exception, so Translate must be called from within a
            // catch handler; anywhere else this ends in std::terminate.
            throw;
        }
        catch (const ErrorException& e)
        {
            // Returned by value, so an exception of a derived class comes back as a plain
            // ErrorException.
            return e;
        }
        catch (const std::bad_alloc&)
        {
            return ErrorException(DIAG_MEM_ALLOC_ERR, ODBC_ERROR, vireo_wstring(L"MemAllocErr"));
        }
        catch (...)
        {
            if (!in_describeUnknown)
            {
                return ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"GenErr"));
            }
            // Called while this handler still holds the exception, because the function describes
            // the current one.
            return TranslateAsGeneralError();
        }
    }

    ErrorException EntryExceptionTranslator::TranslateAsGeneralError()
    {
        return ErrorException(
            DIAG_GENERAL_ERROR,
            LocalizableDiagnosticBuilder(ODBC_ERROR, vireo_wstring(L"GenErr1"), 1)
                .AddParameter(ErrorException::GetCurrentExceptionLocalizableDiagnostic(-1))
                .Build(false),
            -1, -1);
    }
}
}
