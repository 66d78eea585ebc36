#include "SQLEngine/AEOptimizer/AEPassdownUnion.h"

#include "SQLEngine/AEOptimizer/AEPassdownSetOperation.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/RURExt/IUnionHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    AEPassdownUnion::AEPassdownUnion(RURExtOperationHandlerFactory& in_factory) : m_factory(in_factory)
    {
    }

    Support::AutoPtr<AETable> AEPassdownUnion::Passdown(AEUnion& in_node)
    {
        return AEPassdownSetOperation(in_node, [this] { return m_factory.CreateUnionHandler(); });
    }
}
}
