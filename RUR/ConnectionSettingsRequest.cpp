#include "RUR/ConnectionSettingsRequest.h"

#include "RUR/RURException.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    const RURConnSettingRequestMap& ConnectionSettingsRequest::GetOdbcSectionSettings() const
    {
        VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"FuncNotSupported", -1, -1));
    }

    bool ConnectionSettingsRequest::HasOdbcSettings() const
    {
        return false;
    }
}
}
