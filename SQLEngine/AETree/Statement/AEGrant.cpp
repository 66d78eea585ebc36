#include "SQLEngine/AETree/Statement/AEGrant.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEGrant::AEGrant()
    {
    }

    AEGrant::~AEGrant()
    {
    }

    void AEGrant::AcceptVisitor(AENodeVisitor&)
    {
    }

    AENodeType AEGrant::GetNodeType() const
    {
        return AE_NT_STMT_GRANT;
    }

    vireo_wstring AEGrant::GetLogString() const
    {
        return vireo_wstring(L"AEGrant");
    }

    void AEGrant::Validate()
    {
        AERowCountStatement::Validate();
    }

    AEGrant* AEGrant::GetAsGrant()
    {
        return this;
    }

    const AEGrant* AEGrant::GetAsGrant() const
    {
        return this;
    }
}
}
