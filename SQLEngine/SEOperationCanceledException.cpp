/*
 * Raises the error for a canceled operation; its own state, DIAG_OPER_CANCELED, sets it apart from
 * general errors.
 */
#include "SQLEngine/SEOperationCanceledException.h"

#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlEngineException.h"

namespace Vireo
{
namespace SQLEngine
{
    void ThrowOperationCanceled()
    {
        SETHROW(SESqlEngineException(Support::DIAG_OPER_CANCELED, Support::vireo_wstring(L"OperationCanceled"), -1, -1));
    }
}
}
