#include "SQLEngine/AETree/Value/AEDefault.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    const char* const DEFAULT_FILE = "AETree/Value/AEDefault";
}

namespace Vireo
{
namespace SQLEngine
{
    AEDefault::AEDefault() : m_defaultMetadata(nullptr)
    {
    }

    AEDefault::AEDefault(const AEDefault& in_other) :
        AETerminalExprT(in_other), m_defaultMetadata(in_other.m_defaultMetadata)
    {
    }

    AEDefault::~AEDefault()
    {
    }

    void AEDefault::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitDefault(this);
    }

    AEDefault* AEDefault::Clone() const
    {
        return new AEDefault(*this);
    }

    AENodeType AEDefault::GetNodeType() const
    {
        return AE_NT_VX_DEFAULT;
    }

    vireo_wstring AEDefault::GetLogString() const
    {
        return vireo_wstring(L"AEDefault");
    }

    SqlTypeMetadata* AEDefault::GetMetadata() const
    {
        if (nullptr == m_defaultMetadata)
        {
            SE_THROW_INVALID_OPR("GetMetadata", DEFAULT_FILE);
        }
        // The column's metadata is read, never changed, through a value node.
        return const_cast<SqlTypeMetadata*>(m_defaultMetadata);
    }

    AEDefault* AEDefault::GetAsDefault()
    {
        return this;
    }

    const AEDefault* AEDefault::GetAsDefault() const
    {
        return this;
    }

    void AEDefault::SetMetadata(const SqlTypeMetadata& in_metadata)
    {
        m_defaultMetadata = &in_metadata;
    }
}
}
