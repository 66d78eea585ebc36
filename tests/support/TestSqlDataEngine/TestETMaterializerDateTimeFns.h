#ifndef VIREO_TESTS_TESTETMATERIALIZERDATETIMEFNS_H
#define VIREO_TESTS_TESTETMATERIALIZERDATETIMEFNS_H

#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEScalarFn;
}

namespace TestSqlEngine
{
    // The test materializer's date-time scalar functions: the clock
    // functions, the date parts, EXTRACT (its member by the source's
    // expected SQL type, its field from the call's literal; a source type
    // without a member raises std::logic_error), TIMESTAMPADD and
    // TIMESTAMPDIFF.
    struct TestETMaterializerDateTimeFns
    {
        static bool Handles(SQLEngine::SEScalarFnID in_id);

        // The node of a call that Handles; null for any other.
        static SQLEngine::ETScalarFn* Make(const SQLEngine::AEScalarFn& in_fn,
                                           Support::Span<const Support::SqlTypeMetadata* const> in_types,
                                           Support::AutoPtr<SQLEngine::ETValueList> in_arguments);
    };
}
}

#endif
