#include "SQLEngine/AEBuilder/AEQueryScope.h"

namespace Vireo
{
namespace SQLEngine
{
    AEQueryScope::AEQueryScope(const Support::SharedPtr<AEQueryScope>& in_parent) :
        m_parent(in_parent), m_currentClause(AE_QS_FROM)
    {
    }

    AEQueryScope::~AEQueryScope()
    {
    }
}
}
