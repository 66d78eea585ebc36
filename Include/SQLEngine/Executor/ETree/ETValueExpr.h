#ifndef VIREO_SQLENGINE_ETVALUEEXPR_H
#define VIREO_SQLENGINE_ETVALUEEXPR_H

#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    class ETConvertBase;
    class ETParameter;

    // A value expression of the execution tree, as the data store's
    // parameter values read and write it.
    class ETValueExpr
    {
    public:
        virtual ~ETValueExpr();

        virtual ETNodeType GetNodeType() const = 0;

        // Operand in_index; the base has none and raises
        // SEInvalidArgumentException.
        virtual ETValueExpr* GetChild(vireo_uint32 in_index);

        // Fills the request's holder from its offset with at most its
        // maximum size; true when more data remain.
        virtual bool RetrieveData(Support::DataRequest& io_request) = 0;

        // The down-casts; the wrong kind raises SEInvalidOperationException.
        virtual ETConvertBase* GetAsETConvertBase();
        virtual ETParameter* GetAsParameter();

    protected:
        ETValueExpr();

    private:
        ETValueExpr(const ETValueExpr&) = delete;
        ETValueExpr& operator=(const ETValueExpr&) = delete;
    };
}
}

#endif
