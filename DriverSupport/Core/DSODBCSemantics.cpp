#include "DriverSupport/DSODBCSemantics.h"

#include "DriverSupport/DSCommonConnection.h"
#include "DriverSupport/DSProductHelper.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    vireo_wstring::CaseInsensitiveBehaviour DSODBCSemantics::
        GetCaseInsensitiveBehaviourForConnSettings(RUR::IConnection&)
    {
        return GetCaseInsensitiveBehaviourForDriver();
    }

    bool DSODBCSemantics::AllowFakeTransactions(RUR::IConnection& in_connection)
    {
        DSCommonConnection* connection = dynamic_cast<DSCommonConnection*>(&in_connection);
        return (nullptr != connection) && connection->IsTransactionIgnored();
    }

    vireo_wstring::CaseInsensitiveBehaviour DSODBCSemantics::GetCaseInsensitiveBehaviourForDriver()
    {
        return DSProductHelper::GetLocaleKeyBehaviour();
    }
}
}
