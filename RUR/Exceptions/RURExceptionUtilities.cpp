#include "RUR/RURExceptionUtilities.h"

#include <vector>

#include "RUR/RURException.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    void RURExceptionUtilities::RURThrowFunctionNotSupportedException()
    {
        // The traced text names the exception as its call sites write it.
        VIREO_TRACE_THROW("RURException(DIAG_OPTL_FEAT_NOT_IMPLD, L\"FuncNotSupported\")");
        ::Vireo::_vireo_dothrow(
            RURException(DIAG_OPTL_FEAT_NOT_IMPLD, L"FuncNotSupported", -1, -1));
    }

    void RURExceptionUtilities::RURThrowRequiredSettingNotFoundException(
        const vireo_wstring& in_settingName)
    {
        const std::vector<vireo_wstring> params(1, in_settingName);
        ::Vireo::_vireo_dothrow(
            RURException(DIAG_INVALID_AUTH_SPEC, L"RURReqSettingNotFound", params, -1, -1));
    }

    void RURExceptionUtilities::RURThrowMemAllocException()
    {
        VIREO_THROW(RURException(DIAG_MEM_ALLOC_ERR, vireo_wstring(L"RURMemAllocErr"), -1, -1));
    }
}
}
