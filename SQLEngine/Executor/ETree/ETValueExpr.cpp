#include "SQLEngine/Executor/ETree/ETValueExpr.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace SQLEngine
{
    ETValueExpr::ETValueExpr()
    {
    }

    ETValueExpr::~ETValueExpr()
    {
    }

    ETValueExpr* ETValueExpr::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_ARG("Executor/ETree/ETValueExpr");
    }

    ETConvertBase* ETValueExpr::GetAsETConvertBase()
    {
        SE_THROW_INVALID_OPR("GetAsETConvertBase", "Executor/ETree/ETValueExpr");
    }

    ETParameter* ETValueExpr::GetAsParameter()
    {
        SE_THROW_INVALID_OPR("GetAsParameter", "Executor/ETree/ETValueExpr");
    }
}
}
