#ifndef VIREO_DRIVERSUPPORT_DSODBCSEMANTICS_H
#define VIREO_DRIVERSUPPORT_DSODBCSEMANTICS_H

#include "RUR/ODBCSemantics.h"

namespace Vireo
{
namespace DriverSupport
{
    // The ODBC semantics of drivers on this layer: fake transactions when a
    // connection ignores them, and setting keys compared with the Turkic
    // folding under a Turkish or Azerbaijani process locale.
    class DSODBCSemantics : public RUR::ODBCSemantics
    {
    public:
        Support::vireo_wstring::CaseInsensitiveBehaviour GetCaseInsensitiveBehaviourForConnSettings(
            RUR::IConnection& in_connection) override;

        // The connection's IsTransactionIgnored; false for a connection that
        // is no DSCommonConnection.
        bool AllowFakeTransactions(RUR::IConnection& in_connection) override;

        // 1 when the process locale's language is exactly "tr" or "az", else 0.
        static Support::vireo_wstring::CaseInsensitiveBehaviour
        GetCaseInsensitiveBehaviourForDriver();
    };
}
}

#endif
