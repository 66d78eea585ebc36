#include "SQLEngine/Executor/ETree/ETValueExpr.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const ET_VALUE_EXPR_FILE = "Executor/ETree/ETValueExpr";
}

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

    bool ETValueExpr::IsValueExpr() const
    {
        return true;
    }

    vireo_uint32 ETValueExpr::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETValueExpr::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_ARG(ET_VALUE_EXPR_FILE);
    }

    void ETValueExpr::Reset()
    {
    }

    bool ETValueExpr::MarkCell()
    {
        return false;
    }

    void ETValueExpr::Update()
    {
    }

    ETConvertBase* ETValueExpr::GetAsETConvertBase()
    {
        SE_THROW_INVALID_OPR("GetAsETConvertBase", ET_VALUE_EXPR_FILE);
    }

    ETParameter* ETValueExpr::GetAsParameter()
    {
        SE_THROW_INVALID_OPR("GetAsParameter", ET_VALUE_EXPR_FILE);
    }

    const ETParameter* ETValueExpr::GetAsParameter() const
    {
        SE_THROW_INVALID_OPR("GetAsParameter", ET_VALUE_EXPR_FILE);
    }

    ETColumnRef* ETValueExpr::GetAsColumnRef()
    {
        SE_THROW_INVALID_OPR("GetAsColumnRef", ET_VALUE_EXPR_FILE);
    }

    const ETColumnRef* ETValueExpr::GetAsColumnRef() const
    {
        SE_THROW_INVALID_OPR("GetAsColumnRef", ET_VALUE_EXPR_FILE);
    }

    ETNativeValueExpr* ETValueExpr::GetAsNativeValueExpr()
    {
        SE_THROW_INVALID_OPR("GetAsNativeValueExpr", ET_VALUE_EXPR_FILE);
    }

    const ETNativeValueExpr* ETValueExpr::GetAsNativeValueExpr() const
    {
        SE_THROW_INVALID_OPR("GetAsNativeValueExpr", ET_VALUE_EXPR_FILE);
    }

    ETHashAggrFnWrapper* ETValueExpr::GetAsHashAggrFnWrapper()
    {
        SE_THROW_INVALID_OPR("GetAsHashAggrFnWrapper", ET_VALUE_EXPR_FILE);
    }

    const ETHashAggrFnWrapper* ETValueExpr::GetAsHashAggrFnWrapper() const
    {
        SE_THROW_INVALID_OPR("GetAsHashAggrFnWrapper", ET_VALUE_EXPR_FILE);
    }
}
}
