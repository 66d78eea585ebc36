#include "SQLEngine/Executor/ETree/Relational/ETDuplicatedRowListener.h"

#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETDuplicatedRowListener::ETDuplicatedRowListener(ETValueList* in_aggrProjList) : m_aggrProjList(in_aggrProjList)
    {
        VIREO_ASSERT(in_aggrProjList);
    }

    ETDuplicatedRowListener::~ETDuplicatedRowListener()
    {
    }

    void ETDuplicatedRowListener::OnNewRow()
    {
        m_aggrProjList->UpdateItems();
    }
}
}
