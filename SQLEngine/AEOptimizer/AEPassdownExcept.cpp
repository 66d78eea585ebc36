/*
 * Passes an EXCEPT down through the shared AEPassdownSetOperation, adding only a callback that has
 * the factory create the EXCEPT handler, so the steps common to set operations stay in one place.
 */
#include "SQLEngine/AEOptimizer/AEPassdownExcept.h"

#include "SQLEngine/AEOptimizer/AEPassdownSetOperation.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/RURExt/IExceptHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    AEPassdownExcept::AEPassdownExcept(RURExtOperationHandlerFactory& in_factory) : m_factory(in_factory)
    {
    }

    Support::AutoPtr<AETable> AEPassdownExcept::Passdown(AEExcept& in_node)
    {
        return AEPassdownSetOperation(in_node, [this] { return m_factory.CreateExceptHandler(); });
    }
}
}
