#ifndef VIREO_SQLENGINE_AESCALARFNMETADATAFACTORY_H
#define VIREO_SQLENGINE_AESCALARFNMETADATAFACTORY_H

#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;
    class RURExtDataEngineContext;

    // The types around a call of a built-in scalar function: its result
    // type, the result's column metadata where the function has one, and the
    // type each argument is handed over in; and the check of the arguments
    // themselves. Stateless: a factory lives for one call over a borrowed
    // data-engine context.
    class AEScalarFnMetadataFactory
    {
    public:
        // The result type (always set), the column metadata (set by the
        // functions that have one) and one argument type per argument, in
        // argument order (CAST and CONVERT give two). All three must be empty
        // on entry and belong to the caller afterwards, also when an error
        // leaves them partly filled. in_args is null for a call without
        // arguments; in_scalarFnName is the name as written.
        static void MakeNewMetadata(RURExtDataEngineContext* in_context,
                                    const Support::vireo_wstring& in_scalarFnName,
                                    SEScalarFnID in_id,
                                    AEValueList* in_args,
                                    Support::AutoPtr<Support::SqlTypeMetadata>& out_scalarMetadata,
                                    Support::AutoPtr<RUR::RURColumnMetadata>& out_columnMetadata,
                                    std::vector<Support::SqlTypeMetadata*>& out_argsMetadata);

        // Refuses a call whose arguments do not fit the function with the
        // engine's scalar-function errors; returns nothing.
        static void ValidateMetadata(RURExtDataEngineContext* in_context,
                                     const Support::vireo_wstring& in_scalarFnName,
                                     SEScalarFnID in_id,
                                     AEValueList* in_args);
    };
}
}

#endif
