#ifndef VIREO_ODBC_PARAMSOURCEERRORS_H
#define VIREO_ODBC_PARAMSOURCEERRORS_H

#include "RUR/CallbackException.h"
#include "Support/ErrorException.h"

namespace Vireo
{
namespace ODBC
{
    // Runs a call on a parameter's record for the data store: an error of the
    // record reaches the data store as a CallbackException with the same
    // diagnostic, row and column; the callback errors pass unchanged.
    template <typename Call>
    auto CallRecord(Call in_call) -> decltype(in_call())
    {
        try
        {
            return in_call();
        }
        catch (const RUR::CallbackException&)
        {
            throw;
        }
        catch (const Support::ErrorException& e)
        {
            throw RUR::CallbackException(e.GetLocalizableDiagnostic(), e.GetRowNumber(), e.GetColumnNumber());
        }
    }
}
}

#endif
