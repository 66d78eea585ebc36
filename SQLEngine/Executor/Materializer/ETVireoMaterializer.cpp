#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETVireoMaterializer::ETVireoMaterializer(RURExtExecutorContext* in_context) : m_context(in_context)
    {
        VIREO_ASSERT_MSG(nullptr != in_context, "%s", "in_context");
    }

    ETVireoMaterializer::~ETVireoMaterializer()
    {
    }
}
}
