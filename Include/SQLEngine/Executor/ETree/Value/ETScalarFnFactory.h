#ifndef VIREO_SQLENGINE_ETSCALARFNFACTORY_H
#define VIREO_SQLENGINE_ETSCALARFNFACTORY_H

#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEScalarFn;
    class RURExtExecutorContext;

    // Builds the node of one built-in scalar-function call. The identifier
    // picks the class; for a typed family one further type picks the member:
    // the result's, that of expected argument 0 or 1, or whether argument
    // node 0 is character data. A type the family does not cover raises an
    // engine SQL error. Stateless: any thread may call it.
    class ETScalarFnFactory
    {
    public:
        // in_arguments delivers the expected argument types (the caller has
        // converted them) and may be empty for a call without arguments. The
        // new node (reference count 0) owns the list; when the call raises,
        // or the class takes no arguments, the list and its nodes are gone.
        static ETScalarFn* MakeNewScalarFn(AEScalarFn& in_node, RURExtExecutorContext& in_context,
                                           Support::AutoPtr<ETValueList> in_arguments);

    private:
        ETScalarFnFactory() = delete;
    };
}
}

#endif
