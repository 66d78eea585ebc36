#ifndef VIREO_SQLENGINE_AEPROCCALLINFO_H
#define VIREO_SQLENGINE_AEPROCCALLINFO_H

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A procedure call resolved so far: the store's procedure and the
    // argument list (the return-value marker first when the call writes
    // one). Owns the list; shares the procedure.
    struct AEProcCallInfo
    {
        AEProcCallInfo() : m_hasReturnValue(false)
        {
        }

        Support::SharedPtr<RURExtProcedure> m_procedure;
        Support::AutoPtr<AEValueList> m_arguments;
        bool m_hasReturnValue;
    };
}
}

#endif
