#include "SQLEngine/Executor/Materializer/ETDmlMaterializer.h"

#include "SQLEngine/Executor/ETResultFactory.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"

namespace Vireo
{
namespace SQLEngine
{
    ETDmlMaterializer::ETDmlMaterializer(RURExtExecutorContext& in_context) : m_context(in_context)
    {
    }

    ETDmlMaterializer::~ETDmlMaterializer()
    {
    }

    bool ETDmlMaterializer::ShouldCoalesceResultsets() const
    {
        return ETResultFactory::ShouldCoalesceResultsets(*m_context.GetDataEngineContext());
    }
}
}
