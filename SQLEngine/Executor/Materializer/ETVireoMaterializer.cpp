#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const VIREO_MATERIALIZER_FILE = "Executor/Materializer/ETVireoMaterializer";
    }

    ETVireoMaterializer::ETVireoMaterializer(RURExtExecutorContext* in_context) : ETMaterializer(in_context)
    {
    }

    ETVireoMaterializer::~ETVireoMaterializer()
    {
    }

    SharedPtr<ETStatement> ETVireoMaterializer::DoMaterialize(AEStatement*)
    {
        SE_THROW_INVALID_OPR("Materialize", VIREO_MATERIALIZER_FILE);
    }

    SharedPtr<ETValueExpr> ETVireoMaterializer::DoMaterializeValueExpr(AEValueExpr*)
    {
        SE_THROW_INVALID_OPR("MaterializeValueExpr", VIREO_MATERIALIZER_FILE);
    }
}
}
