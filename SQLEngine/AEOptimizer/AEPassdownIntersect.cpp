#include "SQLEngine/AEOptimizer/AEPassdownIntersect.h"

#include "SQLEngine/AEOptimizer/AEPassdownSetOperation.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/RURExt/IIntersectHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    AEPassdownIntersect::AEPassdownIntersect(RURExtOperationHandlerFactory& in_factory) : m_factory(in_factory)
    {
    }

    Support::AutoPtr<AETable> AEPassdownIntersect::Passdown(AEIntersect& in_node)
    {
        return AEPassdownSetOperation(in_node, [this] { return m_factory.CreateIntersectHandler(); });
    }
}
}
