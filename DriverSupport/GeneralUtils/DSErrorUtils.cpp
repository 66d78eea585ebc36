#include "DriverSupport/DSErrorUtils.h"

#include "DriverSupport/DSConstants.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    void ThrowDSError(const char* in_key, const std::vector<std::string>& in_params)
    {
        std::vector<vireo_wstring> params;
        for (const std::string& param : in_params)
        {
            params.push_back(vireo_wstring::CreateFromUTF8(param));
        }
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, DS_ERROR_COMPONENT_ID, vireo_wstring(in_key),
                                   params, -1, -1));
    }
}
}
