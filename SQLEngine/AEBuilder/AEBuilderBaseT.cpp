#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    void AERaiseIfNullParseNode(const PSParseNode* in_node)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG("AEBuilder/AEBuilderBaseT");
        }
    }
}
}
